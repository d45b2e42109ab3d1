#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

class QWidget;

// The window manager asking a window to close (its frame's close button),
// seen before Qt takes the request. Qt drops the request for a window that a
// modal window blocks, before any close event, so the window itself never
// learns of it. `onClose` says whether it took the request; one it leaves
// goes on to Qt. Only an X11 window manager is heard: on another platform
// this sees nothing. Qt takes the filter off as it is destroyed.
class WindowManagerClose final : public QAbstractNativeEventFilter {
public:
    WindowManagerClose(const QWidget& window, std::function<bool()> onClose);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& m_window;
    std::function<bool()> m_onClose;
    std::uint32_t m_protocols = 0; // X11 atoms
    std::uint32_t m_deleteWindow = 0;
};
