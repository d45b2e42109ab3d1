/*
 * Holds the sixteen-key DTMF table and maps characters and controller numbers onto it. Each lookup
 * is a linear search through FindKey by a key's own name or its numeric alias.
 */
#include "store/rules/DtmfKeys.h"

#include <algorithm>
#include <array>

namespace {

// The table is laid out as the keypad: a row shares a low tone and a column a high tone, so "5"
// pairs 770 with 1336.
constexpr std::array<KeyTone, 16> Keys = {{
    {"1", nullptr, 697, 1209}, {"2", nullptr, 697, 1336}, {"3", nullptr, 697, 1477}, {"A", "13", 697, 1633},
    {"4", nullptr, 770, 1209}, {"5", nullptr, 770, 1336}, {"6", nullptr, 770, 1477}, {"B", "14", 770, 1633},
    {"7", nullptr, 852, 1209}, {"8", nullptr, 852, 1336}, {"9", nullptr, 852, 1477}, {"C", "15", 852, 1633},
    {"*", "11", 941, 1209},    {"0", nullptr, 941, 1336}, {"#", "12", 941, 1477},    {"D", "16", 941, 1633},
}};

} // namespace

const KeyTone* FindKey(const QString& name)
{
    const auto found = std::find_if(Keys.begin(), Keys.end(), [&](const KeyTone& key) {
        return name == QLatin1String(key.name) || (key.alias && name == QLatin1String(key.alias));
    });
    return found == Keys.end() ? nullptr : &*found;
}

bool IsDtmfKey(QChar c) { return FindKey(QString(c)) != nullptr; }

QChar AsDtmfKey(QChar c) { return c >= u'a' && c <= u'd' ? c.toUpper() : c; }

QString AsDtmfKeys(QString text)
{
    for (QChar& c : text)
        c = AsDtmfKey(c);
    return text;
}

QString DtmfKeyOfNumber(int number)
{
    if (number == 10)
        return QStringLiteral("0");
    // The range check keeps 0 from finding key "0". Numbers 1-9 match by name and 11-16 by alias;
    // 10 has neither and is answered above.
    const KeyTone* key = number >= 1 && number <= 16 ? FindKey(QString::number(number)) : nullptr;
    return key ? QString::fromLatin1(key->name) : QString();
}
