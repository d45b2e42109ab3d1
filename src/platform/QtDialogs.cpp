#include "platform/QtDialogs.h"

#include "platform/SingleLine.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Dialogs::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

// A text taller than the screen's free area (a list of hundreds of refused
// values on a small screen) would push the buttons off it: that text scrolls
// instead, the buttons staying in reach.
void KeepButtonsOnScreen(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    if (!grid || !label || !screen)
        return;
    const int room = screen->availableGeometry().height() * 2 / 3;
    const int tall = box.sizeHint().height();
    if (tall <= room)
        return;
    const int besideText = tall - label->sizeHint().height();
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    scroll->setMinimumHeight(std::max(room - besideText, room / 2));
    // The box takes the width its layout needs at the least: the lines'.
    const int lines = std::min(label->sizeHint().width(), screen->availableGeometry().width() * 3 / 4);
    scroll->setMinimumWidth(lines + scroll->verticalScrollBar()->sizeHint().width());
    grid->addWidget(scroll, row, column, rows, columns);
}

} // namespace

Dialogs::Answer QtDialogs::showMessage(const QString& title, const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, toQt(buttons), m_parent);
    KeepButtonsOnScreen(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Escape on a box without Cancel closes it; treat that as its safest answer.
    if (buttons == Buttons::YesNo)
        return Answer::No;
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> QtDialogs::input(const QString& title, const QString& prompt,
                                        const QString& proposed)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // What is asked for ends up in a line of the settings file, as a box's text does.
    KeepSingleLine(dialog.findChild<QLineEdit*>());
    dialog.setTextValue(proposed);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(const QString& title, const QString& folder,
                                           const QString& filter)
{
    QString path = QFileDialog::getOpenFileName(m_parent, title, folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::saveFile(const QString& title, const QString& proposed,
                                           const QString& filter)
{
    // The program asks itself before overwriting, so Qt's own question is off.
    QString path = QFileDialog::getSaveFileName(m_parent, title, proposed, filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
