/*
 * Brings a clock correction into the controller's form before judging it, so "-5" and "A5" are
 * checked alike. Its messages still show a negative correction with "-", as the user types it.
 */
#include "store/rules/SchedulerRules.h"


#include <QRegularExpression>

QString ControllerCorrection(const QString& text)
{
    return text.startsWith(u'-') ? QStringLiteral("A") + text.mid(1) : text;
}

std::optional<QString> ClockCorrectionRefusal(const QString& correction)
{
    const QString copy = ControllerCorrection(correction);
    static const QRegularExpression seconds(QStringLiteral("^A?[0-9]+$"));
    if (seconds.match(copy).hasMatch()) {
        // The controller holds the correction in an unsigned 16-bit word.
        constexpr int Most = 65535;
        const QStringView digits = QStringView(copy).mid(copy.startsWith(u'A') ? 1 : 0);
        bool fits = false;
        // toUInt fails on more digits than an unsigned int holds, so fits covers them. "A70000"
        // parses but exceeds the word, and is told as "-70000".
        if (digits.toUInt(&fits) <= Most && fits)
            return std::nullopt;
        return QStringLiteral("\"%1\" is more than the controller can hold. Give at most %2 seconds, either way")
            .arg(copy.startsWith(u'A') ? QStringLiteral("-") + digits.toString() : copy)
            .arg(Most);
    }
    // Blank text fails the pattern and gets its own message.
    if (copy.trimmed().isEmpty())
        return QStringLiteral("it is empty. Give the correction in seconds, such as 5 or -5 (0 for none)");
    // Told as the user types a negative correction.
    const QString typed = copy.startsWith(u'A') ? QStringLiteral("-") + copy.mid(1) : copy;
    return QStringLiteral("\"%1\" is no number of seconds. Give digits only, with a \"-\" before them for a "
                          "negative correction, such as 5 or -5")
        .arg(typed);
}
