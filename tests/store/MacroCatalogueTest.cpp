/*
 * Checks the function list, a group of numbered rows split by blank separator rows, and the lookup
 * of each function by its three-digit code with its list and brief wordings. It then checks
 * DescribeMacro, which names each piece of a macro's text, and MacroSlots and MacroFault, which
 * count and validate what a macro may store, and DefaultRunCode. RowOf finds a row by its full
 * text for the neighbour checks.
 */
#include "store/TextHelpers.h"
#include "store/rules/MacroCatalogue.h"
#include "store/rules/MacroText.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

int RowOf(const QString& text)
{
    const std::vector<FunctionRow>& rows = FunctionListRows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].text == text)
            return static_cast<int>(r);
    // The failure is recorded and -1 returned, so the test goes on and the row comparison that
    // uses it fails as well.
    ADD_FAILURE() << "no row " << text.toStdString();
    return -1;
}

TEST(MacroCatalogue, TheListHoldsEveryFunctionOnceInItsGroups)
{
    const std::vector<FunctionRow>& rows = FunctionListRows();
    // 532 rows are the 483 functions plus the 49 separator rows counted below.
    ASSERT_EQ(rows.size(), 532u);
    EXPECT_EQ(MacroFunctionCatalogue().size(), 483u);
    EXPECT_EQ(rows.front().text, "001 Port 1 CTCSS Access");
    EXPECT_EQ(rows.front().number, 1);
    EXPECT_EQ(rows.back().text, "490 Call Macro 90");
    EXPECT_EQ(rows.back().number, 490);

    QSet<int> numbers;
    int separators = 0, wide = 0;
    for (const FunctionRow& row : rows) {
        // A row numbered 0 is a separator with blank text; "wide" counts the separators that are
        // two characters long.
        if (row.number == 0) {
            EXPECT_TRUE(row.text.trimmed().isEmpty()) << row.text.toStdString();
            ++separators;
            wide += row.text.size() == 2;
            continue;
        }
        EXPECT_FALSE(numbers.contains(row.number)) << row.number;
        numbers.insert(row.number);
        // Each function row starts with its three-digit code and a blank, and looking that code up
        // gives back the same function.
        EXPECT_EQ(row.text.left(4), FunctionCode(row.number) + ' ');
        EXPECT_EQ(FindFunction(FunctionCode(row.number))->number, row.number);
    }
    EXPECT_EQ(separators, 49);
    EXPECT_EQ(wide, 11);
    const QSet<int> noFunctions{255, 350, 394, 395, 396, 399, 400};
    // Every number from 1 to 490 has a function unless it is one of the seven listed, and 490 - 7
    // = 483.
    for (int n = 1; n <= 490; ++n)
        EXPECT_NE(numbers.contains(n), noFunctions.contains(n)) << n;

    // Neighbours the groups put side by side, or apart.
    const struct {
        const char* row;
        const char* next;
        bool separated;
    } neighbours[] = {
        {"254 Port 3 Stop ID/TimeOut", "256 Port 1 Resume ID/TimeOut", false},
        {"349 Start General Timer 3", "391 Stop General Timer 1", false},
        {"393 Stop General Timer 3", "397 Macro Subset Disable", true},
        {"398 Macro Subset Enable", "351 Suspend Scheduler Setpoint 1", true},
        {"390 Resume Scheduler Setpoint 20", "401 Call Macro 1", true},
        {"006 Port 3 Carrier Access", "007 Port 1 DTMF Covertone ON", true},
    };
    // Groups do not follow number order (349 is followed by 391, 398 by 351); a separated pair
    // sits two rows apart, with one separator between.
    for (const auto& n : neighbours) {
        const int r = RowOf(n.row);
        EXPECT_EQ(RowOf(n.next), r + (n.separated ? 2 : 1)) << n.row;
    }
}

// Blanks and spellings are kept as stored: the list wording of 60 ends in two blanks while its
// brief has none, and the brief of 95 ends in one.
TEST(MacroCatalogue, WordingsAsTheListAndTheDescriptionGiveThem)
{
    const struct {
        int number;
        const char* list;
        const char* brief;
    } cases[] = {
        {13, "Port 1 Transmit Enable", "Port 1 Xmtr Enable"},
        {18, "Port 3 Transmit Disable", "Port 3 Xmtr Disable"},
        {58, "Port 1Courtesy Tone 10", "Port 1Courtesy Tone 10"},
        {60, "Port 2 Courtesy Tone 2  ", "Port 2 Courtesy Tone 2"},
        {68, "Port 2 Courtesy Tone 10", "Port 2 Courtesy Tone 10"},
        {90, "Read ADC Channel 4  ", "Read ADC Channel 4  "},
        {94, "Read ADC Channel 8", "Read ADC Channel 8"},
        {95, "UF1 ON", "UF1 ON "},
        {118, "Link Port 1 to Port 2", "Link Port1 to Port 2"},
        {122, "Unlink Port1 from Port 2", "Unlink Port1 from Port 2"},
        {226, "Play Message Macro 40", "Play Message Macro 40"},
        {305, "CTCSS Encode Programmed Value", "CTCSS Encoder to Programmed Value"},
        {307, "Say Year As Part of Date", "Say Year"},
        {346, "User DVR Record, Don't Erase", "User DVR Record, No Erase"},
        {371, "Resume Scheduler Setpoint 1", "Resume Scheduler Setpoint 1"},
        {393, "Stop General Timer 3", "Stop General Timer 3"},
    };
    for (const auto& c : cases) {
        const MacroFunction* f = FindFunction(FunctionCode(c.number));
        ASSERT_NE(f, nullptr) << c.number;
        EXPECT_EQ(f->list, c.list) << c.number;
        EXPECT_EQ(f->brief, c.brief) << c.number;
    }
    // Only an exact three-digit code of an existing function is found; a short code, a long code,
    // a leading blank, an empty code or 255, which has no function, gives null.
    for (const char* notACode : {"13", "0013", "255", " 013", ""})
        EXPECT_EQ(FindFunction(notACode), nullptr) << notACode;
}

// Briefs are joined with " | "; outer blanks are dropped, an empty piece between two blanks shows
// as "?", and an unknown piece gets "?" appended. The trailing blank of 95's brief explains the
// double blank in "UF1 ON  | UF2 ON".
TEST(MacroCatalogue, DescribeMacroNamesEachPieceAndAlwaysEnds)
{
    const struct {
        const char* text;
        const char* described;
    } cases[] = {
        {"013 037 401", "Port 1 Xmtr Enable | Port 1 Repeat ON | Call Macro 1"},
        {"095 096", "UF1 ON  | UF2 ON"},
        {"305", "CTCSS Encoder to Programmed Value"},
        {"013 ", "Port 1 Xmtr Enable"},
        {" 013", "Port 1 Xmtr Enable"},
        {"   ", ""},
        {"013 255 13", "Port 1 Xmtr Enable | 255? | 13?"},
        {"013  037", "Port 1 Xmtr Enable | ? | Port 1 Repeat ON"},
        {"NONE", "NONE?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeMacro(c.text), c.described) << '"' << c.text << '"';
}

// "" takes 1 slot and each blank adds one, while some codes take two: 254 takes one, but 256 and
// each code from 401 take two, so seven of the 401s use 14 slots. A trailing blank counts too, as
// in "013 " giving 2.
TEST(MacroText, SlotsAreCountedAtTheStartAndAtEveryBlank)
{
    const struct {
        const char* text;
        int used;
    } cases[] = {
        {"", 1}, {"NONE STORED", 2}, {"013 037 045", 3}, {"401", 2}, {"013 401", 3}, {"401 013", 3},
        {"013  037", 3}, {"013 ", 2}, {"254", 1}, {"256", 2}, {"401 402 403 404 405 406 407", 14},
        {"401 402 403 404 405 406 407 408", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroSlots(c.text), c.used) << '"' << c.text << '"';
}

// What Apply takes: nothing but catalogue codes one blank apart, within the
// macro's slots, or "NONE STORED".
TEST(MacroText, OnlyCatalogueCodesWithinTheSlotsCanBeStored)
{
    // The cases bound the limits: under LongMacroSlots fifteen one-slot codes fit but sixteen do
    // not, and seven codes of two slots (14) fit but eight (16) do not. Under ShortMacroSlots "401
    // 402" (4 slots) fits and adding 013 (5) does not.
    const struct {
        const char* text;
        int limit;
        bool stored;
    } cases[] = {
        {"NONE STORED", ShortMacroSlots, true},
        {"013 037 401", LongMacroSlots, true},
        {"001 002 003 004 005 006 007 008 009 010 011 012 013 014 015", LongMacroSlots, true},
        {"001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016", LongMacroSlots, false},
        {"401 402 403 404 405 406 407", LongMacroSlots, true},
        {"401 402 403 404 405 406 407 408", LongMacroSlots, false},
        {"401 402", ShortMacroSlots, true},
        {"401 402 013", ShortMacroSlots, false},
        {"13 037", LongMacroSlots, false},
        {"013037", LongMacroSlots, false},
        {"013  037", LongMacroSlots, false},
        {"255", LongMacroSlots, false},
        {"NONE", LongMacroSlots, false},
        {"", LongMacroSlots, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!MacroFault(c.text, c.limit).has_value(), c.stored) << '"' << c.text << '"';
    // The fault quotes the first piece that is not a function code.
    EXPECT_EQ(*MacroFault("13 037", LongMacroSlots), "\"13\" is no function code (three digits from the function list)");
}

TEST(MacroText, AnEmptiedRunCodeTakesTheMacrosNumber)
{
    // The code is "7046" followed by the macro number: 7 gives "70467", 43 gives "704643".
    EXPECT_EQ(DefaultRunCode(7), "70467");
    EXPECT_EQ(DefaultRunCode(43), "704643");
}

} // namespace
