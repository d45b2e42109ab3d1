#include "platform/FittedMessageBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

// Qt sizes a message box anew, from its text alone, each time it is laid
// out; one whose text scrolls keeps the size given it here.
bool FittedMessageBox::event(QEvent* event)
{
    if (m_scrolls && event->type() == QEvent::LayoutRequest)
        return QDialog::event(event);
    return QMessageBox::event(event);
}

void FittedMessageBox::showEvent(QShowEvent* event)
{
    // Qt wraps the text to the box's width as it shows the box: only then is
    // its height known.
    QMessageBox::showEvent(event);
    const int room = screen()->availableGeometry().height() * 2 / 3;
    if (m_scrolls || height() <= room)
        return;
    scrollText(room);
    // Placed anew at its new height, as Qt placed it at the old one.
    adjustPosition(parentWidget());
    setAttribute(Qt::WA_Moved, false);
}

void FittedMessageBox::scrollText(int room)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label)
        return;
    const int besideText = height() - label->height();
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Its lines as Qt wrapped them, the scroll bar beside them; where the
    // screen has no room for that, wrapped anew to the room there is.
    label->setWordWrap(true);
    scroll->setWidget(label);
    const int wide = std::min(width() + scroll->verticalScrollBar()->sizeHint().width(),
                              screen()->availableGeometry().width() * 9 / 10);
    scroll->setMinimumSize(label->width() + wide - width(), room - besideText);
    grid->addWidget(scroll, row, column, rows, columns);
    // Children added to a box already shown stay hidden until shown.
    label->show();
    scroll->show();
    m_scrolls = true;
    setFixedSize(wide, room);
}
