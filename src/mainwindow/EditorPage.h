#pragma once

#include <QScrollArea>

// The room of one tab: its editor at no less than the size it needs, scrolled
// when the window is smaller, so no control is ever drawn below its least size.
class EditorPage final : public QScrollArea {
    Q_OBJECT
public:
    explicit EditorPage(QWidget* parent = nullptr);

    // The editor the page shows; the page takes it over.
    void hold(QWidget* editor);
    // The room that shows the editor whole without scrolling: what the main
    // window asks for at its first start.
    QSize sizeHint() const override;
};
