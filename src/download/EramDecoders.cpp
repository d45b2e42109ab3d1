/*
 * Turns codes read from controller memory back into text (DTMF keys, a CW character, a voice
 * word); an unusable code gives an empty string.
 */
#include "download/EramDecoders.h"

#include "download/CanonicalDecimal.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/Vocabulary.h"

QString DecodeDTMFDigits(QByteArrayView packed)
{
    QString digits;
    // At most four bytes count, each giving two keys, low nibble first: byte 0x21 gives the key of
    // 1, then the key of 2.
    for (qsizetype i = 0; i < qMin<qsizetype>(packed.size(), 4); ++i) {
        const int byte = static_cast<quint8>(packed[i]);
        digits += DtmfKeyOfNumber(byte & 0x0F);
        digits += DtmfKeyOfNumber(byte >> 4);
    }
    return digits;
}

QString DecodeCWChar(QStringView code)
{
    if (code.isEmpty())
        return QString();
    const auto number = CanonicalDecimal(code, 99);
    if (!number)
        return QString();
    // Padded to the table's code width, so a code of 5 is looked up as "05".
    return CWCharOfCode(QString::number(*number).rightJustified(2, u'0')).value_or(QString());
}

QString DecodeVoiceWord(QStringView code)
{
    const auto number = CanonicalDecimal(code, VoiceWordCount - 1);
    if (!number)
        return QString();
    return VoiceWordOfCode(QString::number(*number).rightJustified(3, u'0')).value_or(QString());
}
