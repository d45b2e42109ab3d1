#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Shown, and framed: where a window manager draws the frame, it does so
// after the window is shown, and only then is the frame's place known.
inline bool WaitForFrame(QWidget& window)
{
    return QTest::qWaitForWindowExposed(&window)
        && QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); });
}

// Resized to `size` and holding it: a window manager may answer an earlier
// request (the first placement) after this one, under load late enough to
// undo it, so the size is asked for again until it holds over a few passes.
inline bool ResizeAndSettle(QWidget& window, QSize size)
{
    QElapsedTimer waited;
    waited.start();
    int held = 0;
    while (waited.elapsed() < 10000) {
        if (window.size() != size) {
            window.resize(size);
            held = 0;
        } else if (++held == 4) {
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

// The window with its frame, from the window system's current margins: the
// widget's own frameGeometry() learns of a frame some time after it is drawn.
inline QRect FramedRect(const QWidget& window)
{
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}

// The frame's bar above the window, title and buttons, as the screen shows it.
inline QImage TitleBar(const QWidget& window)
{
    const QRect frame = FramedRect(window);
    return window.screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), window.windowHandle()->frameMargins().top())
        .toImage();
}
