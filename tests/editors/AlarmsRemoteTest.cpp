/*
 * Drives the alarms and remote base editor through its widgets, then checks what Apply stores in
 * the settings tables, which change flags it raises, what it refuses, and how an upload sends the
 * remote memories. AlarmsRemoteTest's SetUp gives every alarm and every remote memory known
 * values, and it marks the data saved, so any flag seen later comes from the test's own edit. Each
 * test loads the editor from the tables, edits boxes, lists and buttons, and calls DoApply. It
 * then reads back the tables, the shown messages and the widgets. Table-driven tests call SetUp
 * again for each case, because one fixture object serves every pass of the loop.
 */
#include "EditorFixture.h"
#include "RecordingTransport.h"
#include "editors/ports/AlarmsRemote.h"
#include "link/ChangesUpload.h"
#include "store/TextHelpers.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Editor fixture for Alarms_Remote, with helpers to choose a remote memory, to reach and read the
// offset buttons, and to ask whether anything at all was flagged.
struct AlarmsRemoteTest : EditorTest<Alarms_Remote> {

    // Memory 1 holds 146.520 with offset digit 2 and tone 100, and memory 2 holds the NoneStored
    // marker. The other memories are blank with radio mode 4. This lets empty-memory handling tell
    // NoneStored apart from a blank string. DataSaved starts true, so that anyFlag reports only
    // what the test changed.
    void SetUp() override
    {
        for (int a = 1; a <= Count::AlarmInputs; ++a) {
            tables.AlarmLowMacroNum[a] = "1";
            tables.AlarmHighMacroNum[a] = "2";
        }
        tables.RadioType = "4";
        tables.YaesuType = "1";
        tables.RemoteBasePrefix = "A2";
        for (int m = 1; m <= Count::RemoteMemories; ++m) {
            tables.FreqString[m] = "";
            tables.CTCSS[m] = "";
            tables.CTCSSMode[m] = "";
            tables.RadioMode[m] = "4";
        }
        tables.FreqString[1] = "1465202";
        tables.CTCSS[1] = "100";
        tables.CTCSSMode[1] = "1";
        tables.FreqString[2] = NoneStored;
        tables.DataSaved = true;
    }

    void memory(int m) { pick("OtherMemoryNum", QString::number(m)); }
    // Maps an offset digit to its radio button: 1 is minus, 2 simplex and 3 plus, the same digit
    // that ends a stored frequency. Any other digit looks up an empty name.
    QRadioButton* offset(const char* code) const
    {
        static const QHash<QString, QString> names{{"1", "OtherMinus"}, {"2", "OtherSimplex"}, {"3", "OtherPlus"}};
        return find<QRadioButton>(names.value(QString::fromLatin1(code)));
    }
    // Gives the digit of the checked offset button, or an empty string when none is checked. The
    // tests use this to see the offset cleared together with its frequency.
    QString offsetShown() const
    {
        for (const char* code : {"1", "2", "3"})
            if (offset(code)->isChecked())
                return QString::fromLatin1(code);
        return {};
    }
    // True if the section, memory, radio type or prefix flag is set, if any alarm macro flag is
    // set, or if DataSaved went false. Tests use it to show that a refused or no-op Apply left the
    // tables as they were.
    bool anyFlag() const
    {
        return tables.RemoteChanged || tables.AlarmsChanged || !tables.DataSaved || tables.RemoteMemoryChanged
            || tables.RadioTypeChanged || tables.RemoteBasePrefixChanged || tables.AlarmLowMacroNumChanged.any(true)
            || tables.AlarmHighMacroNumChanged.any(true);
    }
};

// The point and surrounding blanks are dropped and the offset digit is appended. For example,
// "146.520" with simplex (2) becomes "1465202", and " 445.500 " with minus (1) becomes "4455001".
TEST_F(AlarmsRemoteTest, AFrequencyIsStoredAsItsSixDigitsAndTheOffsetDigit)
{
    struct Case {
        QString typed;
        const char* offset;
        QString stored;
    } cases[] = {
        {"146.520", "2", "1465202"},
        {"147000", "3", "1470003"},
        {" 445.500 ", "1", "4455001"},
    };
    for (const Case& c : cases) {
        // Without SetUp here, memory 3 from the previous case would still be stored when the next
        // case starts.
        SetUp();
        load();
        memory(3);
        type(find("OtherFreqStringSet"), c.typed);
        offset(c.offset)->click();
        editor->DoApply();
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
        EXPECT_EQ(tables.FreqString[3], c.stored) << c.typed.toStdString();
        // chopped(1) drops the offset digit, so stored "1465202" must show as "146520".
        EXPECT_EQ(find("OtherFreqStringSet")->text(), c.stored.chopped(1)) << "shown without the point";
        EXPECT_TRUE(tables.RemoteMemoryChanged);
        EXPECT_TRUE(tables.RemoteChanged);
        EXPECT_FALSE(tables.DataSaved);
        EXPECT_EQ(tables.FreqString[2], NoneStored) << "the other memories as they were";
        EXPECT_EQ(tables.FreqString[4], "");
    }
}

// Both the NoneStored memory 2 and the blank memory 3 show no frequency and no offset. Typing into
// memory 2 and emptying it again is no edit, so NoneStored is not rewritten as a blank and no flag
// is raised.
TEST_F(AlarmsRemoteTest, AnEmptyMemoryShowsEmptyAndStaysAsStoredUntilEdited)
{
    load();
    for (int m : {2, 3}) {
        memory(m);
        EXPECT_EQ(find("OtherFreqStringSet")->text(), "") << m;
        EXPECT_EQ(offsetShown(), "") << m;
    }
    // Typed into and emptied again: still the empty memory it was.
    memory(2);
    type(find("OtherFreqStringSet"), "1");
    type(find("OtherFreqStringSet"), "");
    editor->DoApply(); // as leaving the tab does
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(tables.FreqString[2], NoneStored);
    EXPECT_EQ(tables.FreqString[3], "");
    EXPECT_TRUE(messages().isEmpty());
}

// Clearing memory 1's frequency clears its offset too, and this stays so after visiting memory 4
// and returning. Apply then stores a blank FreqString but keeps the tone and the tone mode.
TEST_F(AlarmsRemoteTest, EmptyingTheFrequencyBoxEmptiesTheMemory)
{
    load();
    EXPECT_EQ(offsetShown(), "2");
    type(find("OtherFreqStringSet"), "");
    EXPECT_EQ(offsetShown(), "") << "the offset goes with the frequency";
    memory(4);
    memory(1);
    EXPECT_EQ(find("OtherFreqStringSet")->text(), "");
    EXPECT_EQ(offsetShown(), "");
    editor->DoApply();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(tables.FreqString[1], "") << "as the configuration file holds an empty memory";
    EXPECT_TRUE(tables.RemoteMemoryChanged);
    EXPECT_EQ(tables.CTCSS[1], "100") << "the tone is a setting of its own";
    EXPECT_EQ(tables.CTCSSMode[1], "1");

    // Emptied by deleting key by key, and an offset picked again without a
    // frequency: half filled.
    tables.FreqString[3] = "4470001";
    load();
    memory(3);
    QLineEdit* frequency = find("OtherFreqStringSet");
    // Six backspaces from the end remove the six shown digits of "4470001". The offset must clear
    // as the last digit goes. Picking plus again without a frequency leaves the memory half
    // filled, which Apply refuses while keeping the stored value.
    focusIn(frequency);
    frequency->end(false);
    for (int n = 0; n < 6; ++n)
        QTest::keyClick(frequency, Qt::Key_Backspace);
    EXPECT_EQ(offsetShown(), "");
    offset("3")->click();
    editor->DoApply();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Remote base memory 3 is only half filled"));
    EXPECT_EQ(tables.FreqString[3], "4470001");
}

// Each case edits only the tone, the tone mode or the radio mode of the NoneStored memory 2. The
// expected string is tone/tone mode/radio mode. For example, "88//4" is tone 88, with the empty
// tone mode and radio mode 4 left as they were. Decode stores tone mode 2, and AM stores radio
// mode 5.
TEST_F(AlarmsRemoteTest, AnEmptyMemoryTakesAToneAndAModeOfTheirOwn)
{
    struct Case {
        std::function<void()> edit;
        QString stored; // CTCSS / tone mode / radio mode
    } cases[] = {
        {[this] { type(find("OtherCTCSSSet"), "88"); }, "88//4"},
        {[this] { find<QRadioButton>("OtherDecode")->click(); }, "/2/4"},
        {[this] { find<QRadioButton>("AMSet")->click(); }, "//5"},
    };
    for (const Case& c : cases) {
        SetUp();
        dialogs.script.clear();
        load();
        memory(2);
        c.edit();
        editor->DoApply();
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
        EXPECT_EQ(tables.CTCSS[2] + "/" + tables.CTCSSMode[2] + "/" + tables.RadioMode[2], c.stored);
        EXPECT_EQ(tables.FreqString[2], NoneStored) << "the frequency stays as it was";
        EXPECT_TRUE(tables.RemoteMemoryChanged);
    }
}

TEST_F(AlarmsRemoteTest, AHalfFilledMemoryIsRefusedByNameAndNothingIsStored)
{
    const QString half = "Remote base memory 5 is only half filled";
    // An offset without a frequency, or a frequency without an offset, is half filled. A frequency
    // that is not six digits once its point is dropped, or that holds a non-digit, is refused by
    // its text with the point removed. For example, "146.52O" is shown as "14652O".
    struct Case {
        QString frequency;
        const char* offset; // null: none picked
        QString message;    // how it starts
    } cases[] = {
        {"146.520", nullptr, half},
        {"", "2", half},
        {"14652", "3", "Remote base memory 5: \"14652\" is no frequency the Tarvex can take"},
        {"146.52O", "1", "Remote base memory 5: \"14652O\" is no frequency the Tarvex can take"},
        {"14652000", "2", "Remote base memory 5: \"14652000\" is no frequency the Tarvex can take"},
    };
    for (const Case& c : cases) {
        SetUp();
        dialogs.script.clear();
        load();
        // The prefix is edited too, so the refusal can be shown to apply nothing. Memory 1 is
        // shown before Apply so that the test can see Apply switch back to memory 5. The memory
        // stays blank, the prefix keeps A2, and no flag is raised.
        type(find("RemoteBasePrefixSet"), "B3");
        memory(5);
        if (!c.frequency.isEmpty())
            type(find("OtherFreqStringSet"), c.frequency);
        if (c.offset)
            offset(c.offset)->click();
        memory(1);
        editor->DoApply();
        ASSERT_EQ(messages().size(), 1) << c.frequency.toStdString();
        EXPECT_TRUE(messages()[0].startsWith(c.message)) << messages()[0].toStdString();
        EXPECT_EQ(find<QComboBox>("OtherMemoryNum")->currentText(), "5") << "the memory is shown";
        EXPECT_EQ(tables.FreqString[5], "");
        EXPECT_EQ(tables.RemoteBasePrefix, "A2") << "nothing was applied";
        EXPECT_FALSE(anyFlag());
    }
}

// A CTCSS code goes out as digits: Apply refuses a frequency typed for it.
TEST_F(AlarmsRemoteTest, ACtcssCodeIsAWholeNumber)
{
    load();
    type(find("OtherCTCSSSet"), "67.0");
    editor->DoApply();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().contains("CTCSS Code")) << messages().front().toStdString();
    EXPECT_EQ(tables.CTCSS[1], "100");
    // A leading zero is kept, so "08" is stored as typed.
    type(find("OtherCTCSSSet"), "08");
    editor->DoApply();
    EXPECT_EQ(tables.CTCSS[1], "08");
}

TEST_F(AlarmsRemoteTest, AReselectedMemoryShowsItsEdit)
{
    // Memory 1's edits survive showing memory 4, which opens blank, uncoloured and in FM. On
    // return, memory 1's edits are shown again and marked red. USB stores radio mode 2.
    load();
    EXPECT_EQ(find("OtherFreqStringSet")->text(), "146520");
    EXPECT_EQ(offsetShown(), "2");
    EXPECT_EQ(find("OtherCTCSSSet")->text(), "100");
    type(find("OtherFreqStringSet"), "147.000");
    offset("3")->click();
    type(find("OtherCTCSSSet"), "123");
    find<QRadioButton>("USBSet")->click();
    memory(4);
    EXPECT_EQ(find("OtherFreqStringSet")->text(), "");
    EXPECT_EQ(find("OtherCTCSSSet")->text(), "");
    EXPECT_TRUE(find<QRadioButton>("FMSet")->isChecked());
    EXPECT_FALSE(red(find("OtherFreqStringSet")) || red(find<QGroupBox>("OtherOffset")));
    type(find("OtherFreqStringSet"), "448.100");
    offset("1")->click();
    memory(1);
    EXPECT_EQ(find("OtherFreqStringSet")->text(), "147000");
    EXPECT_EQ(offsetShown(), "3");
    EXPECT_EQ(find("OtherCTCSSSet")->text(), "123");
    EXPECT_TRUE(find<QRadioButton>("USBSet")->isChecked());
    for (const char* edited : {"OtherFreqStringSet", "OtherOffset", "OtherCTCSSSet", "RadioModeSet"})
        EXPECT_TRUE(red(find<QWidget>(edited))) << edited;

    editor->DoApply();
    EXPECT_EQ(tables.FreqString[1], "1470003");
    EXPECT_EQ(tables.CTCSS[1], "123");
    EXPECT_EQ(tables.RadioMode[1], "2");
    EXPECT_EQ(tables.FreqString[4], "4481001");

    // Cancel takes back what came after the Apply, on every memory.
    type(find("OtherFreqStringSet"), "145.000");
    memory(4);
    offset("2")->click();
    find<QPushButton>("CancelChanges")->click();
    EXPECT_EQ(offsetShown(), "1");
    memory(1);
    EXPECT_EQ(find("OtherFreqStringSet")->text(), "147000");
    EXPECT_FALSE(red(find("OtherFreqStringSet")) || red(find<QGroupBox>("OtherOffset")));
    // The flag is cleared by hand, so the final Apply shows that Cancel left no pending edit
    // behind to set it again.
    tables.RemoteMemoryChanged = false;
    editor->DoApply();
    EXPECT_FALSE(tables.RemoteMemoryChanged);
}

TEST_F(AlarmsRemoteTest, AnotherRadioThanYaesuHidesTheModelAndStoresModelZero)
{
    // Picking a radio other than Yaesu hides the model list and colours the radio list. Apply then
    // stores Icom as radio code 2 with Yaesu model 0, and it raises only the remote base's flags.
    tables.RadioType = "3";
    tables.YaesuType = "2";
    load();
    auto* model = find<QComboBox>("YaesuType");
    EXPECT_FALSE(model->isHidden());
    EXPECT_EQ(model->currentText(), "FT-817");
    pick("RadioType", "Icom");
    EXPECT_TRUE(model->isHidden());
    EXPECT_EQ(find<QComboBox>("RadioType")->palette().color(QPalette::Text), QColor(Qt::red));
    editor->DoApply();
    EXPECT_EQ(tables.RadioType, "2");
    EXPECT_EQ(tables.YaesuType, "0");
    EXPECT_TRUE(tables.RadioTypeChanged);
    EXPECT_TRUE(tables.RemoteChanged);
    EXPECT_FALSE(tables.AlarmsChanged) << "nor the alarms' section";

    // Yaesu again: the model list comes back with no model shown, for a pick,
    // and Apply refuses a Yaesu without one.
    editor->show();
    QCoreApplication::sendPostedEvents();
    // Posted events are flushed before and after the pick, so layout has settled when the prefix
    // box's position is compared. The model list coming back must not move the rows below it.
    const QPoint prefixAt = find("RemoteBasePrefixSet")->pos();
    pick("RadioType", "Yaesu");
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(model->isHidden());
    // No model is preselected, so Apply refuses Yaesu until one is picked. FT-897 then stores
    // model 5 with radio code 3.
    EXPECT_EQ(ListText(model), "");
    EXPECT_EQ(find("RemoteBasePrefixSet")->pos(), prefixAt) << "the rows below stay where they were";
    dialogs.script.clear();
    editor->DoApply();
    EXPECT_EQ(messages(), QStringList{"Yaesu Type: choose the model of the Yaesu radio. Nothing was applied."});
    EXPECT_EQ(tables.RadioType, "2");
    pick("YaesuType", "FT-897");
    editor->DoApply();
    EXPECT_EQ(tables.RadioType, "3");
    EXPECT_EQ(tables.YaesuType, "5");
}

TEST_F(AlarmsRemoteTest, LoadingOrCancellingANonYaesuRadioKeepsItsStoredModel)
{
    // The stored model 1 of this non-Yaesu radio survives loading, a pick of another radio, and
    // Cancel. Apply writes it back unchanged and raises no flag.
    load(); // Kenwood V7A with model 1, as the sample configuration has it
    EXPECT_TRUE(find<QComboBox>("YaesuType")->isHidden());
    EXPECT_EQ(find<QComboBox>("RadioType")->currentText(), "Kenwood V7A");
    pick("RadioType", "Icom");
    find<QPushButton>("CancelChanges")->click();
    EXPECT_EQ(find<QComboBox>("RadioType")->currentText(), "Kenwood V7A");
    editor->DoApply();
    EXPECT_EQ(tables.YaesuType, "1");
    EXPECT_FALSE(anyFlag());
}

TEST_F(AlarmsRemoteTest, AnEmptyPrefixAndNoPrefixAreZero)
{
    // "0" is the stored form of no prefix, and it shows as an empty box with a "No Prefix"
    // placeholder. Each case first applies "A2", so that the next Apply is a real change. Blanks
    // are trimmed, and an empty box, a blank box or the placeholder text itself each store "0".
    tables.RemoteBasePrefix = "0";
    load();
    auto* prefix = find("RemoteBasePrefixSet");
    EXPECT_EQ(prefix->text(), "");
    EXPECT_EQ(prefix->placeholderText(), "No Prefix");
    editor->DoApply();
    EXPECT_FALSE(anyFlag());

    const std::pair<QString, QString> cases[] = {{"B5", "B5"}, {"", "0"}, {"No Prefix", "0"}, {" C7 ", "C7"}, {"  ", "0"}};
    for (const auto& [typed, stored] : cases) {
        type(prefix, "A2");
        editor->DoApply();
        type(prefix, typed);
        editor->DoApply();
        EXPECT_EQ(tables.RemoteBasePrefix, stored) << typed.toStdString();
    }
    EXPECT_TRUE(tables.RemoteBasePrefixChanged);
}

// A stored one-digit macro shows as its two-digit entry and keeps its form,
// which the Tarvex takes: a file saved unedited is written as it was read.
TEST_F(AlarmsRemoteTest, EachAlarmKeepsItsMacrosAndAOneDigitMacroShowsAsItsEntry)
{
    load();
    EXPECT_EQ(find<QComboBox>("UseLowMacroSet")->currentText(), "01") << "the stored 1";
    EXPECT_EQ(tables.AlarmLowMacroNum[1], "1");
    // Picks made for alarm 3 are kept while alarm 1 is shown, and they are stored in their
    // two-digit form. Alarm 4 picking "01" matches its stored "1", so none of alarm 4's flags are
    // set.
    pick("AlarmNumSet", "3");
    pick("UseLowMacroSet", "05");
    pick("UseHighMacroSet", "90");
    pick("AlarmNumSet", "1");
    EXPECT_EQ(find<QComboBox>("UseLowMacroSet")->currentText(), "01");
    pick("AlarmNumSet", "3");
    EXPECT_EQ(find<QComboBox>("UseLowMacroSet")->currentText(), "05");
    EXPECT_EQ(find<QComboBox>("UseHighMacroSet")->currentText(), "90");
    pick("AlarmNumSet", "4");
    pick("UseLowMacroSet", "01"); // the stored "1" again: no change
    editor->DoApply();
    EXPECT_EQ(tables.AlarmLowMacroNum[3], "05");
    EXPECT_EQ(tables.AlarmHighMacroNum[3], "90");
    EXPECT_EQ(tables.AlarmLowMacroNum[4], "1");
    EXPECT_TRUE(tables.AlarmLowMacroNumChanged[3] && tables.AlarmHighMacroNumChanged[3]);
    EXPECT_FALSE(tables.AlarmLowMacroNumChanged[1] || tables.AlarmLowMacroNumChanged[4]
                 || tables.AlarmHighMacroNumChanged[4]);
    EXPECT_TRUE(tables.AlarmsChanged);
    EXPECT_FALSE(tables.RemoteChanged) << "the remote base's section is not the alarms'";
}

TEST_F(AlarmsRemoteTest, TheButtonsCarryTheirNamesAndCaptionsAndTheModesStandTopToBottom)
{
    // Checks the captions of the offset and tone buttons. It also checks that the five mode
    // buttons share one x position and stand in increasing y order from LSB to AM.
    load();
    editor->show();
    QApplication::processEvents();
    const std::pair<const char*, const char*> buttons[] = {
        {"OtherMinus", " -"}, {"OtherSimplex", "Sim"}, {"OtherPlus", " +"},
        {"OtherNoPL", "Off"}, {"OtherEncode", "En"},   {"OtherDecode", "Dec"},
    };
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(find<QRadioButton>(name)->text(), caption) << name;
    // Starting at -1 lets the first button's y, at least 0, pass.
    int above = -1;
    for (const char* name : {"LSBSet", "USBSet", "CWSet", "FMSet", "AMSet"}) {
        auto* mode = find<QRadioButton>(name);
        EXPECT_GT(mode->y(), above) << name;
        EXPECT_EQ(mode->x(), find<QRadioButton>("LSBSet")->x()) << name;
        above = mode->y();
    }
    EXPECT_EQ(find<QPushButton>("CancelChanges")->text(), "&Cancel Changes");

    // No offset button stands for a last digit that is no offset.
    tables.FreqString[6] = "1465209";
    load();
    memory(6);
    EXPECT_EQ(offsetShown(), "");
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
}

// The alarm number list is drawn as the macro list the user has just picked
// in; selecting another alarm leaves its colour, Cancel makes it black.
TEST_F(AlarmsRemoteTest, AMacroPickDrawsTheAlarmNumberListRedOrBlack)
{
    // Alarm 2's stored "05" lets the test pick it back and see both lists return to black.
    tables.AlarmLowMacroNum[2] = "05";
    load();
    auto* alarms = find<QComboBox>("AlarmNumSet");
    pick(alarms, "2");
    EXPECT_FALSE(red(alarms));
    pick("UseLowMacroSet", "07");
    EXPECT_TRUE(red(alarms));
    EXPECT_TRUE(red(find<QComboBox>("UseLowMacroSet")));
    pick(alarms, "3");
    EXPECT_TRUE(red(alarms)) << "only a macro pick recolours it";
    pick(alarms, "2");
    pick("UseLowMacroSet", "05");
    EXPECT_FALSE(red(alarms)) << "the stored macro again";
    EXPECT_FALSE(red(find<QComboBox>("UseLowMacroSet")));
    pick("UseHighMacroSet", "09");
    EXPECT_TRUE(red(alarms));
    find<QPushButton>("CancelChanges")->click();
    EXPECT_FALSE(red(alarms));
}

// After one memory is edited, the upload sends every memory as four lines. These are the
// frequency, the tone with its tone mode, the radio mode, and a line ending in the memory number.
TEST_F(AlarmsRemoteTest, OneEditedMemorySendsEveryMemoryAndClearsTheFlagAfterTheTenth)
{
    load();
    memory(3);
    type(find("OtherFreqStringSet"), "146.940");
    offset("1")->click();
    type(find("OtherCTCSSSet"), "8");
    find<QRadioButton>("OtherEncode")->click();
    editor->DoApply();
    ASSERT_TRUE(tables.RemoteMemoryChanged);

    RecordingTransport link;
    // The flag as each memory goes out: memories 1 to 9 leave it set.
    std::vector<bool> flagWhileSent;
    // A callback is registered for each memory index, and it records RemoteMemoryChanged as the
    // memories go out. Every recorded value must be true, and the flag may be false only once
    // run() has finished.
    for (int sent = 0; sent < Count::RemoteMemories; ++sent)
        link.after(sent, [this, &flagWhileSent] { flagWhileSent.push_back(tables.RemoteMemoryChanged); });
    ScriptedDialogs upload;
    EXPECT_EQ(ChangesUpload(tables, link, upload).run(), UploadRunner::Result::Completed);

    QStringList expected;
    for (int m = 1; m <= Count::RemoteMemories; ++m)
        expected << "1**A21" + WithoutNoneStored(tables.FreqString[m])
                 << "1**A22" + tables.CTCSS[m] + tables.CTCSSMode[m] << "1**A23" + tables.RadioMode[m]
                 << "1*2086" + QString::number(m);
    EXPECT_EQ(link.lines(), expected);
    EXPECT_EQ(link.lines().mid(8, 4), (QStringList{"1**A211469401", "1**A2281", "1**A234", "1*20863"}));
    ASSERT_EQ(tables.FreqString[2], NoneStored);
    // Memory 2 holds NoneStored, which WithoutNoneStored turns into an empty string. Its first
    // line, index 4, therefore carries no frequency.
    EXPECT_EQ(link.lines()[4], "1**A21") << "an empty memory goes out with no frequency, not as words";
    EXPECT_EQ(flagWhileSent, std::vector<bool>(Count::RemoteMemories, true));
    EXPECT_FALSE(tables.RemoteMemoryChanged) << "one flag for all ten, cleared after memory 10 only";
}

} // namespace
