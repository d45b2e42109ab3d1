#include "mainwindow/EditorPage.h"

EditorPage::EditorPage(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The page adds no stop to the Tab key's round; it follows the focus.
    setFocusPolicy(Qt::NoFocus);
    // The window paints the background. An opaque page is painted on its own
    // and then again with the window at every tab change: twice the time.
    viewport()->setAutoFillBackground(false);
}

void EditorPage::hold(QWidget* editor)
{
    setWidget(editor);
    editor->setAutoFillBackground(false); // which setWidget turned on
}

QSize EditorPage::sizeHint() const
{
    const QWidget* editor = widget();
    return editor ? editor->minimumSizeHint().expandedTo(editor->minimumSize()) : QScrollArea::sizeHint();
}
