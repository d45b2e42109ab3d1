#include "mainwindow/EditorPage.h"

EditorPage::EditorPage(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

QSize EditorPage::sizeHint() const
{
    const QWidget* editor = widget();
    return editor ? editor->minimumSizeHint().expandedTo(editor->minimumSize()) : QScrollArea::sizeHint();
}
