/*
 * Builds a controller memory image from settings tables. It walks the memory layout and writes
 * each element of every set, non-shared row in that row's encoding. When a value cannot be encoded
 * or does not fit, it throws std::invalid_argument naming the row's first line and the value.
 * Single-byte values are found by trying bytes against the row's own decode, so they read back as
 * the value given. MemoryFileText renders an image as one "address,value" CR LF line per byte.
 */
#include "MemoryImageBuilder.h"

#include "download/MemoryLayout.h"
#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/Vocabulary.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace {

using Lines = std::span<quint8>;

[[noreturn]] void cannotCarry(const LayoutRow& row, const QString& value)
{
    // The message names row.first and the offending value.
    throw std::invalid_argument("image line " + std::to_string(row.first) + " cannot hold \""
                                + value.toStdString() + '"');
}

void checkFits(const LayoutRow& row, const QString& value, qsizetype used, qsizetype room)
{
    if (used > room)
        cannotCarry(row, value);
}

// The byte whose decoding gives the value, one the encoding reads as it is
// before one a substitute stands in for.
quint8 byteFor(const LayoutRow& row, const QString& value)
{
    // A copy with no substitutes is tried first, so a byte that decodes to the value on its own
    // wins over one a substitute maps to it; the full row is tried only if none does.
    LayoutRow plain = row;
    plain.substitutes.clear();
    for (const LayoutRow* r : {static_cast<const LayoutRow*>(&plain), &row})
        for (int b = 0; b < 256; ++b) {
            // A word's high byte stays 0.
            const std::array<quint8, 2> lines{quint8(b), 0};
            // Only the row's first `width` bytes are decoded, so a one-byte row sees just b.
            if (r->decode(std::span<const quint8>(lines).first(std::size_t(row.width))) == value)
                return quint8(b);
        }
    cannotCarry(row, value);
}

void putWord(Lines out, int value)
{
    // Low byte first, e.g. 300 is stored as 44 then 1.
    out[0] = quint8(value & 0xFF);
    out[1] = quint8(value >> 8);
}

void putWordFor(const LayoutRow& row, const QString& value, Lines out)
{
    bool ok = false;
    // Decimal text in 0–65535 is stored directly; any other text must equal a substitute's text,
    // e.g. "70000" falls through to the substitutes.
    const int number = value.toInt(&ok);
    if (ok && number >= 0 && number <= 0xFFFF) {
        putWord(out, number);
        return;
    }
    for (const Substitute& s : row.substitutes)
        if (value == QLatin1String(s.text)) {
            putWord(out, s.value);
            return;
        }
    cannotCarry(row, value);
}

void putCharacters(const LayoutRow& row, const QString& value, Lines out, qsizetype room)
{
    // Latin-1 bytes are copied from the start of the line; bytes past the text keep whatever the
    // image held.
    const QByteArray bytes = value.toLatin1();
    checkFits(row, value, bytes.size(), room);
    std::copy(bytes.begin(), bytes.end(), out.begin());
}

// Tokens of a text, each turned into its code by `code`.
template <typename Code>
QList<int> codesOf(const LayoutRow& row, const QString& value, Code code)
{
    QList<int> codes;
    // Runs of spaces are skipped, so "A  B" gives two tokens; one unknown token fails the whole
    // value.
    for (const QString& token : value.split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<QString> c = code(token);
        if (!c)
            cannotCarry(row, value);
        // Codes are zero-padded decimal text, so "021" becomes 21.
        codes << c->toInt();
    }
    return codes;
}

void putCodes(const LayoutRow& row, const QString& value, const QList<int>& codes, Lines out, qsizetype room)
{
    checkFits(row, value, codes.size(), room);
    std::copy(codes.begin(), codes.end(), out.begin());
}

int dtmfNumber(const LayoutRow& row, const QString& value, QChar key)
{
    // The key's number is its index from 1 to 15; a key that no number gives fails.
    for (int n = 1; n <= 15; ++n)
        if (DtmfKeyOfNumber(n) == key)
            return n;
    cannotCarry(row, value);
}

void putDtmfCode(const LayoutRow& row, const QString& value, Lines out)
{
    // At most 8 keys, two per byte with the low nibble first: keys numbered 1 and 2 give 0x21. The
    // nibbles are ORed in, so the bytes must start at 0, as in a fresh image.
    checkFits(row, value, value.size(), 8);
    for (qsizetype i = 0; i < value.size(); ++i)
        out[std::size_t(i / 2)] |= quint8(dtmfNumber(row, value, value[i]) << (i % 2 ? 4 : 0));
}

void putMacro(const LayoutRow& row, const QString& value, Lines out)
{
    // NoneStored leaves the line untouched.
    if (value == NoneStored)
        return;
    QList<int> bytes;
    for (const QString& token : value.split(u' ', Qt::SkipEmptyParts)) {
        // A command of 255 or more takes two bytes, 255 and the excess, e.g. 300 gives 255, 45.
        const int command = token.toInt();
        if (command >= 255)
            bytes << 255 << command - 255;
        else
            bytes << command;
    }
    // The last line never adds a command.
    putCodes(row, value, bytes, out, qsizetype(out.size()) - 1);
}

// A set point's day byte: the week before the day when it runs monthly.
quint8 dayByte(const LayoutRow& row, const SettingsTables& t, int element)
{
    const QString day = row.setting.at(t, element);
    // A monthly set point adds 10 per week, e.g. week 2 adds 20 to the day's byte.
    if (t.Monthly[element] == u"1")
        return byteFor(row, day) + quint8(10 * t.Week[element].toInt());
    return byteFor(row, day);
}

void put(const LayoutRow& row, const SettingsTables& t, int element, MemoryImage& image)
{
    // The element's bytes: row.width bytes starting at row.line(element).
    Lines out = Lines(image).subspan(std::size_t(row.line(element)), std::size_t(row.width));
    const QString value = row.setting.at(t, element);
    const qsizetype room = row.width - 1; // a text's last line never adds
    switch (row.encoding) {
    case Encoding::Word:
    case Encoding::Word255As0:
    case Encoding::MacroNumber: putWordFor(row, value, out); return;
    case Encoding::MeterType: out[0] = byteFor(row, value); return;
    case Encoding::Text:
    case Encoding::PaddedText:
    case Encoding::FrequencyText:
        if (value != NoneStored)
            putCharacters(row, value, out, room);
        return;
    case Encoding::DTMFMemoryText:
        // The line is filled with 255 first, so places the text does not reach read 255; spaces
        // are removed and the text may use the full width.
        std::fill(out.begin(), out.end(), quint8(255));
        if (value != NoneStored)
            putCharacters(row, QString(value).remove(u' '), out, row.width);
        return;
    case Encoding::CWText:
    case Encoding::VoiceText: {
        const QList<int> codes = row.encoding == Encoding::CWText ? codesOf(row, value, CWCharCode)
                                                                  : codesOf(row, value, VoiceWordCode);
        putCodes(row, value, codes, out, row.width);
        // The element's count byte, at countFirst + element − 1, records how many codes were
        // written.
        image[std::size_t(row.countFirst + element - 1)] = quint8(codes.size());
        return;
    }
    case Encoding::MessageWords:
        // An empty message fills the line with 255, while NoneStored leaves it as it is.
        if (value.isEmpty())
            std::fill(out.begin(), out.end(), quint8(255));
        else if (value != NoneStored)
            putCodes(row, value, codesOf(row, value, VoiceWordCode), out, room);
        return;
    case Encoding::DTMFCode: putDtmfCode(row, value, out); return;
    case Encoding::MacroCommands: putMacro(row, value, out); return;
    case Encoding::Day: out[0] = dayByte(row, t, element); return;
    // Every other encoding is a single byte found by decoding.
    default: out[0] = byteFor(row, value); return;
    }
}

} // namespace

MemoryImage BuildMemoryImage(const SettingsTables& tables)
{
    MemoryImage image{};
    for (const LayoutRow& row : MemoryLayout()) {
        // Rows without a setting, or that share their lines with another row, are skipped.
        if (!row.setting.isSet() || row.sharesLines)
            continue;
        for (int element = 1; element <= row.count; ++element)
            put(row, tables, element, image);
    }
    return image;
}

QByteArray MemoryFileText(const MemoryImage& image)
{
    QByteArray text;
    // Reserves about ten bytes per address line.
    text.reserve(MemoryImageSize * 10);
    for (int address = 0; address < MemoryImageSize; ++address)
        text += QByteArray::number(address) + ',' + QByteArray::number(image[std::size_t(address)]) + "\r\n";
    return text;
}
