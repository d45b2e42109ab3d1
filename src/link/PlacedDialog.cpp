#include "link/PlacedDialog.h"

#include "link/WindowPlacement.h"

void PlacedDialog::setVisible(bool visible)
{
    if (!visible && isVisible()) {
        m_hiddenAt = PlacementOf(*this);
        m_innerAt = geometry();
    }
    // Shown again, a window that was placed for it keeps its inner corner
    // where it was, so a window manager framing it anew puts the frame where
    // it stood; one never moved by the program would have its frame put
    // where its inner corner was, down by its title bar.
    else if (visible && !isVisible() && m_innerAt)
        setGeometry(*m_innerAt);
    QDialog::setVisible(visible);
}

WindowGeometry PlacedDialog::placement() const
{
    return isVisible() || !m_hiddenAt ? PlacementOf(*this) : *m_hiddenAt;
}
