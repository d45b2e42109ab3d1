#include "mainwindow/EditorPage.h"

#include <QComboBox>
#include <QWheelEvent>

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
    for (QComboBox* list : editor->findChildren<QComboBox*>())
        list->installEventFilter(this);
}

QSize EditorPage::sizeHint() const
{
    const QWidget* editor = widget();
    return editor ? editor->minimumSizeHint().expandedTo(editor->minimumSize()) : QScrollArea::sizeHint();
}

// A wheel turned to scroll the page would pick another entry of every list it
// passes over: a list the user has not entered scrolls the page instead.
bool EditorPage::eventFilter(QObject* watched, QEvent* event)
{
    const auto* list = qobject_cast<const QComboBox*>(watched);
    if (list && event->type() == QEvent::Wheel && !list->hasFocus()) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
