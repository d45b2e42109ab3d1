/*
 * Checks SendRefusal, which decides from a setting and its stored text whether the value can go to
 * the controller. There is one case per kind of rule and per edge, each naming a SettingsTables
 * member or a courtesy-tone array. The controller must take values such as an empty number, a
 * lower-case terminator, "NONE STORED" or a clock correction written with a minus. Values such as
 * a lower-case code, a D in a run code or DTMF memory, an out-of-range number or a word outside
 * the vocabulary are refused.
 */
#include "store/CourtesyArrays.h"
#include "store/SettingsTables.h"
#include "store/rules/SendRules.h"

#include <gtest/gtest.h>

using S = SettingsTables;

// Each kind of rule at its edges: what the controller takes passes, what it
// cannot take is refused.
TEST(SendRules, EachKindTakesWhatItsEditorStoresAndRefusesTheRest)
{
    // A readable name for the case, shown by SCOPED_TRACE when its check fails.
    const struct {
        const char* kind;
        // Either the address of a SettingsTables member or what CourtesyArray builds from a port,
        // a field and an index.
        Setting setting;
        // The text as the editor stores it, including "NONE STORED" for an empty memory or macro.
        QString value;
        // True when no refusal is expected.
        bool taken;
    } cases[] = {
        {"number", &S::HangTime, "255", true},
        {"number with a leading zero", &S::InActivityMacro, "01", true},
        {"number above the box's range", &S::KerchunkTime, "32001", false},
        {"number below the list's range", &S::MacroToRun, "0", false},
        {"number with a sign", &S::TimeOut, "-1", false},
        {"number with a letter", &S::HangTime, "5x", false},
        {"number with a blank", &S::FanTime, "1 0", false},
        {"empty: left to the reader", &S::HangTime, "", true},
        {"switch", &S::TxEnable, "1", true},
        {"switch neither on nor off", &S::TxEnable, "2", false},
        {"every hour", &S::Hours, "0A", true},
        {"hour off", &S::Hours, "25", true},
        {"hour the list does not offer", &S::Hours, "24", false},
        {"hour", &S::Hours, "26", false},
        {"day of week", &S::DOW, "9", true},
        {"day of week the list does not offer", &S::DOW, "10", false},
        {"radio type", &S::RadioType, "8", true},
        {"radio type the list does not offer", &S::RadioType, "6", false},
        {"access mode the list does not offer", &S::PLAccess, "3", false},
        {"alarm input neither on nor off", &S::Alarm, "2", false},
        {"port set", &S::EnablePatch, "13", true},
        {"port set out of order", &S::EnablePatch, "31", false},
        {"code", &S::CommandPrefix, "4A3*#D", true},
        {"code in lower case", &S::CommandPrefix, "4a315", false},
        {"code with a blank", &S::APPrefix, "A 1", false},
        {"code of a byte 255", &S::CurrentPortUnlock, "\u00FF", false},
        {"unlock code of eight keys", &S::CurrentPortUnlock, "12345678", true},
        {"unlock code of nine keys", &S::CurrentPortUnlock, "123456789", false},
        {"lock code of five keys", &S::CurrentLock, "12345", false},
        {"terminator of two keys", &S::Terminator, "DD", false},
        {"terminator in lower case, as the tone player takes it", &S::Terminator, "d", true},
        {"run code", &S::MacroCode, "7046*#C", true},
        {"run code with the terminator's D", &S::ShortMacroCode, "7046D", false},
        {"number to dial", &S::AutoDial, "5551234", true},
        {"number to dial with a dash", &S::AutoDial, "555-1234", false},
        {"DTMF memory", &S::DTMFMemory, "1 2 * # A", true},
        {"empty DTMF memory", &S::DTMFMemory, "NONE STORED", true},
        {"DTMF memory with the terminator's D", &S::DTMFMemory, "1 D", false},
        {"DTMF memory of eleven keys", &S::DTMFMemory, "1 2 3 4 5 6 7 8 9 0 1", false},
        {"frequency", &S::FreqString, "1465201", true},
        {"frequency without its offset", &S::FreqString, "146520", false},
        {"voice words", &S::VoiceID2, "T A R V E X", true},
        {"word outside the vocabulary", &S::VoiceID2, "FOO BAR", false},
        {"empty message macro", &S::MessageMacro, "NONE STORED", true},
        {"ten words in a message macro", &S::MessageMacro, "A A A A A A A A A A", false},
        {"CW characters", &S::CWID1, "T A R V E X", true},
        {"no CW character", &S::CWID1, "T QQ", false},
        {"functions", &S::Macro, "013 037", true},
        {"empty macro", &S::ShortMacro, "NONE STORED", true},
        {"five functions in a short macro", &S::ShortMacro, "013 013 013 013 013", false},
        {"no function", &S::Macro, "013 999", false},
        {"clock correction", &S::ClockCorrection, "A5", true},
        {"clock correction with a minus, sent as A5", &S::ClockCorrection, "-5", true},
        {"clock correction with a lower-case a", &S::ClockCorrection, "a1", false},
        {"courtesy tone", CourtesyArray(3, CourtesyField::Tone, 8), "3500", true},
        {"courtesy tone above the box's range", CourtesyArray(3, CourtesyField::Tone, 8), "3501", false},
        {"trip value", &S::MeterSetPoint, "125", true},
        {"trip value with a letter", &S::MeterSetPoint, "12x", false},
        {"trip value with a star, which ends its field", &S::MeterSetPoint, "1*2", false},
        {"CTCSS code", &S::CTCSS, "08", true},
        {"CTCSS code as a frequency", &S::CTCSS, "67.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Called without any terminator, so a D in a run code or DTMF memory is refused here
        // whatever ends commands.
        const std::optional<QString> refusal = SendRefusal(c.setting, c.value);
        // An empty optional means the value is taken; on a mismatch the refusal text is printed,
        // or nothing when there was none.
        EXPECT_EQ(!refusal, c.taken) << refusal.value_or(QString()).toStdString();
    }
}
