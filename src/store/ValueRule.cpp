/*
 * Applies a ValueRule's check to a setting's text in three steps a caller uses as needed.
 * normalised reshapes the text by the rule's kind, accepts decides whether it may be stored, and
 * finished pads a tone value. Number rules take only bare unsigned digits between min and max. A
 * calibration takes a signed decimal that only max bounds.
 */
#include "store/ValueRule.h"

#include "store/TextHelpers.h"

#include <QRegularExpression>

namespace {

// Blanks and tabs around a value are what the profile drops on reading, so a
// box's " 50" reads back as "50"; any other control character would stay and
// reach the controller inside a command line.
bool unsignedDigits(const QString& text)
{
    const QStringView t = BlanksTrimmed(text);
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool inRange(const ValueRule& rule, const QString& text)
{
    if (!unsignedDigits(text))
        return false;
    // The text is plain digits here, so LeadingNumber reads all of it; a run too long for a double
    // becomes the largest double and fails the max test.
    const double value = LeadingNumber(text);
    return value >= rule.min && value <= rule.max;
}

bool signedDecimal(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    return pattern.match(BlanksTrimmed(text)).hasMatch();
}

} // namespace

QString ValueRule::normalised(const QString& text) const
{
    switch (check) {
    case Check::Upper: return UpperLatin1(text);
    case Check::MacroCodes: return GroupMacroCodes(text);
    case Check::Digits: return SpaceOutDigits(text);
    default: return text;
    }
}

bool ValueRule::accepts(const QString& text) const
{
    switch (check) {
    case Check::AsRead: return true;
    case Check::NotEmpty:
    case Check::Upper:
    case Check::MacroCodes:
    case Check::Digits: return !text.isEmpty();
    case Check::AtMost: return !text.isEmpty() && text.size() <= maxLength;
    case Check::Number:
    case Check::Tone:
    case Check::MessageNum: return inRange(*this, text);
    case Check::Hours: return text == u"0A" || inRange(*this, text);
    case Check::Calibration: return signedDecimal(text) && LeadingNumber(text) <= max;
    }
    return false;
}

QString ValueRule::finished(const QString& text) const
{
    // One zero goes in front of a shorter tone: "885" gives "0885".
    if (check == Check::Tone && text.size() < 4)
        return u'0' + text;
    return text;
}
