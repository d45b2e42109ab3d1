#include "mainwindow/MainGeometry.h"

#include "link/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// A window manager that tells of its frame only after the window is shown
// does so at once; a second is far beyond that.
constexpr int FrameCheckMs = 50;
constexpr int FrameChecks = 20;

} // namespace

MainGeometry::MainGeometry(QWidget& window) : QObject(&window), m_window(window)
{
    m_frameCheck.setInterval(FrameCheckMs);
    connect(&m_frameCheck, &QTimer::timeout, this, [this] {
        if (refitOnceFramed() || ++m_frameChecks == FrameChecks)
            m_frameCheck.stop();
    });
}

void MainGeometry::placeAsStored(WindowGeometry g)
{
    // Without a stored size the window shows every tab and each page of the
    // start-up whole, as far as the screen allows; a page short of room scrolls.
    m_window.resize(QSize(900, 640).expandedTo(m_window.sizeHint()));
    // The main window starts normal, or maximised once shown; never minimised.
    m_startMaximised = g.state == 2;
    g.state.reset();
    const QPoint before = m_window.pos();
    PlaceWindow(m_window, g);
    // A place off every screen (a screen since removed) would hide the window.
    const QScreen* shownOn = QGuiApplication::screenAt(m_window.pos() + QPoint(40, 10));
    if (!shownOn) {
        m_window.move(before);
        shownOn = m_window.screen();
    }
    // A size larger than the screen (a larger screen's, or a damaged file's)
    // would put the window's buttons out of reach: it is brought onto the
    // screen's free area, frame and all. The frame is known once the window
    // is made, or, where a window manager draws it, only once that has framed
    // the shown window: the window is brought on again then.
    m_window.winId(); // made now: where the frame is known at once, it is then
    awaitFrame(m_window.windowHandle()->frameMargins().isNull());
    fitOnto(*shownOn);
}

WindowGeometry MainGeometry::current() const { return PlacementOf(m_window); }

void MainGeometry::fitOnto(const QScreen& shownOn)
{
    // In the window's own coordinates, without its frame: the frame's place
    // is known only where the frame is.
    const QRect room = shownOn.availableGeometry().marginsRemoved(m_window.windowHandle()->frameMargins());
    const QRect inner = m_window.geometry();
    const QSize size = inner.size().boundedTo(room.size());
    const QPoint inside(std::clamp(inner.x(), room.left(), room.right() + 1 - size.width()),
                        std::clamp(inner.y(), room.top(), room.bottom() + 1 - size.height()));
    // A window never moved is left where the window system puts it.
    if (inside != inner.topLeft())
        m_window.setGeometry(QRect(inside, size));
    else
        m_window.resize(size);
}

// A window manager frames the window as it shows it, and may move it then;
// whether it does or not, the frame is known once the window is exposed or
// moved, or, where the window manager tells of its frame later, shortly
// after. The user's own moves come later and are his.
bool MainGeometry::eventFilter(QObject* watched, QEvent* event)
{
    // The widget's own move, which comes once it knows its new place.
    const bool moved = watched == &m_window && event->type() == QEvent::Move;
    const bool exposed = watched != &m_window && event->type() == QEvent::Expose;
    if (moved || exposed) {
        const bool framed = refitOnceFramed();
        // Shown, and no frame known yet.
        if (!framed && exposed && !m_frameCheck.isActive()) {
            m_frameChecks = 0;
            m_frameCheck.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool MainGeometry::refitOnceFramed()
{
    if (!m_window.isVisible() || m_window.isMaximized() || m_window.windowHandle()->frameMargins().isNull())
        return false;
    awaitFrame(false);
    fitOnto(*m_window.screen());
    return true;
}

void MainGeometry::awaitFrame(bool await)
{
    if (await == m_frameAwaited)
        return;
    m_frameAwaited = await;
    if (!await)
        m_frameCheck.stop();
    for (QObject* watched : {static_cast<QObject*>(&m_window), static_cast<QObject*>(m_window.windowHandle())}) {
        if (await)
            watched->installEventFilter(this);
        else
            watched->removeEventFilter(this);
    }
}
