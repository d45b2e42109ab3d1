#pragma once

#include <QMessageBox>

// A message box whose buttons stay on the screen: a text taller than the
// screen's free area (a list of hundreds of refused values on a small screen)
// scrolls instead of pushing them off it. And one wide enough for a window
// manager's frame to draw its title whole beside the frame's buttons.
class FittedMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // After each of Qt's own sizings, which leave the title too little room.
    void fitTitle();
    void scrollText(int room);

    bool m_scrolls = false;
};
