/*
 * Checks macro texts against the function catalogue and the slot budget, and builds the editor's
 * messages. MacroFault first rejects misplaced blanks and unknown codes through FindFunction, then
 * counts slots with MacroSlots.
 */
#include "store/rules/MacroText.h"

#include "store/TextHelpers.h"
#include "store/rules/MacroCatalogue.h"

#include <QStringList>

int MacroSlots(const QString& text)
{
    // Each slot reads at most three characters after its start: "013 401" gives 1 at 0 and 2 at 4,
    // so 3 in all.
    const auto slotsAt = [&text](qsizetype start) { return LeadingNumber(QStringView(text).mid(start, 3)) >= 255 ? 2 : 1; };
    int total = slotsAt(0);
    for (qsizetype blank = text.indexOf(u' '); blank >= 0; blank = text.indexOf(u' ', blank + 1))
        total += slotsAt(blank + 1);
    return total;
}

std::optional<QString> MacroFault(const QString& text, int limit)
{
    if (text == NoneStored)
        return std::nullopt;
    for (const QString& code : text.split(u' ')) {
        // Doubled, leading or trailing blanks leave empty pieces.
        if (code.isEmpty())
            return QStringLiteral("functions are separated by one blank");
        if (!FindFunction(code))
            return QStringLiteral("\"%1\" is no function code (three digits from the function list)").arg(code);
    }
    if (const int used = MacroSlots(text); used > limit)
        return QStringLiteral("%1 function slots used, of %2 (functions greater than 255 count as 2)")
            .arg(used)
            .arg(limit);
    return std::nullopt;
}

QString TooManyFunctionsText(int limit)
{
    return QStringLiteral("You can only use %1 functions in this macro! (remember that functions greater than 255 "
                          "count as 2)")
        .arg(limit);
}

// No padding: macro 7 gives "70467", macro 12 "704612".
QString DefaultRunCode(int macro) { return QStringLiteral("7046") + QString::number(macro); }
