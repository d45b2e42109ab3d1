/*
 * Checks a DTMF memory's text: counts its keys, cuts it to a number of keys, and finds what an
 * edit added that a memory may not hold. The empty marker reads as no keys, and characters are
 * compared upper-cased.
 */
#include "store/rules/DtmfMemoryText.h"

#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"

#include <algorithm>

const QStringList& DtmfMemoryKeys()
{
    static const QStringList keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "*", "#", "A", "B", "C", "D"};
    return keys;
}

namespace {

// An empty memory holds no keys.
QString keysOf(const QString& memory)
{
    return WithoutNoneStored(memory).toUpper();
}

KeyFault faultOf(QChar c, const QString& terminator)
{
    const QString end = terminator.trimmed().toUpper();
    // Only a one-character terminator can match. It is checked before the key test, so a "D"
    // terminator reports Terminator.
    if (end.size() == 1 && c == end.front())
        return KeyFault::Terminator;
    if (!IsDtmfKey(c) || c == u'D')
        return KeyFault::NotAKey;
    return KeyFault::None;
}

} // namespace

int KeyCount(const QString& memory)
{
    return static_cast<int>(std::ranges::count_if(keysOf(memory), [](QChar c) { return c != u' '; }));
}

QString FirstKeys(const QString& memory, int keys)
{
    int seen = 0;
    for (qsizetype n = 0; n < memory.size(); ++n)
        if (memory[n] != u' ' && ++seen == keys)
            return memory.left(n + 1);
    return memory;
}

KeyFault AddedKeyFault(const QString& before, const QString& after, const QString& terminator)
{
    const QString was = keysOf(before);
    const QString now = keysOf(after);
    for (const QChar c : now) {
        if (c == u' ')
            continue;
        const KeyFault fault = faultOf(c, terminator);
        // Counts, not positions, decide: from "1 D" to "D 1 D" adds one D, giving NotAKey, while
        // reordering adds nothing.
        if (fault != KeyFault::None && now.count(c) > was.count(c))
            return fault;
    }
    return KeyFault::None;
}
