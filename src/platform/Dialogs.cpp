#include "platform/Dialogs.h"

#include <utility>

Dialogs::Answer Dialogs::message(const QString& title, const QString& text, Buttons buttons, Icon icon)
{
    if (m_holding && buttons == Buttons::Ok) {
        m_held.push_back({title, text, icon});
        return Answer::Ok;
    }
    return showMessage(title, text, buttons, icon);
}

void Dialogs::showHeldMessages()
{
    m_holding = false;
    // A message shown here may let events through that hold others again.
    for (const Held& held : std::exchange(m_held, {}))
        (void)showMessage(held.title, held.text, Buttons::Ok, held.icon);
}
