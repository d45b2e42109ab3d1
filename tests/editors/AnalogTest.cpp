/*
 * Drives the analog meter editor and checks what Apply stores for meter scaling, the reference
 * voltage and the meter alarms, which flags it raises, and what it refuses. AnalogTest's SetUp
 * gives every meter and every meter alarm the same values and marks the data saved, so anyFlag
 * reports only the test's own edits. Each test loads the editor, edits boxes and lists, and then
 * calls DoApply or clicks Apply before comparing tables, flags and messages. Table-driven tests
 * rerun SetUp and clear the dialog script for each case.
 */
#include "EditorFixture.h"
#include "editors/timing/Analog.h"

#include <QComboBox>
#include <QPushButton>

namespace {

struct AnalogTest : EditorTest<Analog> {

    void SetUp() override
    {
        for (int c = 1; c <= Count::Meters; ++c) {
            tables.Meter[c] = "1";
            tables.RealLow[c] = "0";
            tables.MeterLow[c] = "0";
            tables.RealHigh[c] = "150";
            tables.MeterHigh[c] = "255";
        }
        tables.Vref = "500";
        for (int a = 1; a <= Count::MeterAlarms; ++a) {
            tables.MeterAlarmType[a] = "1";
            tables.MeterNum[a] = "1";
            tables.MeterSetPoint[a] = "120";
            tables.MeterMacro[a] = "5";
        }
        tables.DataSaved = true;
    }

    // True if the section flag or any per-meter or per-alarm flag is set, or if DataSaved went
    // false.
    bool anyFlag() const
    {
        return tables.AnalogChanged || !tables.DataSaved || tables.MeterChanged.any(true)
            || tables.MeterAlarmChanged.any(true);
    }
};

// The same number without its zero: no edit, no flag, the file still saved.
TEST_F(AnalogTest, AStoredValueWithALeadingZeroLoadsAsItsNumberQuietly)
{
    // Loading rewrites "05" in the table itself as "5". The box is not red, and Apply finds
    // nothing to flag.
    tables.RealLow[3] = "05";
    load();
    EXPECT_EQ(find("RealLowSetting(3)")->text(), "5");
    EXPECT_EQ(tables.RealLow[3], "5");
    EXPECT_FALSE(red(find("RealLowSetting(3)")));
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
}

// However many digits are typed, the copy is those digits: never a rounded
// number or one with an exponent. Apply stores a number the Tarvex can hold
// and refuses a longer one by its range.
TEST_F(AnalogTest, ANumberOfManyDigitsIsTakenAsItsDigits)
{
    // Only "00032767" fits: without its zeros it is 32767, the upper bound. Longer digit runs, up
    // to 400 sevens, must be refused with their digits quoted and never in a rounded form with
    // "e+".
    const std::pair<QString, QString> cases[] = {
        {"00032767", "32767"},
        {"999999999999999", ""},
        {"000098765432109876543210", ""},
        {QString(400, u'7'), ""},
    };
    for (const auto& [typed, stored] : cases) {
        SetUp();
        dialogs.script.clear();
        load();
        type(find("RealHighSetting(2)"), typed);
        editor->DoApply();
        // An empty expected value marks a refusal: one message naming the range, with RealHigh[2]
        // left at 150.
        if (stored.isEmpty()) {
            ASSERT_EQ(messages().size(), 1) << typed.size();
            EXPECT_TRUE(messages()[0].contains("is no whole number from 0 to 32767")) << messages()[0].toStdString();
            EXPECT_FALSE(messages()[0].contains("e+")) << "the digits, not a rounded number";
            EXPECT_EQ(tables.RealHigh[2], "150");
            continue;
        }
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
        EXPECT_EQ(tables.RealHigh[2], stored);
        EXPECT_TRUE(tables.MeterChanged[2]);
    }
}

TEST_F(AnalogTest, TheReferenceVoltageAloneSetsOnlyItsGroupFlag)
{
    load();
    type(find("VrefSetting"), "480");
    editor->DoApply();
    EXPECT_EQ(tables.Vref, "480");
    // The reference voltage's flag is MeterChanged[9]. The loop below shows that this index lies
    // past every meter, so a Vref edit leaves each meter's own flag clear.
    EXPECT_TRUE(tables.MeterChanged[9]);
    for (int c = 1; c <= Count::Meters; ++c)
        EXPECT_FALSE(tables.MeterChanged[c]) << c;
    EXPECT_TRUE(tables.AnalogChanged);
}

TEST_F(AnalogTest, AMeterTypeIsStoredByItsCodeAndPickingTheStoredOneChangesNothing)
{
    // Picking the type already shown is no change. Percent stores type code 6.
    load();
    EXPECT_EQ(find<QComboBox>("MeterType(4)")->currentText(), "Volts");
    pick("MeterType(4)", "Volts");
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
    pick("MeterType(4)", "Percent");
    find<QPushButton>("Apply")->click();
    EXPECT_EQ(tables.Meter[4], "6");
    EXPECT_TRUE(tables.MeterChanged[4]);
}

TEST_F(AnalogTest, AnAlarmSetToNoneKeepsItsOtherValuesAndIsFlagged)
{
    // Type None stores "0", which MeterAlarmEnabled reads as off. The alarm's meter, trip value
    // and macro stay stored.
    load();
    pick("MeterAlarmNumSet", "3");
    EXPECT_EQ(find<QComboBox>("MeterAlarmTypeSet")->currentText(), "Low");
    EXPECT_TRUE(tables.MeterAlarmEnabled(3));
    pick("MeterAlarmTypeSet", "None");
    editor->DoApply();
    EXPECT_EQ(tables.MeterAlarmType[3], "0");
    EXPECT_FALSE(tables.MeterAlarmEnabled(3));
    EXPECT_TRUE(tables.MeterAlarmEnabled(2));
    EXPECT_TRUE(tables.MeterAlarmChanged[3]);
    EXPECT_FALSE(tables.MeterAlarmChanged[2]);
    EXPECT_EQ(tables.MeterNum[3], "1");
    EXPECT_EQ(tables.MeterSetPoint[3], "120");
    EXPECT_EQ(tables.MeterMacro[3], "5");
}

TEST_F(AnalogTest, EditsOfTwoAlarmsMadeOneAfterTheOtherAreBothStored)
{
    // Edits to alarm 2 and to alarm 5 are both kept across switching between them until Apply.
    // Alarm 5's meter is changed, so its trimmed trip value "77" is stored along with it, and its
    // flag is set.
    tables.MeterSetPoint[5] = " 77 ";
    load();
    pick("MeterAlarmNumSet", "2");
    type(find("MeterSetPointSet"), "90");
    pick("MeterMacroSet", "42");
    pick("MeterAlarmNumSet", "5");
    EXPECT_EQ(find("MeterSetPointSet")->text(), "77") << "loaded without its blanks";
    pick("MeterNumSet", "8");
    pick("MeterAlarmNumSet", "2");
    EXPECT_EQ(find("MeterSetPointSet")->text(), "90") << "alarm 2 shows its edit";
    EXPECT_TRUE(red(find("MeterSetPointSet")));
    pick("MeterAlarmNumSet", "5");

    editor->DoApply();
    EXPECT_EQ(tables.MeterSetPoint[2], "90");
    EXPECT_EQ(tables.MeterMacro[2], "42");
    EXPECT_EQ(tables.MeterNum[5], "8");
    EXPECT_EQ(tables.MeterSetPoint[5], "77");
    EXPECT_TRUE(tables.MeterAlarmChanged[2]);
    EXPECT_TRUE(tables.MeterAlarmChanged[5]);
    EXPECT_FALSE(tables.MeterAlarmChanged[1]);
}

// A trip value goes out between stars: Apply takes whole numbers only, as
// the upload does, and names the alarm's box otherwise.
TEST_F(AnalogTest, ATripValueIsAWholeNumber)
{
    load();
    pick("MeterAlarmNumSet", "3");
    type(find("MeterSetPointSet"), "ab-c");
    editor->DoApply();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("Trip Value")) << messages().front().toStdString();
    EXPECT_FALSE(tables.MeterAlarmChanged[3]);
    type(find("MeterSetPointSet"), "135");
    editor->DoApply();
    EXPECT_EQ(tables.MeterSetPoint[3], "135");
    EXPECT_TRUE(tables.MeterAlarmChanged[3]);
}

TEST_F(AnalogTest, CancelPutsBackTheStoredValuesAndKeepsTheAlarmShown)
{
    load();
    type(find("MeterHighSetting(2)"), "200");
    pick("MeterType(2)", "Amps");
    type(find("VrefSetting"), "1");
    pick("MeterAlarmNumSet", "4");
    type(find("MeterSetPointSet"), "9");
    pick("MeterAlarmTypeSet", "High");

    find<QPushButton>("CancelChanges")->click();
    EXPECT_EQ(find("MeterHighSetting(2)")->text(), "255");
    EXPECT_FALSE(red(find("MeterHighSetting(2)")));
    EXPECT_EQ(find<QComboBox>("MeterType(2)")->currentText(), "Volts");
    EXPECT_EQ(find("VrefSetting")->text(), "500");
    EXPECT_EQ(find<QComboBox>("MeterAlarmNumSet")->currentText(), "4");
    EXPECT_EQ(find("MeterSetPointSet")->text(), "120");
    EXPECT_EQ(find<QComboBox>("MeterAlarmTypeSet")->currentText(), "Low");

    editor->DoApply();
    EXPECT_FALSE(anyFlag());
}

TEST_F(AnalogTest, ATripValueTheFileCouldNotReadBackIsRefusedAtApply)
{
    // An empty trip value is refused even alongside a valid Vref, and nothing at all is applied.
    // After that, a 20-digit Vref is refused by the range 0 to 32767, and it is quoted by its
    // digits.
    load();
    type(find("MeterSetPointSet"), "");
    type(find("VrefSetting"), "480");
    editor->DoApply();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Trip Value (1)")) << messages()[0].toStdString();
    EXPECT_EQ(tables.MeterSetPoint[1], "120");
    EXPECT_EQ(tables.Vref, "500") << "nothing is applied";

    // A number beyond what the Tarvex stores is refused by its range.
    dialogs.script.clear();
    type(find("MeterSetPointSet"), "135");
    type(find("VrefSetting"), "12345678901234567890");
    editor->DoApply();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("\"12345678901234567890\" is no whole number from 0 to 32767"))
        << messages()[0].toStdString();
    EXPECT_EQ(tables.Vref, "500");
}

} // namespace
