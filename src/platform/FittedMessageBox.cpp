#include "platform/FittedMessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

// What a window manager's title bar needs to draw `title` whole. Qt allows
// the title's text and 50 pixels, less than openbox's icon and three buttons
// take: "Tarvex Programmer" over "Update Complete" read "Tar…mer".
// A frame draws its title bold, most often between a window icon or menu
// button and three buttons about as wide as the bar is tall, and keeps some
// room either side of it: six bar heights beside the title.
int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(title) + 6 * barHeight;
}

} // namespace

// Qt sizes a message box anew, from its text alone, each time it is laid
// out; one whose text scrolls keeps the size given it here, any other is
// widened for its title again.
bool FittedMessageBox::event(QEvent* event)
{
    if (event->type() != QEvent::LayoutRequest)
        return QMessageBox::event(event);
    if (m_scrolls)
        return QDialog::event(event);
    const bool done = QMessageBox::event(event);
    fitTitle();
    return done;
}

void FittedMessageBox::showEvent(QShowEvent* event)
{
    // Qt sizes the box and wraps its text to that width as it shows it: only
    // then are its width and height known.
    QMessageBox::showEvent(event);
    if (m_scrolls)
        return;
    const QSize sized = size();
    fitTitle();
    const int room = screen()->availableGeometry().height() * 2 / 3;
    if (height() > room)
        scrollText(room);
    // Placed anew at its new size, as Qt placed it at the old one; once
    // shown, the box stays where the user may have moved it.
    if (size() != sized) {
        adjustPosition(parentWidget());
        setAttribute(Qt::WA_Moved, false);
    }
}

void FittedMessageBox::fitTitle()
{
    const int wide = std::min(TitleBarWidth(windowTitle()), screen()->availableGeometry().width() * 9 / 10);
    if (width() >= wide)
        return;
    // A wrapped text may need fewer lines at the new width.
    layout()->activate();
    setFixedSize(wide, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wide) : height());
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
