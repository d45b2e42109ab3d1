/*
 * Checks the text rules for DTMF memories and remote base frequency memories. For DTMF memories it
 * tests key counting, cutting a memory to its first keys, and which fault a change brings when it
 * adds the terminator or a character that is no key. For remote memories a seven-digit stored
 * string is split into frequency and offset, joined back from edited parts, and classed by fault.
 */
#include "store/TextHelpers.h"
#include "store/rules/DtmfMemoryText.h"
#include "store/rules/RemoteMemoryText.h"

#include <gtest/gtest.h>

namespace {

TEST(DtmfMemoryText, CountsKeysNotBlanksAndKeepsTheFirstOnes)
{
    // Blanks are not keys, and "NONE STORED" is an empty memory with 0 keys; "  *  # " has 2.
    const std::pair<QString, int> cases[] = {
        {"", 0}, {"NONE STORED", 0}, {"1", 1}, {"1 2 3", 3}, {"123", 3}, {"1 2 3 ", 3},
        {"1 2 3 4 5 6 7 8 9 0", 10}, {"1234567890 1", 11}, {"  *  # ", 2},
    };
    for (const auto& [text, keys] : cases)
        EXPECT_EQ(KeyCount(text), keys) << text.toStdString();

    // The text is kept up to its tenth key, leading blanks included; trailing blanks and every key
    // after it are dropped.
    const std::pair<QString, QString> cuts[] = {
        {"1 2 3 4 5 6 7 8 9 0 1", "1 2 3 4 5 6 7 8 9 0"}, {"12345678901", "1234567890"},
        {"1 2 3 4 5 6 7 8 9 0 ", "1 2 3 4 5 6 7 8 9 0"},  {" 1 2 3 4 5 6 7 8 9 0  1 2", " 1 2 3 4 5 6 7 8 9 0"},
        {"1 2", "1 2"},
    };
    for (const auto& [text, kept] : cuts)
        EXPECT_EQ(FirstKeys(text, 10), kept) << text.toStdString();
}

TEST(DtmfMemoryText, RefusesTheTerminatorDAndWhatIsNoKeyOnlyWhenAChangeAddsThem)
{
    // Only keys that after holds beyond those already in before are judged, counted key by key and
    // without regard to case: "1 D" to "1 D D" adds a second D and faults, while "E D" to "D E 5"
    // adds only the 5.
    struct Case {
        QString before, after;
        QString terminator;
        KeyFault fault;
    } cases[] = {
        {"", "1 2 3 * # A B C", "D", KeyFault::None},
        {"", "a b c", "D", KeyFault::None}, // taken upper-cased
        {"1 D", "NONE STORED", "D", KeyFault::None},
        {"NONE STORED", "1 D", "D", KeyFault::Terminator},
        {"1", "1 d", "D", KeyFault::Terminator},
        {"1", "1 #", "#", KeyFault::Terminator},
        {"1", "1 D", "#", KeyFault::NotAKey}, // D plays as the terminator in DTMF mode
        {"1", "1 E", "D", KeyFault::NotAKey},
        {"1", "1.5", "D", KeyFault::NotAKey},
        {"", "E #", "#", KeyFault::NotAKey}, // the first fault speaks
        // What the memory held already stands.
        {"1 D", "1 D 5", "D", KeyFault::None},
        {"1 d", "5 1 D", "D", KeyFault::None},
        {"1 D", "1 D D", "D", KeyFault::Terminator},
        {"1 E", "1 .", "#", KeyFault::NotAKey}, // another refused key for the one held
        {"E D", "D E 5", "#", KeyFault::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddedKeyFault(c.before, c.after, c.terminator), c.fault)
            << c.before.toStdString() << " -> " << c.after.toStdString() << " / " << c.terminator.toStdString();
}

TEST(RemoteMemoryText, SplitsJoinsAndTellsAHalfFilledMemory)
{
    // A stored memory is six frequency digits then one offset digit, with outer blanks trimmed; an
    // offset of 0 splits to an empty offset, and a lone digit is an offset alone.
    struct Split {
        QString stored;
        QString frequency, offset;
    } splits[] = {
        {"1465202", "146520", "2"}, {"4470001", "447000", "1"}, {" 1470003 ", "147000", "3"},
        {"NONE STORED", "", ""},    {"", "", ""},               {"1465200", "146520", ""},
        {"2", "", "2"},
    };
    for (const Split& s : splits) {
        const FrequencyParts parts = SplitFreqString(s.stored);
        EXPECT_EQ(parts.frequency, s.frequency) << s.stored.toStdString();
        EXPECT_EQ(parts.offset, s.offset) << s.stored.toStdString();
    }

    // Dots and blanks are stripped from the frequency, and an empty offset is written as 0. With
    // both parts empty the result is "NONE STORED" only if that was stored, else empty.
    struct Join {
        QString frequency, offset, stored;
        QString joined;
    } joins[] = {
        {"146.520", "2", "", "1465202"},
        {" 147 000 ", "3", "1465202", "1470003"},
        {"146520", "", "", "1465200"},
        {"", "1", "NONE STORED", "1"},
        {"", "", "NONE STORED", "NONE STORED"}, // an empty memory stays as stored
        {"", "", "", ""},
        {"", "", "1465202", ""},
    };
    for (const Join& j : joins)
        EXPECT_EQ(JoinFreqString(j.frequency, j.offset, j.stored), j.joined) << j.frequency.toStdString();

    // "1465200" has a frequency but offset 0, a single digit has no frequency, and seven
    // characters with a letter, or any other length, are NotSixDigits.
    const std::pair<QString, MemoryFault> faults[] = {
        {"1465202", MemoryFault::None},         {"NONE STORED", MemoryFault::None},
        {"", MemoryFault::None},                {"1465200", MemoryFault::NoOffset},
        {"1", MemoryFault::NoFrequency},        {"146522", MemoryFault::NotSixDigits},
        {"14652a2", MemoryFault::NotSixDigits}, {"14652002", MemoryFault::NotSixDigits},
        {"146520000", MemoryFault::NotSixDigits},
    };
    for (const auto& [text, fault] : faults)
        EXPECT_EQ(MemoryFaultOf(text), fault) << text.toStdString();
}

} // namespace
