/*
 * Supplies the port-set choices for a list, and normalizes a stored port set to ascending digits
 * with each digit once, so that equal sets compare equal as text.
 */
#include "editors/PortSets.h"

#include <algorithm>

const std::vector<ListEntry>& PortSetEntries()
{
    // Built on the first call; the returned reference stays valid from then on.
    static const std::vector<ListEntry> entries{
        {QStringLiteral("NONE"), QStringLiteral("0")},
        {QStringLiteral("Port 1"), QStringLiteral("1")},
        {QStringLiteral("Port 2"), QStringLiteral("2")},
        {QStringLiteral("Port 3"), QStringLiteral("3")},
        {QStringLiteral("Ports 1 & 2"), QStringLiteral("12")},
        {QStringLiteral("Ports 1 & 3"), QStringLiteral("13")},
        {QStringLiteral("Ports 2 & 3"), QStringLiteral("23")},
        {QStringLiteral("All Ports"), QStringLiteral("123")},
    };
    return entries;
}

QString PortSetForm(const QString& stored)
{
    const QString text = stored.trimmed();
    // Empty text, "0" and any text with a character outside 1 to 3 come back trimmed and otherwise
    // unchanged.
    if (text.isEmpty() || !std::ranges::all_of(text, [](QChar c) { return c >= u'1' && c <= u'3'; }))
        return text;
    QString ports;
    // Walking the digits in a fixed order both sorts them and drops repeats: "311" gives "13".
    for (const QChar port : {u'1', u'2', u'3'})
        if (text.contains(port))
            ports += port;
    return ports;
}
