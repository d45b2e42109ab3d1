#include "editors/speech/MessageLayout.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QStyle>

void PagesBeside(QWidget* editor, QWidget* pages, QWidget* side, QLayout* buttons)
{
    auto* layout = new QHBoxLayout(editor);
    layout->addWidget(pages, 1); // every width beyond the others' least
    layout->addWidget(side);
    layout->addLayout(buttons);
}

void WordBox(QWidget* box, int least)
{
    box->setMinimumWidth(least);
    box->setMaximumWidth(QWIDGETSIZE_MAX);
}

void WordList(QListWidget* list)
{
    // Its width asks for no room: the list takes what its column has.
    list->setSizePolicy(QSizePolicy::Ignored, list->sizePolicy().verticalPolicy());
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                          + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}
