/*
 * Checks that a key string or serial line holds only what the Tarvex's players can send. A refusal
 * becomes a message showing the offending text with control characters made visible. CheckLine
 * lets a fixed line through whole and hands any other line to CheckKeys.
 */
#include "link/CommandAlphabet.h"

#include "store/rules/DtmfKeys.h"

#include <algorithm>

namespace {

// A control character would garble the message that names it.
QString Visible(QChar c)
{
    // A non-printing character is shown as its code, at least two uppercase hex digits in angle
    // brackets: a tab, code 9, becomes "<09>".
    return c.isPrint() ? QString(c) : QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

QString Visible(QStringView text)
{
    QString shown;
    for (const QChar c : text)
        shown += Visible(c);
    return shown;
}

} // namespace

Status CheckKeys(QStringView keys, const QString& what)
{
    // Only the first character outside the keys is named in the refusal; an empty string passes.
    const auto outside = std::find_if(keys.begin(), keys.end(), [](QChar c) { return !IsDtmfKey(c); });
    if (outside == keys.end())
        return Status::success();
    const QString named = what.isEmpty() ? QStringLiteral("\"%1\"").arg(Visible(keys))
                                         : QStringLiteral("%1 (\"%2\")").arg(what, Visible(keys));
    return Status::failure(QStringLiteral("%1 was not sent to the Tarvex: \"%2\" is in none of its commands.")
                               .arg(named, Visible(*outside)));
}

Status CheckLine(QByteArrayView line)
{
    // A fixed line must match whole and exactly; a line that only starts with one must still be
    // made of keys, read as Latin-1 characters.
    const auto isLine = [&](const char* fixed) { return line == QByteArrayView(fixed); };
    if (std::any_of(FixedLine::All.begin(), FixedLine::All.end(), isLine))
        return Status::success();
    return CheckKeys(QString::fromLatin1(line));
}
