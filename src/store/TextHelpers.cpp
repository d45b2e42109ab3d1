/*
 * Reads the number a setting's text begins with, and reshapes setting texts for storing and
 * showing. Both number entries go through scanLeading. It squeezes the text to ASCII without
 * blanks, then either reads an "&H"/"&O" integer straight into a double or splits a decimal into
 * sign, digit strings and exponent. LeadingNumber turns either form into a double.
 * LeadingNumberText rewrites a plain decimal from its digit strings and sends only radix and
 * exponent forms through a double and plainText. The other helpers are independent one-pass string
 * functions.
 */
#include "store/TextHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

bool ignorable(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The text without the characters the number reader skips, as plain ASCII.
std::string squeezed(QStringView text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (ignorable(c))
            continue;
        out.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    }
    return out;
}

double radixInteger(const std::string& s, size_t pos, int radix)
{
    double value = 0;
    for (; pos < s.size(); ++pos) {
        int digit = -1;
        char c = s[pos];
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // Reading stops at the first character that is no digit of this radix: "&O78" reads 7, and
        // "&H" alone reads 0.
        if (digit < 0 || digit >= radix)
            break;
        // The value builds up in a double, so a long hexadecimal run can reach infinity, which
        // bounded then caps.
        value = value * radix + digit;
    }
    return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits too many for a double are the largest number of their sign, never
// infinity, so that a range check refuses them.
double bounded(double value)
{
    if (std::isinf(value))
        return value < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value;
}

bool radixPrefix(const std::string& s, int& radix)
{
    if (s.size() < 2 || s[0] != '&')
        return false;
    if (s[1] == 'H' || s[1] == 'h')
        radix = 16;
    else if (s[1] == 'O' || s[1] == 'o')
        radix = 8;
    else
        return false;
    return true;
}

// The decimal number a squeezed text begins with, taken apart.
struct Decimal {
    bool negative = false;
    std::string whole, fraction; // the digits before and after the point
    std::string exponent;        // "e-5"; empty when there is none

    bool empty() const { return whole.empty() && fraction.empty(); }
};

Decimal scanDecimal(const std::string& s)
{
    Decimal d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    while (i < s.size() && isDigit(s[i]))
        d.whole.push_back(s[i++]);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            d.fraction.push_back(s[i++]);
    }
    // An exponent is looked for only after at least one digit. "d" and "D" count as "e", so "2d-4"
    // gives exponent "e-4".
    if (d.empty() || i >= s.size() || !(s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D'))
        return d;
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
        exponent.push_back(s[j++]);
    const size_t signEnd = exponent.size();
    while (j < s.size() && isDigit(s[j]))
        exponent.push_back(s[j++]);
    // A marker with no digits after it, as in "1e" or "1e+", is no exponent, and the number ends
    // before it.
    if (exponent.size() > signEnd)
        d.exponent = exponent;
    return d;
}

double valueOf(const Decimal& d)
{
    if (d.empty())
        return 0;
    // The point is always written, and strtod reads it with digits on one side only: whole "12"
    // alone gives "12.", fraction "5" alone gives ".5".
    const std::string text = (d.negative ? "-" : "") + d.whole + '.' + d.fraction + d.exponent;
    const double value = std::strtod(text.c_str(), nullptr);
    // An overflowing exponent gives 0.
    if (!d.exponent.empty() && !std::isfinite(value))
        return 0;
    // Only a run of digits with no exponent can be infinite here, and bounded turns it into the
    // largest double.
    return bounded(value);
}

// The number a text begins with, read once: the value of an "&H" or "&O"
// integer, or else the decimal taken apart.
struct Leading {
    std::optional<double> radixValue;
    Decimal decimal;
};

Leading scanLeading(QStringView text)
{
    const std::string s = squeezed(text);
    // The prefix is tested after squeezing, so "& h1F" still reads as hexadecimal 31.
    if (int radix = 0; radixPrefix(s, radix))
        return {bounded(radixInteger(s, 2, radix)), {}};
    return {std::nullopt, scanDecimal(s)};
}

double valueOf(const Leading& number) { return number.radixValue ? *number.radixValue : valueOf(number.decimal); }

// The shortest plain decimal that reads back as the value: no exponent.
QString plainText(double value)
{
    // Zero, negative zero included, is written "0" with no sign.
    if (value == 0)
        return QStringLiteral("0");
    // The largest double has 309 digits, the smallest fraction some 330.
    std::array<char, 400> buffer{};
    // Fixed format with no precision gives the fewest digits that read back to the same double:
    // 1e20 gives "100000000000000000000".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    if (error != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

} // namespace

double LeadingNumber(QStringView text) { return valueOf(scanLeading(text)); }

QString LeadingNumberText(QStringView text)
{
    const Leading number = scanLeading(text);
    // Radix and exponent forms have no digit strings to copy, so they go through the double:
    // "1.5e2" gives "150", "&H10" gives "16".
    if (number.radixValue || !number.decimal.exponent.empty())
        return plainText(valueOf(number));
    const Decimal& d = number.decimal;
    // Written from the digits themselves, so no length loses one.
    const auto firstWhole = d.whole.find_first_not_of('0');
    const std::string whole = firstWhole == std::string::npos ? std::string() : d.whole.substr(firstWhole);
    // When the fraction is all zeros, find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // nothing is kept: "500" keeps "5", "000" keeps nothing.
    const std::string fraction = d.fraction.substr(0, d.fraction.find_last_not_of('0') + 1);
    // With every digit gone the sign goes too: "-0.00" gives "0".
    if (whole.empty() && fraction.empty())
        return QStringLiteral("0");
    std::string out = d.negative ? "-" : "";
    // A fraction alone gets a leading zero: "-.5" gives "-0.5".
    out += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        out += '.' + fraction;
    return QString::fromLatin1(out);
}

// Only the blank counts, not tabs. The argument itself is replaced by the result, which is also
// returned.
QString CollapseSpaces(QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    qsizetype last = text.size();
    while (last > first && text[last - 1] == u' ')
        --last;
    QString out;
    out.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        if (text[i] == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out.append(text[i]);
    }
    text = out;
    return text;
}

// The marker is recognised with whitespace around it, but any other text comes back untrimmed.
QString WithoutNoneStored(const QString& text) { return text.trimmed() == NoneStored ? QString() : text; }

QString SpaceOutDigits(const QString& text)
{
    // Only the exact marker is kept as it is; with blanks around it, it is spaced out like any
    // other text.
    if (text == NoneStored)
        return text;
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (!out.isEmpty())
            out.append(u' ');
        out.append(c);
    }
    return out;
}

QString GroupMacroCodes(const QString& text)
{
    if (text == NoneStored)
        return text;
    QString s = text;
    s.remove(u' ');
    QString out;
    out.reserve(s.size() + s.size() / 3);
    // The last group holds whatever remains, one to three characters: "1234" gives "123 4".
    for (qsizetype j = 0; j < s.size(); j += 3) {
        if (!out.isEmpty())
            out.append(u' ');
        out.append(s.mid(j, 3));
    }
    return out;
}

QString GetFileName(const QString& path)
{
    // lastIndexOf gives -1 where a separator is absent, so a bare name comes back whole from index
    // 0.
    qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString JoinedWithAnd(QStringList items)
{
    if (items.isEmpty())
        return {};
    // The list is taken by value so its copy can lose the last item; a single item comes back
    // alone.
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QStringView BlanksTrimmed(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

QString Capitalised(QString text)
{
    // Only the first UTF-16 unit changes; the rest keeps its case.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString UpperLatin1(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QString upper = QString(c).toUpper();
        // The whole result is checked, since upper-casing one character may give more than one.
        const bool held = std::ranges::all_of(upper, [](QChar u) { return u.unicode() <= 0xFF; });
        out += held ? upper : QString(c);
    }
    return out;
}
