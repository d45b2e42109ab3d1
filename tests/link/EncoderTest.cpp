/*
 * Tests the voice and CW encoders that turn words or character names into numeric codes, and lists
 * tokens without a code. A table of texts fixes the output both with and without the DTMF flag,
 * including blanks and unknown tokens. Round trips then encode the whole voice vocabulary and
 * every CW character and decode each code back to its name.
 */
#include "link/SpeechEncoder.h"

#include "store/rules/Vocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Kind { Voice, CW };

struct Case {
    Kind kind;
    const char* text;
    bool dtmf;
    const char* codes;
    const char* unknown; // each in brackets
};

// Wraps each token in brackets, so {"zero", "FORTY"} gives "[zero][FORTY]" and an empty list gives
// an empty string.
std::string bracketed(const QStringList& tokens)
{
    std::string out;
    for (const QString& token : tokens) {
        out += '[' + token.toStdString() + ']';
    }
    return out;
}

EncodedText run(Kind kind, const QString& text, bool dtmf)
{
    return kind == Kind::Voice ? VoiceToCodes(text, dtmf) : CWToCodes(text, dtmf);
}

} // namespace

TEST(Encoder, Texts)
{
    // With DTMF each code is followed by a space and without it the codes run together. Extra
    // spaces are ignored, while a tab joins its neighbours into one unknown token.
    const Case cases[] = {
        {Kind::Voice, "HELLO THE(SHORT) REPEATER", true, "124 206 190 ", ""},
        {Kind::Voice, "HELLO THE(SHORT) REPEATER", false, "124206190", ""},
        {Kind::Voice, "HELLO THE(SHORT) REPEATER ", true, "124 206 190 ", ""},
        {Kind::Voice, "0", true, "000 ", ""},
        {Kind::Voice, "ZERO", true, "000 ", ""},
        {Kind::Voice, "HELLO", false, "124", ""},
        {Kind::Voice, "A.M. P.M. -S(MAKES_PLURAL) DVR20", false, "073184234255", ""},
        {Kind::Voice, "A.M. P.M. -S(MAKES_PLURAL) DVR20", true, "073 184 234 255 ", ""},
        {Kind::CW, "C Q", false, "2371", ""},
        {Kind::CW, "C Q ", false, "2371", ""},
        {Kind::CW, "A B WORD_SPACE C", true, "21 22 11 23 ", ""},
        {Kind::CW, "A B WORD_SPACE C", false, "21221123", ""},
        {Kind::CW, "- /", true, "10 12 ", ""},
        {Kind::CW, "0 9", false, "0009", ""},
        // Blanks a stored text never has: nothing hangs, nothing is added.
        {Kind::Voice, "", true, "", ""},
        {Kind::Voice, "   ", true, "", ""},
        {Kind::Voice, " HELLO", true, "124 ", ""},
        {Kind::Voice, "  HELLO   REPEATER  ", false, "124190", ""},
        {Kind::CW, " C  Q", true, "23 71 ", ""},
        // Tokens without a code add nothing and are named once each.
        {Kind::Voice, "HELLO zero FORTY HELLO zero", true, "124 124 ", "[zero][FORTY]"},
        {Kind::Voice, "NONE STORED", false, "", "[NONE][STORED]"},
        {Kind::Voice, "HELLO\tREPEATER", false, "", "[HELLO\tREPEATER]"},
        {Kind::CW, "c Q . ZERO", true, "71 ", "[c][.][ZERO]"},
    };
    for (const auto& c : cases) {
        const EncodedText result = run(c.kind, QString::fromLatin1(c.text), c.dtmf);
        // The input text is added to any failure message so the failing row can be found.
        EXPECT_EQ(result.codes.toStdString(), c.codes) << '"' << c.text << '"';
        EXPECT_EQ(bracketed(result.unknown), c.unknown) << '"' << c.text << '"';
    }
}

TEST(Encoder, EveryWordAndNameEncodesAndDecodes)
{
    QStringList words;
    QString expected;
    for (int i = 0; i < VoiceWordCount; ++i) {
        words << VoiceVocabulary()[i].toString();
        // A word's code is its vocabulary index in three digits, so word 7 expects "007 ".
        expected += QString::asprintf("%03d ", i);
    }
    const EncodedText voice = VoiceToCodes(words.join(u' '), true);
    EXPECT_EQ(voice.codes, expected);
    EXPECT_TRUE(voice.unknown.isEmpty());
    QStringList decoded;
    // The trailing space leaves an empty last part, which SkipEmptyParts drops.
    for (const QString& code : voice.codes.split(u' ', Qt::SkipEmptyParts)) {
        // An undecodable code becomes "?" so the list comparison fails instead of the test
        // stopping.
        decoded << VoiceWordOfCode(code).value_or(QStringLiteral("?"));
    }
    EXPECT_EQ(decoded, words);

    QStringList names;
    QString serial;
    for (const CWCharacter& c : CWCharacters()) {
        names << c.name.toString();
        serial += c.code;
    }
    const EncodedText cw = CWToCodes(names.join(u' '), false);
    EXPECT_EQ(cw.codes, serial);
    EXPECT_TRUE(cw.unknown.isEmpty());
    decoded.clear();
    // Each CW code is two characters, so the serial string is split every two.
    for (qsizetype at = 0; at < cw.codes.size(); at += 2) {
        decoded << CWCharOfCode(cw.codes.mid(at, 2)).value_or(QStringLiteral("?"));
    }
    EXPECT_EQ(decoded, names);
}
