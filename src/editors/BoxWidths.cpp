#include "editors/BoxWidths.h"

#include <QLineEdit>
#include <algorithm>

void ToStartUnlessEntered(QLineEdit* box)
{
    if (!box->hasFocus())
        box->setCursorPosition(0);
}

void ShowFromStart(QLineEdit* readOnlyBox)
{
    // Runs after the text is in and the caret at its end, before the box is drawn.
    QObject::connect(readOnlyBox, &QLineEdit::textChanged, readOnlyBox,
                     [readOnlyBox] { ToStartUnlessEntered(readOnlyBox); });
    ToStartUnlessEntered(readOnlyBox);
}

int WidthShowing(const QLineEdit* box, const QString& text)
{
    // The least width holds the widest character inside the frame and margins.
    const QFontMetrics metrics = box->fontMetrics();
    const int around = box->minimumSizeHint().width() - metrics.maxWidth();
    constexpr int caret = 4;
    return metrics.horizontalAdvance(text) + around + caret;
}

void WidenFor(QLineEdit* box, const QStringList& texts)
{
    int widest = std::min(BoxWidth, box->maximumWidth());
    for (const QString& text : texts)
        widest = std::max(widest, WidthShowing(box, text));
    widest = std::min(widest, WidthShowing(box, QString(BoxCharactersAtMost, u'0')));
    if (widest <= box->minimumWidth())
        return;
    box->setMinimumWidth(widest);
    box->setMaximumWidth(std::max(box->maximumWidth(), widest));
}
