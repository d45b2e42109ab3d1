#include "store/KeyRegistry.h"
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

// The one check reads the configuration as an Apply leaves it: the new codes
// in place of the codes in use, each code named by what it is (new, or in
// use, and for which port), the values that hold a new terminator, and what
// only the Apply's own edits break.
TEST(SendRelations, TheOneCheckReadsTheConfigurationAsItWillStand)
{
    using Kind = NewCode::Kind;
    SettingsTables t;
    t.CurrentLock = "C";
    t.Terminator = t.CurrentTerminator = "D";
    t.CurrentPortUnlock[1] = "17264";
    t.MacroCode[3] = "12#";
    t.AutoDial[7] = "#31#5551212";
    const auto told = [](const std::vector<RelationFault>& faults) {
        QStringList lines;
        for (const RelationFault& f : faults)
            lines << (f.code ? CodeName(*f.code) : QStringLiteral("%1(%2)").arg(FindStem(f.element->setting).name).arg(f.element->index))
                    + ": " + f.why;
        return lines;
    };
    const QString differ = ". The lock code and the terminator digit may not be the same";
    const struct {
        const char* what;
        std::vector<NewCode> codes;
        QStringList faults;
    } cases[] = {
        {"nothing new", {}, {}},
        {"a new lock code that is the terminator in use", {{Kind::Lock, 0, "D"}},
         {"the new lock code: \"D\" is also the terminator digit in use" + differ}},
        {"a new terminator that is the lock code in use", {{Kind::Terminator, 0, "C"}},
         {"Lock(0): \"C\" is also the new terminator digit \"C\"" + differ}},
        {"both new and the same", {{Kind::Lock, 0, "A"}, {Kind::Terminator, 0, "A"}},
         {"the new lock code: \"A\" is also the new terminator digit \"A\"" + differ}},
        {"a new terminator that stored values hold", {{Kind::Terminator, 0, "#"}},
         {"MacroCode(3): \"12#\" holds \"#\", the new terminator digit \"#\", which would end the command there",
          "AutoDial(7): \"#31#5551212\" holds \"#\", the new terminator digit \"#\", which would end the command "
          "there"}},
        {"a new unlock code holding the new terminator", {{Kind::PortUnlock, 1, "12B4"}, {Kind::Terminator, 0, "B"}},
         {"the new unlock code of port 1: \"12B4\" holds \"B\", the new terminator digit \"B\", which would end the "
          "command there"}},
        {"codes that break nothing", {{Kind::PortUnlock, 1, "12B4"}, {Kind::Lock, 0, "9"}, {Kind::Terminator, 0, "A"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(told(RelationFaults(Prospect{t, c.codes}, false)), c.faults);
    }

    // What the Apply makes: its edit together with its new terminator, and
    // nothing of what stood before it.
    t.MacroCode[3] = "70463";
    Prospect after{t, {{Kind::Terminator, 0, "#"}}};
    after.tables.AutoDial[1] = "555#1234";
    const Prospect before{t, {}};
    EXPECT_EQ(told(FaultsMade(before, after, false)),
              (QStringList{"AutoDial(1): \"555#1234\" holds \"#\", the new terminator digit \"#\", which would end the "
                           "command there",
                           "AutoDial(7): \"#31#5551212\" holds \"#\", the new terminator digit \"#\", which would end "
                           "the command there"}));
    after.codes.clear();
    EXPECT_TRUE(FaultsMade(before, after, false).empty()) << "the terminator in use is D";
}
