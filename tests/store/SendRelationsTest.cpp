#include "store/SettingsTables.h"
#include "store/rules/SendRelations.h"

#include <gtest/gtest.h>

using S = SettingsTables;

// The relations with the terminator in use, in both modes: the terminator
// and, in DTMF mode, a "D" end a command early; the lock code may not be the
// terminator. A key no relation forbids goes out.
TEST(SendRelations, NoCodeHoldsWhatEndsACommand)
{
    const struct {
        const char* what;
        Setting setting;
        QString value;
        QString terminator;
        bool dtmfRefused, serialRefused;
    } cases[] = {
        {"lock code equal to the terminator", &S::CurrentLock, "D", "D", true, true},
        {"lock code equal to a lower-case terminator", &S::CurrentLock, "d", "D", true, true},
        {"lock code of other keys", &S::CurrentLock, "9", "D", false, false},
        {"run code holding the terminator", &S::MacroCode, "12#", "#", true, true},
        {"short run code holding a D", &S::ShortMacroCode, "70D", "#", true, false},
        {"run code of other keys", &S::MacroCode, "70462", "#", false, false},
        {"DTMF memory holding the terminator", &S::DTMFMemory, "1 2 #", "#", true, true},
        {"empty DTMF memory", &S::DTMFMemory, "NONE STORED", "D", false, false},
        {"prefix holding the terminator", &S::CommandPrefix, "1*", "*", true, true},
        {"prefix holding a D", &S::RemoteBasePrefix, "12D", "#", true, false},
        {"prefix holding a # while D ends commands", &S::APPrefix, "1#", "D", false, false},
        {"unlock code holding the terminator", &S::CurrentPortUnlock, "12#4", "#", true, true},
        {"unlock code holding a D while # ends commands", &S::CurrentPortUnlock, "272D4", "#", false, false},
        {"number to dial holding the terminator", &S::AutoDial, "#31#5551212", "#", true, true},
        {"toll entry holding the terminator", &S::TollRestrict, "1D*400499", "D", true, true},
        {"number to dial holding a D while # ends commands", &S::AutoDial, "555D1234", "#", false, false},
        {"a timer: no relation", &S::HangTime, "5", "5", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RelationRefusal(c.setting, c.value, c.terminator, true).has_value(), c.dtmfRefused);
        EXPECT_EQ(RelationRefusal(c.setting, c.value, c.terminator, false).has_value(), c.serialRefused);
    }
}

// The terminator the player plays is the one the relations hold to: a
// lower-case letter is its key, a garbled one falls back as the player does.
TEST(SendRelations, TheTerminatorKeyIsThePlayersOwn)
{
    SettingsTables t;
    for (const auto& [stored, current, key] : {std::tuple{"#", "D", "#"}, std::tuple{"d", "D", "D"},
                                              std::tuple{"", "*", "*"}, std::tuple{"x", "", "D"}}) {
        t.Terminator = stored;
        t.CurrentTerminator = current;
        EXPECT_EQ(TerminatorKey(t), key) << stored;
    }
}
