#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The mouse wheel scrolls what is under it; it changes a value (a list's
// pick, a spin box's number, a slider) only in the control the user entered
// by a click, Tab or its Alt letter, and it gives no control the focus. It
// turns no tab strip's page.
// Installed once on the application, it holds for every window and dialog,
// Qt's own among them.
class WheelGuard final : public QObject {
public:
    explicit WheelGuard(QObject& application);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_entered; // the value control the user last moved the focus into
};
