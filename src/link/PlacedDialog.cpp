#include "link/PlacedDialog.h"

#include "link/WindowPlacement.h"

void PlacedDialog::setVisible(bool visible)
{
    if (!visible && isVisible())
        m_hiddenAt = PlacementOf(*this);
    // Shown again, a window keeps its inner corner where it was, and a window
    // manager then puts its frame there: it would move down by its title bar.
    // Placed anew, the frame stands where it stood.
    else if (visible && !isVisible() && m_hiddenAt)
        PlaceWindow(*this, *m_hiddenAt);
    QDialog::setVisible(visible);
}

WindowGeometry PlacedDialog::placement() const
{
    return isVisible() || !m_hiddenAt ? PlacementOf(*this) : *m_hiddenAt;
}
