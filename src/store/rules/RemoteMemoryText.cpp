/*
 * Maps between a memory's stored frequency text and the frequency and offset the editor shows:
 * SplitFreqString takes it apart, JoinFreqString rebuilds it, and MemoryFaultOf checks it through
 * the split.
 */
#include "store/rules/RemoteMemoryText.h"

#include "store/TextHelpers.h"

#include <QRegularExpression>

namespace {

bool isOffset(QChar c) { return c == u'1' || c == u'2' || c == u'3'; }

} // namespace

bool IsEmptyMemory(const QString& freqString)
{
    return WithoutNoneStored(freqString).trimmed().isEmpty();
}

QString FrequencyDigits(const QString& typed) { return QString(typed).remove(u' ').remove(u'.'); }

FrequencyParts SplitFreqString(const QString& freqString)
{
    if (IsEmptyMemory(freqString))
        return {};
    const QString t = freqString.trimmed();
    // The last character is always dropped from the frequency, offset or not: "1467003" gives
    // "146700" and "3", while "1467000" gives "146700" and no offset.
    return {t.chopped(1).remove(u' '), isOffset(t.back()) ? QString(t.back()) : QString()};
}

QString JoinFreqString(const QString& frequency, const QString& offset, const QString& stored)
{
    const QString digits = FrequencyDigits(frequency);
    if (digits.isEmpty() && offset.isEmpty())
        return IsEmptyMemory(stored) ? stored : QString();
    // "146.700" with offset "3" gives "1467003".
    return digits + (offset.isEmpty() ? QStringLiteral("0") : offset);
}

MemoryFault MemoryFaultOf(const QString& freqString)
{
    if (IsEmptyMemory(freqString))
        return MemoryFault::None;
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const FrequencyParts parts = SplitFreqString(freqString);
    // A lone offset digit such as "3" leaves no frequency.
    if (parts.frequency.isEmpty())
        return MemoryFault::NoFrequency;
    if (!sixDigits.match(parts.frequency).hasMatch())
        return MemoryFault::NotSixDigits;
    return parts.offset.isEmpty() ? MemoryFault::NoOffset : MemoryFault::None;
}
