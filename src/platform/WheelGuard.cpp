#include "platform/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTabBar>

namespace {

// A control the wheel steps through values; a scroll bar only scrolls.
bool TakesAValue(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o)
        || (qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QScrollBar*>(o));
}

// A click, Tab or an Alt letter: no control takes the focus from the wheel.
bool UserEnters(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

// The focus coming back from a popup, the menu bar or another window enters
// nothing anew.
bool ComesBack(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::MenuBarFocusReason;
}

} // namespace

WheelGuard::WheelGuard(QObject& application) { application.installEventFilter(this); }

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // Qt gives a control of the wheel focus the focus as the wheel passes
        // over it, before any filter sees the wheel.
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::FocusIn: {
        // A list's own popup takes the focus while it is open and gives it back.
        if (widget->window()->windowType() == Qt::Popup)
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!ComesBack(reason))
            m_entered = UserEnters(reason) && TakesAValue(widget) ? widget : nullptr;
        break;
    }
    case QEvent::Wheel:
        // A tab strip never turns by the wheel: leaving a page applies it.
        if (qobject_cast<QTabBar*>(widget)
            || (TakesAValue(widget) && !(widget == m_entered && widget->hasFocus()))) {
            // Qt hands a wheel ignored on to the parent: the page scrolls.
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return false;
}
