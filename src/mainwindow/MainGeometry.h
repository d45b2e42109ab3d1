#pragma once

#include "store/AppSettings.h"

#include <QObject>
#include <QTimer>

class QScreen;
class QWidget;

// The main window's size and place: the room a first start gives its pages,
// or the size and place the settings file stored, always inside the screen's
// free area, frame and all.
class MainGeometry final : public QObject {
public:
    explicit MainGeometry(QWidget& window);

    // Before the window is first shown.
    void placeAsStored(WindowGeometry stored);
    bool startsMaximised() const { return m_startMaximised; }
    // What the settings file keeps of it.
    WindowGeometry current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitOnto(const QScreen& shownOn);
    void awaitFrame(bool await);
    // False while no frame is known yet.
    bool refitOnceFramed();

    QWidget& m_window;
    bool m_startMaximised = false;
    bool m_frameAwaited = false; // placed before a window manager framed it
    QTimer m_frameCheck;
    int m_frameChecks = 0;
};
