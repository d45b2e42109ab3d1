/*
 * Tests the settings editor by building small editors from rows, then driving their controls the
 * way a user would and checking the shared tables. Each row pairs a caption, an object name, a
 * unit, a control kind and a field definition with an address: At(i), Single() or
 * ChosenBy(selector). Each editor adds all its rows and then calls loadControls. The fixture's
 * helpers (find, type, pick, red, messages) act on the controls. DoApply then writes the tables,
 * and the tests check the changed flags and DataSaved. SetUp puts known values in the tables
 * before each test, and loop tests call it again between cases.
 */
#include "EditorFixture.h"
#include "editors/NumericOnly.h"
#include "editors/SettingsEditor.h"
#include "store/KeyRegistry.h"
#include "store/TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using S = SettingsTables;

namespace {

// Pairs of shown text and stored code: a stored "1" shows as "Volts", and picking "Amps" stores
// "2".
const std::vector<ListEntry> meterTypes{{"None", "0"}, {"Volts", "1"}, {"Amps", "2"}};
const std::vector<ListEntry> extras{{"Time", "1"}, {"Date", "2"}};

// A small editor made from a table, with one row of each kind.
class ProbeEditor final : public SettingsEditor {
public:
    // Returned by vetoApply. While it is set, DoApply stores nothing and shows its message once.
    std::optional<Refusal> veto;
    // Counts afterApply calls, so a vetoed Apply leaves it unchanged.
    int applied = 0;

    explicit ProbeEditor(AppContext& context) : SettingsEditor(context, {&S::TimersChanged}, nullptr)
    {
        auto* grid = new QGridLayout;
        // Refused outside 1..255 when left, "0" put back, the focus sent back.
        FieldDefinition probe = Field(Bind(&S::HangTime, &S::HangTimeChanged));
        probe.check = Between(1, 255, "The value must be between 1 and 255");
        probe.check->repair = FieldCheck::Repair::Zero;
        probe.check->refocus = true;
        // The reader's rule for the "HangTime" key also applies at Apply time, so "12ab" is
        // refused there even though the range check alone would not catch it.
        probe.reader = &FindStem("HangTime").rule;
        // Messages name the box by this caption plus its index, as in "Hang Time (1): ...".
        probe.caption = "Hang Time";
        // Builds one row per port. At(i) gives object names "Probe(1)", "Probe(2)", and so on,
        // which is how the tests find them.
        for (int i = 1; i <= Count::Ports; ++i)
            addRow(grid, grid->rowCount(), {QString::number(i), "Probe", "s", NumberBox(), probe}, At(i));

        // A coded list on element 1 only, named "MeterType(1)".
        addRow(grid, grid->rowCount(), {"Meter Type", "MeterType", {}, ListOf(meterTypes), Field(Bind(&S::Meter, &S::MeterChanged))}, At(1));
        // Each option is given as text, stored code and button name. The group is "Polarity(2)"
        // and its buttons are "PolarityHi(2)" and "PolarityLo(2)".
        addRow(grid, grid->rowCount(),
               {"Polarity", "Polarity", {}, Options({{"Hi", "1", "PolarityHi"}, {"Lo", "0", "PolarityLo"}}),
                Field(Bind(&S::PLEncodePolarity, &S::PLEncodePolarityChanged))},
               At(2));
        for (int i = 1; i <= Count::Ports; ++i)
            addRow(grid, grid->rowCount(),
                   {"Closure", "Closure", {}, Options({{"COS", "0", "ClosureCOS"}, {"Tone", "1", "ClosureTone"}}),
                    Field(Bind(&S::COSClose, &S::COSCloseChanged))},
                   At(i));
        // The tests expect a stored "0" to show as ticked and a click to store "1".
        addRow(grid, grid->rowCount(),
               {"All Xmt Activity", "Fan", {}, CheckBox("0", "1"), Field(Bind(&S::FanSelect, &S::FanSelectChanged))},
               Single());
        // Makes a check box "ExtrasCheck(1)" together with a list "Extras(1)"; the tests expect
        // both to be marked when the value changes.
        addRow(grid, grid->rowCount(),
               {"Extras", "Extras", {}, CheckedListOf("ExtrasCheck", extras),
                Field(Bind(&S::ID1Extras, &S::ID1ExtrasChanged))},
               At(1));

        // Letters only, checked as typed; a refusal puts back the text before the change.
        FieldDefinition word = Field(Bind(&S::CWID1, &S::CWID1Changed));
        // The lambda returns true for a text to refuse, here any character outside A-Z.
        word.check = Refusing([](const QString& t) { return t.contains(QRegularExpression("[^A-Z]")); },
                              "Letters only");
        // Checked on each change, so a refused key never stays in the box.
        word.check->when = FieldCheck::When::Change;
        word.check->repair = FieldCheck::Repair::Previous;
        addRow(grid, grid->rowCount(), {"Word", "Word", {}, TextBox(), word}, At(1));

        // The reader's rule without a check of the editor's own.
        FieldDefinition delay = Field(Bind(&S::XmtDelay, &S::XmtDelayChanged));
        // This field has no check of its own, only the reader's rule. An Apply of "abc" is refused
        // with the caption "Speech Delay".
        delay.reader = &FindStem("XmtDelay").rule;
        addRow(grid, grid->rowCount(), {"Speech Delay", "Delay", "ms", TextBox(), delay}, Single());

        alarm = addSelector("AlarmNum", Count::MeterAlarms);
        grid->addWidget(selectorList(alarm), grid->rowCount(), 1);
        // Both alarm rows raise MeterAlarmChanged for the element they store.
        addRow(grid, grid->rowCount(),
               {"Trip Value", "SetPoint", {}, TextBox(), Field(Bind(&S::MeterSetPoint, &S::MeterAlarmChanged))},
               ChosenBy(alarm));
        addRow(grid, grid->rowCount(),
               {"Alarm Type", "AlarmType", {}, ListOf(meterTypes), Field(Bind(&S::MeterAlarmType, &S::MeterAlarmChanged))},
               ChosenBy(alarm));

        // Every toll entry in one list with add and delete.
        auto* list = new QListWidget;
        // Named so the list can be found; the tests reach it through toll->widget().
        list->setObjectName("Toll");
        grid->addWidget(list, grid->rowCount(), 0, 1, 3);
        // The editor owns the EntryList; the QListWidget belongs to the editor's widget tree once
        // its layout is set.
        toll = std::make_unique<EntryList>(list);
        // The list stands for every TollRestrict element in order. Deleting or adding entries
        // changes only copies until Apply.
        bindEntries(copies().add(Field(Bind(&S::TollRestrict, &S::TollRestrictChanged))), toll.get());

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        // The Cancel button gets the object name "CancelChanges", which the tests click.
        layout->addLayout(applyButtons(Qt::Horizontal, "CancelChanges", "Cancel Changes"));
        loadControls();
    }

    int alarm = -1;
    std::unique_ptr<EntryList> toll;

protected:
    // A non-empty result stops DoApply before anything is stored.
    std::optional<Refusal> vetoApply() override { return veto; }
    // Runs only after an Apply that was not vetoed; it counts the calls.
    void afterApply(const std::vector<FieldElement>&) override { ++applied; }
};

struct SettingsEditorTest : EditorFixture {
    // Loop tests call this again to reset the tables between cases.
    void SetUp() override
    {
        // "50" lies inside 1..255, so every probe box loads without a refusal.
        tables.HangTime.fill("50");
        tables.Meter.fill("1");
        tables.PLEncodePolarity.fill("0");
        tables.COSClose.fill("0");
        tables.FanSelect = "0";
        tables.ID1Extras.fill("0");
        tables.CWID1.fill("AB");
        tables.XmtDelay = "1000";
        for (int a = 1; a <= Count::MeterAlarms; ++a) {
            // Alarm a gets a set point of a*10, so selecting alarm 5 shows "50".
            tables.MeterSetPoint[a] = QString::number(a * 10);
            tables.MeterAlarmType[a] = "0";
        }
        // Starts true, so a test can see that an Apply which stored something clears it.
        tables.DataSaved = true;
    }
};

TEST_F(SettingsEditorTest, ARefusedBoxGetsTheFocusBackOnlyWhileItsEditorIsShown)
{
    // The editor as a page of a window, as the tab strip shows it.
    QWidget window;
    // The window holds the editor beside a second box, as a page would sit in a window.
    auto* layout = new QVBoxLayout(&window);
    auto* editor = new ProbeEditor(context);
    auto* outside = new QLineEdit;
    layout->addWidget(editor);
    layout->addWidget(outside);
    window.show();
    window.activateWindow();
    // Focus-in and focus-out events only arrive once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* first = find(*editor, "Probe(1)");
    auto* second = find(*editor, "Probe(2)");

    first->setFocus();
    type(first, "0");
    second->setFocus();
    // One message. The Zero repair leaves "0", and the refocus returns the focus to the first box.
    EXPECT_EQ(messages(), QStringList{"The value must be between 1 and 255"});
    EXPECT_EQ(first->text(), "0");
    EXPECT_TRUE(first->hasFocus());

    // The tab strip hides the editor before it applies: no focus goes back.
    type(first, "300");
    // Hiding the editor takes the focus out of the box, so the check runs (second message) but the
    // focus is not sent back.
    editor->hide();
    EXPECT_EQ(messages().size(), 2) << "hiding the editor left the box";
    EXPECT_FALSE(first->hasFocus());
    EXPECT_EQ(first->text(), "0");
    // The box was already checked and repaired on leaving, so Apply shows nothing more and stores
    // the repaired "0".
    editor->DoApply();
    EXPECT_EQ(messages().size(), 2) << "checked once";
    EXPECT_EQ(tables.HangTime[1], "0");
}

TEST_F(SettingsEditorTest, TheProgramsOwnTextRunsTheChangeHandlingOnlyWhenTheTextChanges)
{
    ProbeEditor editor(context);
    auto* box = find(editor, "Probe(1)");
    // setText runs the same change handling as typing. "60" differs from the stored "50", so the
    // box is marked.
    box->setText("60");
    EXPECT_TRUE(red(box));
    // The same text again changes nothing: no handling, so a copy the
    // program changed meanwhile stays as it is.
    tables.HangTime[1] = "60";
    box->setText("60");
    EXPECT_TRUE(red(box)) << "the text did not change, so nothing recoloured it";
    tables.HangTime[1] = "50";
    // "50" differs from "60", so the handling runs. The text now equals the stored "50", so the
    // box is unmarked.
    box->setText("50");
    EXPECT_FALSE(red(box));
    editor.DoApply();
    // The box already shows the stored value, so Apply flags nothing.
    EXPECT_FALSE(tables.HangTimeChanged.any(true));
}

TEST_F(SettingsEditorTest, ACodedListStoresTheCodeOfThePick)
{
    tables.Meter[1] = "1";
    ProbeEditor editor(context);
    auto* list = find<QComboBox>(editor, "MeterType(1)");
    EXPECT_EQ(list->currentText(), "Volts");
    // Picking must not add or keep extra entries in the list.
    EXPECT_EQ(list->count(), 3) << "the list keeps exactly its entries";
    pick(list, "Amps");
    editor.DoApply();
    EXPECT_EQ(tables.Meter[1], "2");
    EXPECT_TRUE(tables.MeterChanged[1]);
}

TEST_F(SettingsEditorTest, AnOptionGroupAndACheckBoxStoreTheirOwnValues)
{
    tables.PLEncodePolarity[2] = "0";
    ProbeEditor editor(context);
    auto* hi = find<QRadioButton>(editor, "PolarityHi(2)");
    auto* lo = find<QRadioButton>(editor, "PolarityLo(2)");
    EXPECT_TRUE(lo->isChecked());
    hi->click();
    auto* fan = find<QCheckBox>(editor, "Fan");
    // Ticked stands for the first value given to CheckBox, which is "0" here; the click stores
    // "1".
    EXPECT_TRUE(fan->isChecked()) << "ticked for the stored 0";
    fan->click();
    editor.DoApply();
    EXPECT_EQ(tables.PLEncodePolarity[2], "1");
    EXPECT_TRUE(tables.PLEncodePolarityChanged[2]);
    EXPECT_EQ(tables.FanSelect, "1");
}

// Each kind of control is drawn red once the user changes it, as far as
// the text that shows the change (an option's, a check box's), black again
// back at the stored value, and after Cancel.
TEST_F(SettingsEditorTest, EveryKindOfControlIsMarkedWhileItDiffersFromTheStoredValue)
{
    // Each case makes a change and then undoes it. drawn lists every control whose text carries
    // the mark: a group box and both of its buttons for options, and both the check box and the
    // list for a checked list.
    const struct {
        const char* kind;
        std::function<void(ProbeEditor&)> change, back;
        QStringList drawn; // the controls whose text shows the mark
    } cases[] = {
        {"text box", [](ProbeEditor& e) { type(find(e, "Probe(1)"), "60"); },
         [](ProbeEditor& e) { type(find(e, "Probe(1)"), "50"); }, {"Probe(1)"}},
        {"list", [](ProbeEditor& e) { pick(find<QComboBox>(e, "MeterType(1)"), "Amps"); },
         [](ProbeEditor& e) { pick(find<QComboBox>(e, "MeterType(1)"), "Volts"); }, {"MeterType(1)"}},
        {"options", [](ProbeEditor& e) { find<QRadioButton>(e, "PolarityHi(2)")->click(); },
         [](ProbeEditor& e) { find<QRadioButton>(e, "PolarityLo(2)")->click(); },
         {"Polarity(2)", "PolarityHi(2)", "PolarityLo(2)"}},
        {"check box", [](ProbeEditor& e) { find<QCheckBox>(e, "Fan")->click(); },
         [](ProbeEditor& e) { find<QCheckBox>(e, "Fan")->click(); }, {"Fan"}},
        {"check box with a list", [](ProbeEditor& e) { find<QCheckBox>(e, "ExtrasCheck(1)")->click(); },
         [](ProbeEditor& e) { find<QCheckBox>(e, "ExtrasCheck(1)")->click(); }, {"ExtrasCheck(1)", "Extras(1)"}},
    };
    // Each case gets a fresh editor. Every case ends with Cancel and then Apply, so the tables are
    // unchanged for the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ProbeEditor editor(context);
        const auto drawnRed = [&] {
            QStringList reds;
            for (const QString& name : c.drawn)
                if (red(find<QWidget>(editor, name)))
                    reds << name;
            return reds;
        };
        EXPECT_EQ(drawnRed(), QStringList());
        c.change(editor);
        EXPECT_EQ(drawnRed(), c.drawn);
        c.back(editor);
        EXPECT_EQ(drawnRed(), QStringList());
        c.change(editor);
        find<QPushButton>(editor, "CancelChanges")->click();
        EXPECT_EQ(drawnRed(), QStringList());
        editor.DoApply();
        EXPECT_TRUE(tables.DataSaved);
    }
}

// A control given a value none of its entries has keeps it as stored, shows
// it for what it is, and marks nothing: Apply and Cancel keep it. The user's
// pick in that control replaces it, and Cancel brings it back. A number in
// another form of a value it shows ("01" for "1") is that value: unmarked, and
// in the tables in the control's form, quietly.
TEST_F(SettingsEditorTest, AControlKeepsAValueItHasNoEntryForUntilTheUserPicks)
{
    // Each helper returns a reader of what a control shows, so that one table can cover all the
    // kinds of control.
    const auto list = [](const char* name) {
        return [name](const ProbeEditor& e) { return ListText(find<QComboBox>(e, name)); };
    };
    const auto checked = [](const char* name) {
        return [name](const ProbeEditor& e) {
            // Indexed by the Qt::CheckState value: 0 unchecked, 1 partial, 2 checked.
            static const char* states[] = {"unticked", "partly ticked", "ticked"};
            return QString(states[find<QCheckBox>(e, name)->checkState()]);
        };
    };
    const auto option = [](const char* group) {
        return [group](const ProbeEditor& e) {
            // Gives an empty text when no button is checked, or when the checked button is hidden
            // inside the group.
            const auto* button = find<QGroupBox>(e, group)->findChild<QButtonGroup*>()->checkedButton();
            return button && button->isVisibleTo(find<QGroupBox>(e, group)) ? button->text() : QString();
        };
    };
    const auto click = [](const char* name) {
        return [name](ProbeEditor& e) { find<QAbstractButton>(e, name)->click(); };
    };
    const auto choose = [](const char* name, const char* entry) {
        return [name, entry](ProbeEditor& e) { pick(find<QComboBox>(e, name), entry); };
    };
    // stored goes into the tables before the editor is built; showing is what the control must
    // show for it.
    const struct {
        Setting setting;
        int index;
        QString stored;
        std::function<QString(const ProbeEditor&)> shown;
        const char* drawn;
        QString showing;
        std::function<void(ProbeEditor&)> pick; // null: the value is one of the control's
        QString picked;                          // what the pick stores
    } cases[] = {
        {&S::FanSelect, 1, "5", checked("Fan"), "Fan", "partly ticked", click("Fan"), "0"},
        {&S::FanSelect, 1, "", checked("Fan"), "Fan", "partly ticked", click("Fan"), "0"},
        {&S::FanSelect, 1, "00", checked("Fan"), "Fan", "ticked", nullptr, {}},
        {&S::Meter, 1, "9", list("MeterType(1)"), "MeterType(1)", "9 (as stored)", choose("MeterType(1)", "Amps"), "2"},
        {&S::Meter, 1, "x", list("MeterType(1)"), "MeterType(1)", "x (as stored)", choose("MeterType(1)", "None"), "0"},
        {&S::Meter, 1, "02", list("MeterType(1)"), "MeterType(1)", "Amps", nullptr, {}},
        {&S::PLEncodePolarity, 2, "7", option("Polarity(2)"), "Polarity(2)", "7 (as stored)", click("PolarityLo(2)"), "0"},
        {&S::PLEncodePolarity, 2, "", option("Polarity(2)"), "Polarity(2)", "", nullptr, {}},
        {&S::COSClose, 2, "7", option("Closure(2)"), "Closure(2)", "7 (as stored)", click("ClosureTone(2)"), "1"},
        {&S::COSClose, 2, "01", option("Closure(2)"), "Closure(2)", "Tone", nullptr, {}},
        {&S::ID1Extras, 1, "7", checked("ExtrasCheck(1)"), "ExtrasCheck(1)", "partly ticked", click("ExtrasCheck(1)"), "1"},
        {&S::ID1Extras, 1, "7", list("Extras(1)"), "Extras(1)", "7 (as stored)", choose("Extras(1)", "Date"), "2"},
        {&S::ID1Extras, 1, "002", list("Extras(1)"), "Extras(1)", "Date", nullptr, {}},
        {&S::XmtDelay, 1, "12abc", [](const ProbeEditor& e) { return find(e, "Delay")->text(); }, "Delay",
         "12abc", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " " + c.drawn);
        SetUp();
        // Written before the editor is built, so loadControls reads it.
        c.setting.at(tables, c.index) = c.stored;
        ProbeEditor editor(context);
        // Read after loading, since loading can rewrite a value in another form (the table then
        // holds "2" for "02").
        const QString loaded = c.setting.at(tables, c.index); // "02" goes in as "2"
        // Two rounds of Cancel and Apply must leave the value shown, unmarked and stored
        // unchanged.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(c.shown(editor), c.showing);
            EXPECT_FALSE(red(find<QWidget>(editor, c.drawn)));
            find<QPushButton>(editor, "CancelChanges")->click();
            editor.DoApply();
        }
        EXPECT_EQ(c.setting.at(tables, c.index), loaded);
        EXPECT_TRUE(tables.DataSaved) << "nothing was edited";
        if (!c.pick)
            continue;
        // The user's pick replaces it; Cancel brings the stored value back.
        c.pick(editor);
        // After the pick, the control shows something else and is marked.
        EXPECT_TRUE(red(find<QWidget>(editor, c.drawn)));
        EXPECT_NE(c.shown(editor), c.showing);
        // Cancel brings back the value that had no entry.
        find<QPushButton>(editor, "CancelChanges")->click();
        EXPECT_EQ(c.shown(editor), c.showing);
        EXPECT_FALSE(red(find<QWidget>(editor, c.drawn)));
        c.pick(editor);
        // A second pick, then Apply, stores the pick's own code and clears DataSaved.
        editor.DoApply();
        EXPECT_EQ(c.setting.at(tables, c.index), c.picked);
        EXPECT_FALSE(tables.DataSaved);
    }
}

TEST_F(SettingsEditorTest, ASelectorShowsTheWorkingValueOfTheChosenElement)
{
    ProbeEditor editor(context);
    auto* setPoint = find(editor, "SetPoint");
    auto* selector = find<QComboBox>(editor, "AlarmNum");
    // Alarm 1 is chosen first, and its set point is 10.
    EXPECT_EQ(setPoint->text(), "10");
    type(setPoint, "12");
    pick(find<QComboBox>(editor, "AlarmType"), "Volts");
    // Switching to alarm 5 keeps the edits made for alarm 1 as working copies. The rows show alarm
    // 5's stored "50" and its type "None" (code "0").
    pick(selector, "5");
    EXPECT_EQ(setPoint->text(), "50");
    EXPECT_FALSE(red(setPoint));
    EXPECT_EQ(find<QComboBox>(editor, "AlarmType")->currentText(), "None");
    type(setPoint, "55");
    pick(selector, "1");
    // Switching back shows the kept edit "12", still marked, and "Volts".
    EXPECT_EQ(setPoint->text(), "12") << "the edit, not the stored value";
    EXPECT_TRUE(red(setPoint));
    EXPECT_EQ(find<QComboBox>(editor, "AlarmType")->currentText(), "Volts");

    // One Apply stores the working copies of both alarms. Alarm 2 was never edited and stays
    // unflagged.
    editor.DoApply();
    EXPECT_EQ(tables.MeterSetPoint[1], "12");
    EXPECT_EQ(tables.MeterSetPoint[5], "55");
    EXPECT_EQ(tables.MeterAlarmType[1], "1");
    EXPECT_TRUE(tables.MeterAlarmChanged[1]);
    EXPECT_TRUE(tables.MeterAlarmChanged[5]);
    EXPECT_FALSE(tables.MeterAlarmChanged[2]);
}

// "ABC" is typed, then "1" makes "ABC1", which is refused. Stored puts back the table's "AB", Zero
// "0", Empty "", and Previous "ABC". Own calls mend("ABC1", "ABC"), which gives "ABCI after 3".
TEST_F(SettingsEditorTest, EachRepairOfACheck)
{
    struct Case {
        FieldCheck::Repair repair;
        QString expected;
    } cases[] = {
        {FieldCheck::Repair::Stored, "AB"},
        {FieldCheck::Repair::Zero, "0"},
        {FieldCheck::Repair::Empty, ""},
        {FieldCheck::Repair::Previous, "ABC"},
        {FieldCheck::Repair::Own, "ABCI after 3"}, // made of the refused text and the one before
    };
    for (const Case& c : cases) {
        // The check of "Word" with each repair in turn.
        class Editor final : public SettingsEditor {
        public:
            // A local editor with one text box; the repair under test comes in through the
            // constructor.
            Editor(AppContext& context, FieldCheck::Repair repair) : SettingsEditor(context, {&S::IDChanged}, nullptr)
            {
                FieldDefinition word = Field(Bind(&S::CWID1, &S::CWID1Changed));
                word.check = Refusing([](const QString& t) { return t.contains('1'); }, "No ones");
                word.check->when = FieldCheck::When::Change;
                word.check->repair = repair;
                // mend is used only by the Own repair. It receives the refused text and the text
                // before it.
                word.check->mend = [](const QString& refused, const QString& before) {
                    return QString(refused).replace('1', 'I') + " after " + QString::number(before.size());
                };
                auto* grid = new QGridLayout(this);
                addRow(grid, 0, {"Word", "Word", {}, TextBox(), word}, At(1));
                loadControls();
            }
        } editor(context, c.repair);
        // Clears the recorded dialogs, so each case sees only its own message.
        dialogs.script.clear();
        auto* word = find(editor, "Word(1)");
        type(word, "ABC");
        QTest::keyClicks(word, "1");
        EXPECT_EQ(messages(), QStringList{"No ones"});
        EXPECT_EQ(word->text(), c.expected) << static_cast<int>(c.repair);
        editor.DoApply();
        EXPECT_EQ(tables.CWID1[1], c.expected);
        // Resets the table for the next case; each editor is destroyed at the end of its
        // iteration.
        tables.CWID1[1] = "AB";
    }
}

TEST_F(SettingsEditorTest, NothingIsRefusedWhileTheEditorFillsItsOwnControls)
{
    // "A1" fails the letters-only check and "300" is out of range, yet loading must show both
    // without a message.
    tables.CWID1[1] = "A1"; // the check refuses it as typed
    tables.HangTime[1] = "300";
    ProbeEditor editor(context);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(find(editor, "Word(1)")->text(), "A1");
    type(find(editor, "Word(1)"), "B");
    // Cancel refills the controls too, and must not check what it puts back.
    find<QPushButton>(editor, "CancelChanges")->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(find(editor, "Word(1)")->text(), "A1");
}

TEST_F(SettingsEditorTest, AVetoedApplyStoresNothingAndSaysWhyOnce)
{
    ProbeEditor editor(context);
    // The veto makes Apply show this message once and stop before storing "70".
    editor.veto = SettingsEditor::Refusal{"Memory 3 is half filled"};
    type(find(editor, "Probe(2)"), "70");
    editor.DoApply();
    EXPECT_EQ(messages(), QStringList{"Memory 3 is half filled"});
    EXPECT_EQ(tables.HangTime[2], "50");
    EXPECT_FALSE(tables.HangTimeChanged.any(true));
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_EQ(editor.applied, 0);

    // The edit is still in the box, so the next Apply stores it and afterApply runs.
    editor.veto.reset();
    editor.DoApply();
    EXPECT_EQ(tables.HangTime[2], "70");
    EXPECT_EQ(editor.applied, 1);
}

// A box Apply refuses is named and keeps its text, and so does the good edit
// beside it, which is not stored either. The box's own check speaks only for
// a text it refuses itself: "12ab" is in the range, so its message would be
// wrong; the reader's refusal names the box.
TEST_F(SettingsEditorTest, ACopyApplyCannotStoreIsNamedAndKeptAndNothingIsStored)
{
    struct Case {
        const char* name;
        const char* box;
        // Set with setText, because the keys would be stopped by the digit filter.
        const char* text; // put in past the digit filter
        QString message;  // the whole message, or how it begins
        const char* left; // the box's text after Apply
    };
    // A reader refusal gives "caption: "text" cannot be stored". A range refusal gives the check's
    // message plus "Nothing was applied.". An empty box reads as 0 and so fails the range.
    const Case cases[] = {
        {"no check of its own", "Delay", "abc", "Speech Delay: \"abc\" cannot be stored", "abc"},
        {"in range, but not digits", "Probe(1)", "12ab", "Hang Time (1): \"12ab\" cannot be stored", "12ab"},
        {"out of range", "Probe(1)", "300", "Hang Time (1): The value must be between 1 and 255. Nothing was applied.",
         "300"},
        {"emptied, which reads 0", "Probe(3)", "", "Hang Time (3): The value must be between 1 and 255. Nothing was applied.",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        dialogs.script.clear();
        ProbeEditor editor(context);
        find(editor, c.box)->setText(c.text);
        // A valid edit beside the refused one; it must be neither stored nor lost.
        type(find(editor, "Probe(2)"), "70");
        editor.DoApply();
        // Exactly one message, even though the box's own check and the reader both see the text.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(c.message)) << messages()[0].toStdString();
        EXPECT_EQ(find(editor, c.box)->text(), c.left);
        EXPECT_EQ(find(editor, "Probe(2)")->text(), "70");
        // Nothing is stored when any box is refused, not even the valid "70".
        EXPECT_EQ(tables.HangTime[2], "50");
        EXPECT_EQ(tables.XmtDelay, "1000");
        EXPECT_FALSE(tables.HangTimeChanged.any(true));
        EXPECT_TRUE(tables.DataSaved);
    }
}

TEST_F(SettingsEditorTest, AnOutsideWriteReachesAnUneditedCopyAndNotAnEditedOne)
{
    ProbeEditor editor(context);
    type(find(editor, "Probe(1)"), "70");
    // Another editor stores both elements.
    WriteSetting(tables, notices, ElementOf(&S::HangTime, 1), "90");
    WriteSetting(tables, notices, ElementOf(&S::HangTime, 2), "80");
    EXPECT_EQ(find(editor, "Probe(1)")->text(), "70");
    EXPECT_TRUE(red(find(editor, "Probe(1)")));
    // Element 2 had no edit, so it takes "80" and stays unmarked.
    EXPECT_EQ(find(editor, "Probe(2)")->text(), "80");
    EXPECT_FALSE(red(find(editor, "Probe(2)")));

    // Shown through a selector too, once chosen.
    WriteSetting(tables, notices, ElementOf(&S::MeterSetPoint, 4), "44");
    // An element behind a selector picks up the write once it is chosen.
    pick(find<QComboBox>(editor, "AlarmNum"), "4");
    EXPECT_EQ(find(editor, "SetPoint")->text(), "44");

    editor.DoApply();
    EXPECT_EQ(tables.HangTime[1], "70");
    // Probe(2) shows the newly stored "80", so Apply neither writes it back nor flags it.
    EXPECT_EQ(tables.HangTime[2], "80") << "the stale copy wrote nothing back";
    EXPECT_FALSE(tables.HangTimeChanged[2]);
    EXPECT_FALSE(tables.MeterAlarmChanged[4]);
}

TEST_F(SettingsEditorTest, AnApplyThatChangedNothingLeavesTheFileSaved)
{
    ProbeEditor editor(context);
    // A flag left by an earlier Apply does not count as a change in this one.
    tables.HangTimeChanged[1] = true; // pending from an earlier Apply
    editor.DoApply();
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_FALSE(tables.TimersChanged);
}

TEST_F(SettingsEditorTest, AListWithAddAndDeleteChangesOnlyItsCopiesUntilApply)
{
    tables.TollRestrict[1] = "1900";
    tables.TollRestrict[2] = "1976";
    tables.TollRestrict[3] = "011";
    ProbeEditor editor(context);
    QListWidget* list = editor.toll->widget();
    ASSERT_EQ(list->count(), 3);
    // Deletes "1900" and adds "1800" at the end. Apply packs the entries into elements 1..3 as
    // "1976", "011", "1800".
    list->setCurrentRow(0);
    EXPECT_TRUE(editor.toll->removeSelected());
    editor.toll->add("1800");
    EXPECT_EQ(tables.TollRestrict[1], "1900") << "nothing is stored before Apply";

    editor.DoApply();
    EXPECT_EQ(tables.TollRestrict[1], "1976");
    EXPECT_EQ(tables.TollRestrict[2], "011");
    EXPECT_EQ(tables.TollRestrict[3], "1800");
    EXPECT_TRUE(tables.TollRestrictChanged[1]);
    // Element 4 was empty before and after, so it is not flagged.
    EXPECT_FALSE(tables.TollRestrictChanged[4]);

    list->setCurrentRow(2);
    // Deletes "1800", which was row 2.
    editor.toll->removeSelected();
    // Clears the flags so only this Apply's changes show.
    tables.TollRestrictChanged.fill(false);
    editor.DoApply();
    // Element 3 is emptied and flagged; element 1 kept its value and stays unflagged.
    EXPECT_EQ(tables.TollRestrict[3], "") << "the entry after the last is emptied";
    EXPECT_TRUE(tables.TollRestrictChanged[3]);
    EXPECT_FALSE(tables.TollRestrictChanged[1]);
}

TEST_F(SettingsEditorTest, AnArrayUnderOneGroupFlagRaisesThatFlagForEachOfItsElements)
{
    tables.P2MessageNum.fill("1");
    // Port 2's three tail message macros, all under port 2's flag.
    class Editor final : public SettingsEditor {
    public:
        explicit Editor(AppContext& context) : SettingsEditor(context, {&S::PortSwitchesChanged}, nullptr)
        {
            auto* grid = new QGridLayout(this);
            // Bind's third argument puts every P2MessageNum element under MessageNumChanged[2].
            const FormRow row{"Macro", "Macro", {}, ListOf(NumberEntries(1, Count::Macros)),
                              Field(Bind(&S::P2MessageNum, &S::MessageNumChanged, 2))};
            // The same row is used at three addresses, giving "Macro(1)" to "Macro(3)".
            for (int k = 1; k <= 3; ++k)
                addRow(grid, k, row, At(k));
            loadControls();
        }
    } editor(context);
    pick(find<QComboBox>(editor, "Macro(3)"), "45");
    editor.DoApply();
    EXPECT_EQ(tables.P2MessageNum[3], "45");
    EXPECT_EQ(tables.P2MessageNum[2], "1");
    EXPECT_TRUE(tables.MessageNumChanged[2]);
    // Only flag 2 is raised, even though element 3 changed.
    EXPECT_FALSE(tables.MessageNumChanged[1] || tables.MessageNumChanged[3]);
    EXPECT_TRUE(tables.PortSwitchesChanged);
}

TEST_F(SettingsEditorTest, OptionButtonsStandSideBySideOrOneUnderTheOther)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        class Editor final : public SettingsEditor {
        public:
            Editor(AppContext& context, Qt::Orientation orientation)
                : SettingsEditor(context, {&S::PortSwitchesChanged}, nullptr)
            {
                auto* grid = new QGridLayout(this);
                addRow(grid, 0,
                       {"Polarity", "Polarity", {}, Options({{"Lo", "0", "PolarityLo"}, {"Hi", "1", "PolarityHi"}}, orientation),
                        Field(Bind(&S::PLEncodePolarity, &S::PLEncodePolarityChanged))},
                       At(1));
                loadControls();
            }
        } editor(context, orientation);
        // Showing the editor and processing events lets the layout place the buttons before their
        // positions are read.
        editor.show();
        QApplication::processEvents();
        const auto* lo = find<QRadioButton>(editor, "PolarityLo(1)");
        auto* hi = find<QRadioButton>(editor, "PolarityHi(1)");
        if (orientation == Qt::Horizontal) {
            EXPECT_GT(hi->x(), lo->x());
            EXPECT_EQ(hi->y(), lo->y());
        } else {
            EXPECT_GT(hi->y(), lo->y());
            EXPECT_EQ(hi->x(), lo->x());
        }
        EXPECT_TRUE(lo->isChecked());
        hi->click();
        editor.DoApply();
        EXPECT_EQ(tables.PLEncodePolarity[1], "1");
        // Resets element 1 so the next orientation starts from "0" again.
        tables.PLEncodePolarity[1] = "0";
    }
}

// A box whose empty text stands for a marker, with a check of several parts.
class MarkerEditor final : public SettingsEditor {
public:
    explicit MarkerEditor(AppContext& context) : SettingsEditor(context, {&S::DTMFChanged}, nullptr)
    {
        FieldDefinition memory = Field(Bind(&S::DTMFMemory, &S::DTMFMemoryChanged), Intake::Upper, LoadForm::Trimmed);
        // The marker itself is allowed whatever its length; any other text longer than three
        // characters is refused.
        FieldCheck tooLong = Refusing([](const QString& t) { return t != NoneStored && t.size() > 3; }, "Three at most");
        FieldCheck letter = Refusing([](const QString& t) { return t.contains('x'); }, "No x");
        letter.title.clear();
        letter.icon = Dialogs::Icon::None;
        // The parts are tried in order, and the first one that refuses supplies the message, title
        // and icon.
        memory.check = FirstOf({tooLong, letter});
        memory.check->when = FieldCheck::When::Change;
        memory.check->repair = FieldCheck::Repair::Previous;
        auto* grid = new QGridLayout(this);
        for (int i = 1; i <= 2; ++i)
            addRow(grid, i, {QString::number(i), "Memory", {}, TextBoxEmptyAs(NoneStored, "(-)"), memory}, At(i));
        loadControls();
    }
};

TEST_F(SettingsEditorTest, AnEmptyBoxStandsForItsMarkerAndShowsTheHint)
{
    tables.DTMFMemory[1] = NoneStored;
    tables.DTMFMemory[2] = "1 2";
    MarkerEditor editor(context);
    auto* empty = find<QLineEdit>(editor, "Memory(1)");
    auto* full = find<QLineEdit>(editor, "Memory(2)");
    EXPECT_EQ(empty->text(), "");
    EXPECT_EQ(empty->placeholderText(), "(-)");
    EXPECT_FALSE(red(empty));

    // Typed and emptied again: the marker, not an empty text, and no change.
    type(empty, "a");
    EXPECT_TRUE(red(empty));
    type(empty, "");
    EXPECT_FALSE(red(empty));
    // The hint typed in stands for the marker too.
    type(empty, "(-)");
    EXPECT_FALSE(red(empty));
    // A filled memory emptied stores the marker.
    type(full, "");
    // An emptied box has no text to colour, so its placeholder shows the mark.
    EXPECT_TRUE(full->palette().color(QPalette::PlaceholderText) == QColor(Qt::red)) << "the hint shows the change";
    editor.DoApply();
    EXPECT_EQ(tables.DTMFMemory[1], NoneStored);
    EXPECT_FALSE(tables.DTMFMemoryChanged[1]);
    EXPECT_EQ(tables.DTMFMemory[2], NoneStored);
    EXPECT_TRUE(tables.DTMFMemoryChanged[2]);
}

TEST_F(SettingsEditorTest, ACheckOfSeveralPartsSpeaksWithThePartThatRefuses)
{
    tables.DTMFMemory.fill(NoneStored);
    MarkerEditor editor(context);
    auto* box = find<QLineEdit>(editor, "Memory(1)");
    // "ab" is accepted. "x" is refused by the letter part and "ab" put back. "c" gives "abc". "d"
    // makes "abcd", which the length part refuses, so "abc" is put back. That makes two messages.
    type(box, "ab");
    QTest::keyClicks(box, "x");
    QTest::keyClicks(box, "cd");
    const auto shown = dialogs.script.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "No x");
    EXPECT_EQ(shown[0].title, "Tarvex Programmer") << "no title of its own";
    EXPECT_EQ(shown[0].icon, Dialogs::Icon::None);
    EXPECT_EQ(shown[1].text, "Three at most");
    EXPECT_EQ(shown[1].title, "Try Again!");
    EXPECT_EQ(shown[1].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(box->text(), "abc") << "each refusal put back the text before it";
    editor.DoApply();
    EXPECT_EQ(tables.DTMFMemory[1], "ABC");

    // The marker the refusal puts back shows as the empty box again.
    type(box, "");
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->text(), "");
    editor.DoApply();
    EXPECT_EQ(tables.DTMFMemory[1], NoneStored);
}

// Boxes whose rows have no caption, each with the reader's rule: one in a
// frame, one of an array in a frame, one in a frame beside another
// setting's check box, one in no frame at all.
class UncaptionedProbe final : public SettingsEditor {
public:
    explicit UncaptionedProbe(AppContext& context) : SettingsEditor(context, {&S::TimersChanged}, nullptr)
    {
        // Builds a field that carries the reader's rule for the given key, so Apply refuses "abc".
        const auto read = [](SettingBinding setting, const char* key) {
            FieldDefinition f = Field(setting);
            f.reader = &FindStem(key).rule;
            return f;
        };
        auto* fan = new QGroupBox("Fan Timer");
        addRow(new QGridLayout(fan), 0,
               {{}, "FanBox", {}, TextBox(), read(Bind(&S::FanTime, &S::FanTimeChanged), "FanTime")}, Single());
        auto* hang = new QGroupBox("Hang Times");
        auto* hangGrid = new QGridLayout(hang);
        for (int p = 1; p <= Count::Ports; ++p)
            addRow(hangGrid, p,
                   {{}, "HangBox", {}, TextBox(), read(Bind(&S::HangTime, &S::HangTimeChanged), "HangTime")}, At(p));
        auto* link = new QGroupBox("Timeout Timer Control");
        auto* linkGrid = new QGridLayout(link);
        addRow(linkGrid, 0,
               {{}, "TimeOutBox", {}, TextBox(), read(Bind(&S::TimeOut, &S::TimeOutChanged), "TimeOut")}, At(1));
        // This frame also holds another setting's check box. Its title therefore cannot name the
        // timeout box, and the box is named by its object name.
        addRow(linkGrid, 1,
               {"Enable Linking Control", "LinkBox", {}, CheckBox(),
                Field(Bind(&S::TimeoutLink, &S::TimeoutLinkChanged))},
               Single());
        // Not in any frame; named by its control.
        auto* loose = new QGridLayout;
        addRow(loose, 0, {{}, "DelayBox", {}, TextBox(), read(Bind(&S::XmtDelay, &S::XmtDelayChanged), "XmtDelay")},
               Single());
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(fan);
        layout->addWidget(hang);
        layout->addWidget(link);
        layout->addLayout(loose);
        loadControls();
    }
};

// A message about a box never begins with an empty name: a box without a
// caption is named by its frame, else (no frame, or one that holds another
// setting's control as well) by its control.
TEST_F(SettingsEditorTest, ABoxWithoutACaptionIsNamedByItsFrameOrItsControl)
{
    struct Case {
        const char* box;
        QString named;
    };
    // Expected opening of each message: the frame title, with the index for an array element, or
    // the control's object name.
    const Case cases[] = {{"FanBox", "Fan Timer: "}, {"HangBox(2)", "Hang Times (2): "},
                           {"TimeOutBox(1)", "TimeOutBox(1): "}, {"DelayBox", "DelayBox: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.script.clear();
        UncaptionedProbe editor(context);
        type(find(editor, c.box), "abc");
        editor.DoApply();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(c.named + "\"abc\" cannot be stored")) << messages()[0].toStdString();
    }
}

// A list with add and delete over the five alarm inputs, a prefix whose "0"
// is shown as "NONE", and an Apply that lets events through on its way.
class ListProbe final : public SettingsEditor {
public:
    // Called from afterApply, so a test can act while an Apply is still running.
    std::function<void()> duringApply;
    int applied = 0;

    explicit ListProbe(AppContext& context) : SettingsEditor(context, {&S::PortSwitchesChanged}, nullptr)
    {
        auto* grid = new QGridLayout(this);
        // The QListWidget has the editor as its parent; the EntryList wrapping it is owned through
        // the unique_ptr.
        list = std::make_unique<EntryList>(new QListWidget(this));
        grid->addWidget(list->widget(), 0, 0);
        FieldDefinition alarms = Field(Bind(&S::Alarm, &S::AlarmChanged));
        alarms.caption = "Alarms";
        bindEntries(copies().add(alarms), list.get());
        addRow(grid, 1,
               {"Pre Access", "PreAccessSet", {}, TextBoxNamingEmpty("0", "NONE"),
                Field(Bind(&S::PreAccessPrefix, &S::PreAccessPrefixChanged), Intake::Code)},
               Single());
        loadControls();
    }
    std::unique_ptr<EntryList> list;

protected:
    void afterApply(const std::vector<FieldElement>&) override
    {
        ++applied;
        if (duringApply)
            duringApply();
    }
};

TEST_F(SettingsEditorTest, AListWithAddAndDeleteStandsForEveryElementInOrder)
{
    tables.Alarm[1] = "11";
    tables.Alarm[2] = "";
    tables.Alarm[3] = "33";
    tables.Alarm[4] = "44";
    tables.Alarm[5] = "";
    tables.AlarmChanged.fill(false);
    ListProbe editor(context);
    QListWidget* shown = editor.list->widget();
    // The two empty elements give no entries, leaving "11", "33", "44".
    ASSERT_EQ(shown->count(), 3) << "empty elements are no entries";
    EXPECT_EQ(shown->item(1)->text(), "33");

    // Untouched, the gap stays where it is: nothing differs.
    editor.DoApply();
    EXPECT_FALSE(tables.AlarmChanged.any(true));
    EXPECT_TRUE(tables.DataSaved);

    shown->setCurrentRow(0);
    ASSERT_TRUE(editor.list->removeSelected());
    // With no current row there is no selection, so removeSelected returns false.
    shown->setCurrentRow(-1);
    EXPECT_FALSE(editor.list->removeSelected()) << "nothing selected";
    // NoUpdate makes row 0 current without selecting it, and removeSelected still refuses.
    shown->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(editor.list->removeSelected()) << "a current entry that is not selected";
    EXPECT_EQ(tables.Alarm[1], "11") << "nothing stored before Apply";
    editor.DoApply();
    // Removing "11" moves "33" and "44" up to elements 1 and 2, and elements 3..5 are emptied.
    // Element 5 was already empty, so it is the only one left unflagged.
    EXPECT_EQ((QStringList{tables.Alarm[1], tables.Alarm[2], tables.Alarm[3], tables.Alarm[4], tables.Alarm[5]}),
              (QStringList{"33", "44", "", "", ""}));
    EXPECT_EQ((std::vector<bool>{tables.AlarmChanged[1], tables.AlarmChanged[2], tables.AlarmChanged[3],
                                 tables.AlarmChanged[4], tables.AlarmChanged[5]}),
              (std::vector<bool>{true, true, true, true, false}))
        << "the entries moved up and the elements left behind were emptied; one that was empty stays unflagged";

    // Three adds fill all five elements. The list is then full and a sixth add is refused.
    for (const char* entry : {"a", "b", "c"})
        EXPECT_TRUE(editor.list->add(entry));
    EXPECT_TRUE(editor.list->full());
    EXPECT_FALSE(editor.list->add("d")) << "no element left to hold it";
    EXPECT_EQ(shown->count(), 5);
    editor.DoApply();
    EXPECT_EQ(tables.Alarm[5], "c");
}

TEST_F(SettingsEditorTest, ABoxWhoseZeroMeansNoneShowsAndTakesNone)
{
    tables.PreAccessPrefix = "0";
    ListProbe editor(context);
    auto* box = find(editor, "PreAccessSet");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "NONE");
    EXPECT_FALSE(red(box));
    type(box, "12");
    editor.DoApply();
    EXPECT_EQ(tables.PreAccessPrefix, "12");
    type(box, "");
    // Empty differs from the stored "12", so the box is marked.
    EXPECT_TRUE(red(box));
    editor.DoApply();
    EXPECT_EQ(tables.PreAccessPrefix, "0") << "an empty box is none";
    // Each form is tried after "12" has been stored, so storing "0" proves it was read as none.
    for (const char* none : {"none", " NONE "}) {
        type(box, "12");
        type(box, none);
        editor.DoApply();
        EXPECT_EQ(tables.PreAccessPrefix, "0") << none;
    }
    // "NONE1" is not the name itself, so it is stored as typed.
    type(box, "NONE1");
    editor.DoApply();
    EXPECT_EQ(tables.PreAccessPrefix, "NONE1") << "only the name itself stands for none";
}

TEST_F(SettingsEditorTest, AnApplyAskedForWhileOneIsUnderWayDoesNothing)
{
    tables.PreAccessPrefix = "0";
    ListProbe editor(context);
    int inner = -1;
    // The handler clears itself so it runs once. It edits the box, records the Apply count, then
    // asks for a nested Apply.
    editor.duringApply = [&] {
        editor.duringApply = nullptr;
        type(find(editor, "PreAccessSet"), "9");
        inner = editor.applied;
        editor.DoApply(); // a tab change while the first Apply waits
    };
    editor.DoApply();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(editor.applied, 1) << "the second Apply did not run inside the first";
    // The nested Apply did nothing, and the first Apply had read the box before "9" was typed.
    EXPECT_EQ(tables.PreAccessPrefix, "0");
    editor.DoApply();
    EXPECT_EQ(tables.PreAccessPrefix, "9") << "the edit waits for the next Apply";
}

// A box that got the focus as its window became active (at start, or back
// from another program) is the box being edited: Apply checks it first.
TEST_F(SettingsEditorTest, ABoxFocusedByTheWindowsActivationIsCheckedAtApply)
{
    ProbeEditor editor(context);
    QLineEdit* probe = find(editor, "Probe(1)");
    // Gives the box focus for the reason a window's activation gives, not by a click or a key.
    focusIn(probe, Qt::ActiveWindowFocusReason);
    // The text is set without leaving the box, so only Apply can check it.
    probe->setText("0"); // what the file's reader would take, but this box refuses
    editor.DoApply();
    EXPECT_EQ(messages(), QStringList{"The value must be between 1 and 255"});
}

// Only digits stay: "1a2-3 .4" leaves "1234".
TEST(NumericOnly, TheBoxTakesDigitsOnly)
{
    QLineEdit box;
    SetNumericOnly(&box);
    QTest::keyClicks(&box, "1a2-3 .4");
    EXPECT_EQ(box.text(), "1234");
}

} // namespace
