/*
 * Catches the X11 window manager's request to close one widget's window and hands it to a callback
 * before Qt sees it. The constructor interns the two atoms the request is made of, then installs
 * itself as the application's native filter. Every later xcb event then passes through
 * nativeEventFilter, which checks four fields before calling back.
 */
#include "platform/WindowManagerClose.h"

#include "platform/XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <utility>

WindowManagerClose::WindowManagerClose(const QWidget& window, std::function<bool()> onClose)
    : m_window(window), m_onClose(std::move(onClose))
{
    // The offscreen platform answers for X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Without a connection no filter is installed and both atoms stay 0.
    if (!connection)
        return;
    m_protocols = InternAtom(connection, "WM_PROTOCOLS");
    m_deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowManagerClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    // The window manager's message is sent through the server: its type carries the sent flag.
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Format 32 is the layout whose first data word names the protocol, and the window must be
    // this widget's own native one.
    if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_deleteWindow
        || client->window != m_window.internalWinId())
        return false;
    // True tells Qt the event is handled, so Qt drops it; false lets Qt go on as usual.
    return m_onClose();
}
