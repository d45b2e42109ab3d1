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

namespace {

// The least width holds the widest character inside the frame and margins.
int AroundText(const QLineEdit& box)
{
    constexpr int caret = 4;
    return box.minimumSizeHint().width() - box.fontMetrics().maxWidth() + caret;
}

} // namespace

BoxSizer::BoxSizer(const QLineEdit& sample)
    : m_metrics(sample.fontMetrics()), m_around(AroundText(sample)),
      m_most(std::max(BoxWidth, m_metrics.horizontalAdvance(QString(BoxCharactersAtMost, u'0')) + m_around))
{
}

QString BoxSizer::widest(const QStringList& texts) const
{
    QString widest;
    int most = -1;
    for (const QString& text : texts)
        if (const int width = m_metrics.horizontalAdvance(text); width > most) {
            most = width;
            widest = text;
        }
    return widest;
}

void BoxSizer::widen(QLineEdit* box, const QString& text) const
{
    const int width =
        std::clamp(m_metrics.horizontalAdvance(text) + m_around, std::min(BoxWidth, box->maximumWidth()), m_most);
    if (width <= box->minimumWidth())
        return;
    box->setMinimumWidth(width);
    box->setMaximumWidth(std::max(box->maximumWidth(), width));
}
