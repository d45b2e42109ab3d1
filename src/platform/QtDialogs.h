/*
 * Declares the Qt-backed Dialogs, holding a parent widget that every dialog it shows is placed
 * over. The parent may be null, and setParent can change it after construction.
 */
#pragma once

#include "platform/Dialogs.h"

class QWidget;

// The real dialogs: Qt's message boxes, input boxes and file dialogs.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& proposed) override;
    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> saveFile(const QString& title, const QString& proposed,
                                    const QString& filter) override;

protected:
    Answer showMessage(const QString& title, const QString& text, Buttons buttons, Icon icon) override;

private:
    // Not owned: it is only passed to the dialogs as their parent and never deleted here.
    QWidget* m_parent;
};
