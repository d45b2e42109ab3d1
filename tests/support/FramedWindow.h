#pragma once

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

// The window with its frame, from the window system's current margins: the
// widget's own frameGeometry() learns of a frame some time after it is drawn.
inline QRect FramedRect(const QWidget& window)
{
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}
