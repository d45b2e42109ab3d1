#include "link/PlacedDialog.h"

#include "link/WindowPlacement.h"

void PlacedDialog::setVisible(bool visible)
{
    if (!visible && isVisible()) {
        m_hiddenAt = PlacementOf(*this);
        m_innerAt = geometry();
    }
    // Shown again, the window asks for its inner place as it was, and a
    // window manager framing it anew puts the frame where it stood. Left to
    // Qt, a window it had centred would have its frame put where its inner
    // corner was: down by its title bar.
    else if (visible && !isVisible() && m_innerAt)
        setGeometry(*m_innerAt);
    QDialog::setVisible(visible);
}

WindowGeometry PlacedDialog::placement() const
{
    return isVisible() || !m_hiddenAt ? PlacementOf(*this) : *m_hiddenAt;
}
