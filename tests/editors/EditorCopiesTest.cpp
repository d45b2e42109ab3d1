/*
 * Tests for EditorCopies, which keeps an editor's text copy of each element of the settings it
 * edits. add registers a field and loads its copies, take passes typed text through the field's
 * intake, and differs, edited and holdsEdit compare a copy with its stored value. refusals names
 * the edited copies that may not be stored, and apply writes the edited, differing copies back.
 * apply raises item, group and section flags, clears DataSaved, and tells SettingsNotices
 * listeners other than the copies themselves. Most tests start with DataSaved true so that any
 * write shows. The last tests cover FieldCheck and the intake forms on their own.
 */
#include "editors/EditorCopies.h"
#include "store/KeyRegistry.h"
#include "store/SettingsNotices.h"
#include "store/rules/SendRules.h"

#include <gtest/gtest.h>

using S = SettingsTables;

namespace {

struct CopiesFixture : testing::Test {
    SettingsTables tables;
    SettingsNotices notices;
    // TimersChanged and AlarmsChanged are the editor's own sections, raised by an Apply of any
    // field that names none.
    EditorCopies copies{tables, &notices, {&S::TimersChanged, &S::AlarmsChanged}};
    // Field indices returned by add; -1 until SetUp has added the fields.
    int hang = -1, fan = -1, vref = -1;

    void SetUp() override
    {
        tables.HangTime[1] = "050";
        // "050" and "50" hold the same number in different texts, which the first test tells
        // apart.
        tables.HangTime[2] = "50";
        tables.HangTime[3] = "60";
        // Stored with blanks, which the Trimmed load form strips.
        tables.FanTime = " 5 ";
        tables.Vref = "2.5";
        tables.DataSaved = true;
        hang = copies.add(Field(Bind(&S::HangTime, &S::HangTimeChanged), Intake::Number));
        fan = copies.add(Field(Bind(&S::FanTime, &S::FanTimeChanged), Intake::Trimmed, LoadForm::Trimmed));
        // The 9 is the fixed element of MeterChanged that this field raises (see the Apply test).
        vref = copies.add(Field(Bind(&S::Vref, &S::MeterChanged, 9)));
    }
};

TEST_F(CopiesFixture, LoadsCopiesInTheirLoadFormAndComparesTextExactly)
{
    EXPECT_EQ(copies.count(hang), 3);
    EXPECT_EQ(copies.count(fan), 1);
    EXPECT_EQ(copies.copy(hang, 1), "050");
    // The Trimmed load form turns " 5 " into "5".
    EXPECT_EQ(copies.copy(fan, 1), "5");
    EXPECT_FALSE(copies.differs(hang, 1));

    copies.take(hang, 1, "50");
    EXPECT_TRUE(copies.differs(hang, 1)) << "050 and 50 are different texts";
    copies.take(hang, 1, "050");
    // The Number intake drops leading zeros, so typed "050" keeps "50".
    EXPECT_EQ(copies.copy(hang, 1), "50") << "a number box keeps the number's digits";
}

// A load form writes the same value as the editor keeps it: the load puts it
// into the tables too, telling the others, with no flag and the file still
// saved; nothing differs then, so Apply writes nothing.
TEST(EditorCopiesLoadTest, ALoadFormGoesIntoTheTablesQuietly)
{
    // Sets a field's list of codes, which changes how a stored number is loaded.
    const auto codes = [](FieldDefinition f, QStringList list) {
        f.codes = std::move(list);
        return f;
    };
    const SettingBinding hang = Bind(&S::HangTime, &S::HangTimeChanged);
    const struct {
        FieldDefinition field;
        QString stored, loaded;
    } cases[] = {
        {Field(hang), "050", "050"},
        {Field(hang, Intake::AsTyped, LoadForm::Trimmed), " 5 ", "5"},
        {Field(hang, Intake::Number, LoadForm::ThroughIntake), "050", "50"},
        {Field(hang, Intake::DashAsA, LoadForm::ThroughIntake), "-5", "A5"},
        // A number in a form the Tarvex takes keeps it; its entry only shows it.
        {codes(Field(hang), {"1", "2", "3"}), "01", "01"},
        {codes(Field(hang), {"1", "2", "3"}), "007", "007"},
        {codes(Field(hang), {"00", "05", "0A"}), "5", "5"},
        {codes(Field(hang), {"00", "05", "0A"}), "0", "0"},
        // One the Tarvex does not take (more digits than 255 has) is the entry's.
        {codes(Field(hang), {"00", "05", "0A"}), "0005", "05"},
        {codes(Field(hang), {"00", "05", "0A"}), "A", "A"},
        {codes(Field(hang, Intake::AsTyped, LoadForm::Trimmed), {"0", "1"}), " 01", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        SettingsTables t;
        // Every element but 2 is "9", so only element 2 is under test.
        t.HangTime.fill("9");
        t.HangTime[2] = c.stored;
        t.DataSaved = true;
        SettingsNotices notices;
        std::vector<SettingElement> told;
        // A listener with no owner, so it is told of every write but the copies' own.
        const int other = notices.listen(nullptr, [&told](const SettingElement& e) { told.push_back(e); });
        EditorCopies copies(t, &notices, {&S::TimersChanged});
        const int f = copies.add(c.field);
        EXPECT_EQ(copies.copy(f, 2), c.loaded);
        EXPECT_EQ(t.HangTime[2], c.loaded);
        // A listener is told only when the load form changed the text: "050" through the Number
        // intake becomes "50", which is one notice.
        EXPECT_EQ(told.size(), c.stored == c.loaded ? 0u : 1u);
        EXPECT_FALSE(copies.differs(f, 2));
        // After the quiet load the copy equals the store, so Apply writes nothing and raises no
        // flag.
        EXPECT_TRUE(copies.apply().empty());
        EXPECT_TRUE(t.DataSaved);
        EXPECT_FALSE(t.HangTimeChanged.any(true) || t.TimersChanged);
        notices.stopListening(other);
    }
}

TEST_F(CopiesFixture, IntakeOfEachKind)
{
    struct Case {
        int* field;
        QString text;
        QString copy;
    } cases[] = {
        {&hang, "007", "7"}, {&hang, "", "0"}, {&hang, "12abc", "12"}, {&hang, "-5", "-5"},
        {&fan, "  9 ", "9"}, {&fan, "", ""}, {&vref, " 2.5", " 2.5"},
    };
    for (const Case& c : cases) {
        // Number keeps the leading digits ("12abc" gives "12"), turns "" into "0" and keeps "-5";
        // the default intake of vref keeps blanks.
        copies.take(*c.field, 1, c.text);
        EXPECT_EQ(copies.copy(*c.field, 1), c.copy) << c.text.toStdString();
    }
}

TEST_F(CopiesFixture, ApplyRaisesItemGroupAndSectionFlagsOnlyForDifferences)
{
    copies.take(hang, 3, "61");
    copies.take(vref, 1, "2.6");
    // Equal to the trimmed copy "5", so the fan field has nothing to write.
    tables.FanTime = "5"; // now equal to its trimmed copy
    EXPECT_FALSE(copies.apply().empty());

    EXPECT_FALSE(tables.HangTimeChanged[1]);
    EXPECT_FALSE(tables.HangTimeChanged[2]);
    EXPECT_TRUE(tables.HangTimeChanged[3]);
    EXPECT_TRUE(tables.MeterChanged[9]) << "the group's fixed element";
    EXPECT_FALSE(tables.MeterChanged[1]);
    EXPECT_FALSE(tables.FanTimeChanged);
    EXPECT_TRUE(tables.TimersChanged);
    EXPECT_TRUE(tables.AlarmsChanged);
    EXPECT_FALSE(tables.DataSaved);
    EXPECT_EQ(tables.HangTime[3], "61");
    EXPECT_EQ(tables.Vref, "2.6");

    // A second Apply finds nothing new.
    tables.HangTimeChanged.fill(false);
    tables.MeterChanged.fill(false);
    tables.TimersChanged = tables.AlarmsChanged = false;
    tables.DataSaved = true;
    EXPECT_TRUE(copies.apply().empty());
    EXPECT_FALSE(tables.HangTimeChanged.any(true));
    EXPECT_FALSE(tables.MeterChanged.any(true));
    EXPECT_FALSE(tables.TimersChanged);
    EXPECT_TRUE(tables.DataSaved);
}

// A code is kept as the keys it names.
TEST(EditorCopiesCodeTest, CodesAreTrimmedAndUpperCased)
{
    SettingsTables t;
    t.CommandPrefix = "48315";
    EditorCopies c(t, nullptr, {&S::SpecialCodesChanged});
    const int prefix = c.add(Field(Bind(&S::CommandPrefix, &S::CommandPrefixChanged), Intake::Code));
    struct Case {
        QString typed;
        QString copy;
    } cases[] = {{" a1b ", "A1B"}, {"", ""}, {"*#d", "*#D"}, {"none", "NONE"}};
    for (const Case& k : cases) {
        // Code trims and upper-cases: " a1b " gives "A1B", and "none" is upper-cased like any
        // other text.
        c.take(prefix, 1, k.typed);
        EXPECT_EQ(c.copy(prefix, 1), k.copy) << k.typed.toStdString();
    }
}

TEST_F(CopiesFixture, EditedBackToStoredSetsNoFlag)
{
    copies.take(hang, 2, "70");
    // Back to the stored "50", so element 2 no longer differs.
    copies.take(hang, 2, "50");
    copies.load(fan, 1);
    tables.FanTime = "5";
    EXPECT_TRUE(copies.apply().empty());
    EXPECT_TRUE(tables.DataSaved);
}

// Apply stores what the user edited, never a difference the program made: a
// copy that differs from its setting without an edit (the tables written
// behind its back) is neither stored nor refused.
TEST_F(CopiesFixture, ACopyDifferingWithoutAnEditIsNoEdit)
{
    // Written straight into the tables, so the copies differ without being edited.
    tables.HangTime[3] = "x";
    tables.FanTime = "\n";
    EXPECT_TRUE(copies.differs(hang, 3) && copies.differs(fan, 1));
    EXPECT_FALSE(copies.holdsEdit(hang, 3) || copies.holdsEdit(fan, 1));
    // A copy that was not edited is neither refused nor stored.
    EXPECT_TRUE(copies.refusals().empty());
    EXPECT_TRUE(copies.apply().empty());
    EXPECT_EQ(tables.HangTime[3], "x");
    EXPECT_TRUE(tables.DataSaved);
    copies.take(hang, 3, "70");
    // Once edited, only that element is applied.
    EXPECT_EQ(copies.apply(), (std::vector<FieldElement>{{hang, 3}}));
    EXPECT_EQ(tables.HangTime[3], "70");
}

TEST(EditorCopiesIntakeTest, UpperCasedCopiesAndAnArrayUnderOneFlag)
{
    SettingsTables t;
    t.FreqString.fill("1465202");
    t.DataSaved = true;
    EditorCopies c(t, nullptr, {&S::RemoteChanged});
    // An array field under one plain bool flag, RemoteMemoryChanged.
    const int memory = c.add(Field(Bind(&S::FreqString, &S::RemoteMemoryChanged), Intake::Upper));
    c.take(memory, 4, "1465203");
    c.take(memory, 7, "abc d");
    EXPECT_EQ(c.copy(memory, 7), "ABC D");
    // Elements come back in element order, 4 and then 7.
    EXPECT_EQ(c.apply(), (std::vector<FieldElement>{{memory, 4}, {memory, 7}}));
    EXPECT_TRUE(t.RemoteMemoryChanged) << "one flag for every element";
    EXPECT_EQ(t.FreqString[4], "1465203");
    EXPECT_EQ(t.FreqString[7], "ABC D");
    EXPECT_TRUE(t.RemoteChanged);

    t.RemoteMemoryChanged = false;
    EXPECT_TRUE(c.apply().empty());
    // The copies now equal the store, so the single flag is not raised again.
    EXPECT_FALSE(t.RemoteMemoryChanged);
}

// Blanks at the ends of the stored text are no change while shown trimmed.
TEST(EditorCopiesShownTrimmedTest, TheStoredTextShownTrimmedIsNoChange)
{
    SettingsTables t;
    t.DTMFMemory.fill("4 5 6 ");
    t.DTMFMemory[2] = "1 2";
    t.DataSaved = true;
    EditorCopies c(t, nullptr, {&S::DTMFChanged});
    const int memory = c.add(Field(Bind(&S::DTMFMemory, &S::DTMFMemoryChanged), Intake::Upper, LoadForm::ShownTrimmed));
    // The copy keeps the stored trailing blank, and only the shown text drops it.
    EXPECT_EQ(c.copy(memory, 1), "4 5 6 ");
    EXPECT_EQ(c.shownText(memory, 1), "4 5 6");
    // Typing the shown text is no difference from "4 5 6 ".
    c.take(memory, 1, "4 5 6");
    EXPECT_FALSE(c.differs(memory, 1));
    c.take(memory, 3, "4 5 6 7");
    EXPECT_EQ(c.shownText(memory, 3), "4 5 6 7");
    c.take(memory, 4, "a 5 6");
    EXPECT_EQ(c.copy(memory, 4), "A 5 6") << "any other text through the intake";
    // Stored "1 2" and typed "1 2 " differ, because the blank was typed rather than stored.
    c.take(memory, 2, "1 2 ");
    EXPECT_EQ(c.apply(), (std::vector<FieldElement>{{memory, 2}, {memory, 3}, {memory, 4}}));
    EXPECT_EQ(t.DTMFMemory[1], "4 5 6 ");
    EXPECT_EQ(t.DTMFMemory[2], "1 2 ") << "a blank the user typed is a change";
    c.load(memory, 5);
    // load puts back the stored text, blank included.
    EXPECT_EQ(c.copy(memory, 5), "4 5 6 ");
}

TEST(FieldCheckTest, ARangeReadsTheLeadingNumberAndAnEmptyTextAsZero)
{
    const FieldCheck hang = Between(0, 255, "The value must be between 0 and 255");
    const FieldCheck fromOne = Between(1, 9999, "x");
    struct Case {
        const FieldCheck* rule;
        QString text;
        bool refused;
    } cases[] = {
        {&hang, "0", false}, {&hang, "255", false}, {&hang, "256", true}, {&hang, "-5", true},
        {&hang, "", false},  {&hang, "300ms", true}, {&hang, "25x", false}, {&fromOne, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule->refuses(c.text), c.refused) << c.text.toStdString();
    EXPECT_EQ(hang.title, "Try Again!");
    EXPECT_EQ(hang.icon, Dialogs::Icon::Critical);
}

TEST(EditorCopiesReaderTest, ChangedCopiesTheReaderWouldRefuseAreFound)
{
    SettingsTables t;
    t.XmtDelay = "1000";
    t.GeneralTimer.fill("0");
    EditorCopies c(t, nullptr, {&S::TimersChanged});
    FieldDefinition delay = Field(Bind(&S::XmtDelay, &S::XmtDelayChanged));
    delay.reader = &FindStem("XmtDelay").rule;
    const int d = c.add(delay);
    FieldDefinition general = Field(Bind(&S::GeneralTimer, &S::GeneralTimerChanged), Intake::Trimmed);
    general.reader = &FindStem("GeneralTimer").rule;
    const int g = c.add(general);

    EXPECT_TRUE(c.refusals().empty());
    // setCopy writes a copy directly; an empty delay is refused by the reader of XmtDelay.
    c.setCopy(d, 1, "");
    c.setCopy(g, 2, "12a");
    // "40" passes the reader, so only two refusals are found, in field order.
    c.setCopy(g, 3, "40");
    const auto found = c.refusals();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].element, (FieldElement{d, 1}));
    EXPECT_EQ(found[1].element, (FieldElement{g, 2}));
    EXPECT_EQ(found[1].reason, "\"12a\" cannot be stored, because the configuration file could not read it back");
    // Stored repairs to the stored "0", Zero to "0", Empty to "", and Previous to the "7" passed
    // in.
    EXPECT_EQ(c.repairText(g, 2, FieldCheck::Repair::Stored, "7", "12a").text, "0");
    EXPECT_EQ(c.repairText(g, 2, FieldCheck::Repair::Zero, "7", "12a").text, "0");
    EXPECT_EQ(c.repairText(g, 2, FieldCheck::Repair::Empty, "7", "12a").text, "");
    EXPECT_EQ(c.repairText(g, 2, FieldCheck::Repair::Previous, "7", "12a").text, "7");
}

TEST_F(CopiesFixture, ApplyTellsTheOthersOfEachElementItWrote)
{
    std::vector<SettingElement> told;
    const int other = notices.listen(nullptr, [&told](const SettingElement& e) { told.push_back(e); });
    int own = 0;
    // Owned by the copies themselves, so apply must not call it.
    const int self = notices.listen(&copies, [&own](const SettingElement&) { ++own; });
    copies.take(hang, 3, "61");
    copies.take(vref, 1, "2.6");
    EXPECT_FALSE(copies.apply().empty());
    // One notice for each element written, in apply order.
    EXPECT_EQ(told, (std::vector<SettingElement>{ElementOf(&S::HangTime, 3), ElementOf(&S::Vref)}));
    EXPECT_EQ(own, 0) << "the writer is not told of its own writes";
    told.clear();
    EXPECT_TRUE(copies.apply().empty());
    EXPECT_TRUE(told.empty());
    notices.stopListening(other);
    notices.stopListening(self);
}

TEST_F(CopiesFixture, AnOutsideWriteReplacesACopyOnlyWhenItWasNotEdited)
{
    copies.take(hang, 1, "70"); // edited
    tables.HangTime[1] = "80";
    tables.HangTime[2] = "90";
    // Element 1 holds an edit, so the outside value does not replace it and takeOutside returns
    // false.
    EXPECT_FALSE(copies.takeOutside(hang, 1));
    EXPECT_EQ(copies.copy(hang, 1), "70");
    EXPECT_TRUE(copies.takeOutside(hang, 2));
    EXPECT_EQ(copies.copy(hang, 2), "90");
    EXPECT_FALSE(copies.edited(hang, 2));

    // An edit that equals the new value is no longer an edit.
    copies.take(hang, 3, "75");
    tables.HangTime[3] = "75";
    // The outside value equals the edit, so the edit counts as taken and is no longer one.
    copies.takeOutside(hang, 3);
    EXPECT_FALSE(copies.edited(hang, 3));

    EXPECT_FALSE(copies.apply().empty());
    EXPECT_EQ(tables.HangTime[1], "70") << "the user's edit is applied over it";
    EXPECT_EQ(tables.HangTime[2], "90");
    // The outside value of element 2 was taken as the copy, so Apply does not flag it.
    EXPECT_FALSE(tables.HangTimeChanged[2]);
    EXPECT_FALSE(tables.HangTimeChanged[3]);

    const auto found = copies.find(ElementOf(&S::HangTime, 2));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (FieldElement{hang, 2}));
    EXPECT_EQ(copies.find(ElementOf(&S::FanTime)), (FieldElement{fan, 1}));
    // TimeOut is not bound in this editor, so find returns nothing.
    EXPECT_FALSE(copies.find(ElementOf(&S::TimeOut, 1)));
}

// A field raises the sections it names, or the editor's; an Apply of one
// field raises only that field's.
TEST(EditorCopiesSectionTest, AnApplyRaisesOnlyTheSectionsOfWhatItStored)
{
    SettingsTables t;
    t.VoiceID1.fill("HELLO");
    t.ID1Extras.fill("0");
    t.CommandPrefix = "1";
    t.DataSaved = true;
    EditorCopies c(t, nullptr, {&S::IDChanged});
    const int voice = c.add(Field(Bind(&S::VoiceID1, &S::VoiceID1Changed)));
    FieldDefinition extras = Field(Bind(&S::ID1Extras, &S::ID1ExtrasChanged));
    // This field names its own section, so its Apply raises IDExtrasChanged and not the editor's
    // IDChanged.
    extras.sections = {{&S::IDExtrasChanged}};
    const int extra = c.add(extras);
    FieldDefinition prefix = Field(Bind(&S::CommandPrefix, &S::CommandPrefixChanged));
    // An empty list raises no section, yet the item flag and DataSaved still change.
    prefix.sections = std::vector<bool S::*>{}; // a section that is always written
    const int pre = c.add(prefix);

    c.take(extra, 2, "4");
    EXPECT_EQ(c.apply(), (std::vector<FieldElement>{{extra, 2}}));
    EXPECT_TRUE(t.ID1ExtrasChanged[2]);
    EXPECT_TRUE(t.IDExtrasChanged);
    EXPECT_FALSE(t.IDChanged);
    EXPECT_FALSE(t.DataSaved);

    t.IDExtrasChanged = false;
    t.DataSaved = true;
    c.take(voice, 1, "GOOD");
    c.apply();
    EXPECT_TRUE(t.IDChanged);
    EXPECT_FALSE(t.IDExtrasChanged);

    t.IDChanged = false;
    t.DataSaved = true;
    c.take(pre, 1, "2");
    c.apply();
    EXPECT_TRUE(t.CommandPrefixChanged);
    EXPECT_FALSE(t.IDChanged || t.IDExtrasChanged);
    EXPECT_FALSE(t.DataSaved) << "the file still has to be saved";
}

TEST(EditorCopiesStoreNowTest, StoresWithThePolicyAndTakesTheEditorsOwnCopyOverAnEdit)
{
    SettingsTables t;
    t.InActiveTime.fill("5");
    t.DisableTimeout.fill("0");
    t.DataSaved = true;
    SettingsNotices notices;
    std::vector<SettingElement> told;
    const int other = 0;
    // The address of other owns this listener, so it is told of every write by the copies.
    notices.listen(&other, [&](const SettingElement& e) { told.push_back(e); });
    EditorCopies c(t, &notices, {&S::PortSwitchesChanged});
    const int inactive = c.add(Field(Bind(&S::InActiveTime, &S::InActiveTimeChanged)));
    c.take(inactive, 2, "9"); // an edit the store overrides

    // Stores into the element directly: the item flag, TimersChanged alone as the section,
    // DataSaved cleared and a notice sent. The editor's own copy takes the value over the edit,
    // and the field element is returned.
    const auto own = c.storeNow(Bind(&S::InActiveTime, &S::InActiveTimeChanged), 2, "0",
                                {true, {&S::TimersChanged}, true});
    EXPECT_EQ(own, (FieldElement{inactive, 2}));
    EXPECT_EQ(t.InActiveTime[2], "0");
    EXPECT_EQ(c.copy(inactive, 2), "0");
    EXPECT_FALSE(c.edited(inactive, 2));
    EXPECT_TRUE(t.InActiveTimeChanged[2]);
    EXPECT_TRUE(t.TimersChanged);
    EXPECT_FALSE(t.PortSwitchesChanged) << "only the policy's section";
    EXPECT_FALSE(t.DataSaved);
    EXPECT_EQ(told, (std::vector<SettingElement>{ElementOf(&S::InActiveTime, 2)}));

    // Quietly: the value alone; an unchanged value writes and tells nothing.
    t.DataSaved = true;
    // DisableTimeout has no field here, so nothing is returned; Quietly writes the value alone.
    EXPECT_FALSE(c.storeNow(SettingBinding{&S::DisableTimeout}, 3, "1", Quietly()));
    EXPECT_EQ(t.DisableTimeout[3], "1");
    EXPECT_FALSE(t.DisableTimeoutChanged[3]);
    EXPECT_TRUE(t.DataSaved);
    told.clear();
    // "5" is already stored, so nothing is flagged, unsaved or told.
    c.storeNow(Bind(&S::InActiveTime, &S::InActiveTimeChanged), 1, "5", {true, {&S::TimersChanged}, true});
    EXPECT_FALSE(t.InActiveTimeChanged[1]);
    EXPECT_TRUE(t.DataSaved);
    EXPECT_TRUE(told.empty());
}

// The tidy on leaving a box, and the load that tidies the store: the value in
// a tidier form, with no flag and the saved state kept.
TEST(EditorCopiesTidyTest, LeavingAndLoadingTidyQuietly)
{
    SettingsTables t;
    t.MessageMacro.fill("GOOD  MORNING");
    t.CWTone1.fill("800");
    t.DataSaved = true;
    EditorCopies c(t, nullptr, {&S::MessageMacrosChanged});
    FieldDefinition message = Field(Bind(&S::MessageMacro, &S::MessageMacroChanged), &Intake::Upper);
    message.tidy = &Intake::UpperCollapsed;
    message.tidiesStored = true;
    const int m = c.add(message);
    const int tone = c.add(Field(Bind(&S::CWTone1, &S::CWTone1Changed), &Intake::AsTyped,
                                 LoadRule{[](const QString& s) { return s.trimmed().rightJustified(4, u'0'); }}));
    EXPECT_EQ(t.CWTone1[2], "0800");
    EXPECT_EQ(c.copy(tone, 2), "0800");
    EXPECT_FALSE(c.differs(tone, 2));

    c.take(m, 3, " hello   there ");
    // The tidy collapses the blanks and upper-cases; because tidiesStored is set, the stored "GOOD
    // MORNING" is tidied too.
    EXPECT_TRUE(c.tidy(m, 3));
    EXPECT_EQ(c.copy(m, 3), "HELLO THERE");
    EXPECT_EQ(t.MessageMacro[3], "GOOD MORNING") << "the stored value tidied too";
    EXPECT_TRUE(c.edited(m, 3));
    // Element 4 was not edited, so its copy takes the tidied stored value and no edit appears.
    EXPECT_TRUE(c.tidy(m, 4)) << "an unedited copy follows its stored value";
    EXPECT_FALSE(c.differs(m, 4));
    EXPECT_FALSE(c.edited(m, 4));
    EXPECT_FALSE(t.MessageMacroChanged.any(true));
    EXPECT_FALSE(t.MessageMacrosChanged);
    EXPECT_TRUE(t.DataSaved);
    // Only the edited element 3 differs, so only it is applied.
    EXPECT_EQ(c.apply(), (std::vector<FieldElement>{{m, 3}}));
}

TEST(EditorCopiesGateTest, EveryChangedCopyAGateRefusesIsNamed)
{
    SettingsTables t;
    t.Macro.fill("NONE STORED");
    EditorCopies c(t, nullptr, {&S::MacrosChanged});
    FieldDefinition macro = Field(Bind(&S::Macro, &S::MacroChanged));
    // The gate refuses any copy holding an x and gives the reason.
    macro.gate = [](const QString& copy) -> std::optional<QString> {
        return copy.contains(u'x') ? std::optional<QString>("no x") : std::nullopt;
    };
    const int f = c.add(macro);
    c.take(f, 2, "013");
    c.take(f, 5, "x");
    c.take(f, 9, "0x1");
    const std::vector<EditorCopies::Refused> gated = c.refusals();
    // "013" passes; "x" and "0x1" are refused, in element order.
    ASSERT_EQ(gated.size(), 2u);
    EXPECT_EQ(gated[0].element, (FieldElement{f, 5}));
    EXPECT_EQ(gated[1].element, (FieldElement{f, 9}));
    EXPECT_EQ(gated[1].reason, "no x");
    // Element 7 was not edited, so its stored x is not judged.
    t.Macro[7] = "x"; // what is stored already is not judged again
    EXPECT_EQ(c.refusals().size(), 2u);
}

// A field read back by the reader also holds its copy to what the controller
// can take of the setting, the rule the uploads hold the stored value to; a
// plain field does not.
TEST(EditorCopiesGateTest, AReaderFieldRefusesWhatTheControllerCannotTake)
{
    SettingsTables t;
    t.CommandPrefix = "48315";
    t.KerchunkTime.fill("1000");
    EditorCopies c(t, nullptr, {});
    const int prefix = c.add(ReaderField(Bind(&S::CommandPrefix, &S::CommandPrefixChanged), Intake::Code));
    const int kerchunk = c.add(ReaderField(Bind(&S::KerchunkTime, &S::KerchunkTimeChanged)));
    const int plain = c.add(Field(Bind(&S::KerchunkTime, &S::KerchunkTimeChanged)));

    // The Code intake gives "4A315", which the send rule takes.
    c.take(prefix, 1, " 4a315 "); // one key, upper-cased
    c.take(kerchunk, 2, "32000");
    EXPECT_TRUE(c.refusals().empty());

    c.take(prefix, 1, "4x315");
    // The plain field's 32500 is not refused; only the reader field holds the range.
    c.take(kerchunk, 2, "32500"); // the reader reads it back, the box's range is 0 to 32000
    c.take(plain, 3, "32500");
    const std::vector<EditorCopies::Refused> found = c.refusals();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].element, (FieldElement{prefix, 1}));
    // The reason comes from SendRefusal, the rule the uploads apply.
    EXPECT_EQ(found[0].reason, *SendRefusal(&S::CommandPrefix, "4X315"));
    EXPECT_EQ(found[1].element, (FieldElement{kerchunk, 2}));
    EXPECT_EQ(found[1].reason, "\"32500\" is no whole number from 0 to 32000");
}

// Whatever put it into a copy, a text the file cannot hold, or one that would
// end a command line early, is refused by every field, reader rule or none.
TEST(EditorCopiesGateTest, ATextNoLineOfTheFileCanHoldIsRefused)
{
    SettingsTables t;
    t.APPrefix = "5";
    EditorCopies c(t, nullptr, {&S::SpecialCodesChanged});
    const int plain = c.add(Field(Bind(&S::APPrefix, &S::APPrefixChanged)));
    const struct {
        QString text;
        const char* reason;
    } cases[] = {
        {"12\r\n34", "a line break cannot be stored"},
        {"12\r34", "a line break cannot be stored"},
        {"12\n34", "a line break cannot be stored"},
        {"12\t34", "a control character cannot be stored"},
        {QString("12") + QChar(0) + "34", "a control character cannot be stored"},
        {"12\u20ac", "the text holds a character outside Latin-1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.reason);
        // Each case replaces the same element, so at most one refusal is found.
        c.setCopy(plain, 1, k.text);
        const auto found = c.refusals();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].reason, k.reason);
    }
    // A plain blank is none of these, so nothing is refused.
    c.setCopy(plain, 1, "12 34");
    EXPECT_TRUE(c.refusals().empty());
}

TEST(FieldFormsTest, IntakeAndLoadForms)
{
    struct Case {
        IntakeRule rule;
        QString text, copy;
    } intakes[] = {
        {&Intake::AsTyped, " a ", " a "},   {&Intake::Trimmed, " a ", "a"},     {&Intake::Number, "007x", "7"},
        {&Intake::Number, "", "0"},         {&Intake::Upper, "a b ", "A B "},   {&Intake::Code, " a1 ", "A1"},
        {&Intake::UpperCollapsed, "  good   morning ", "GOOD MORNING"},
        {&Intake::UpperCollapsed, "", ""},  {&Intake::DashAsA, "-5", "A5"},     {&Intake::DashAsA, "5-", "5-"},
        {&Intake::DashAsA, "", ""},
    };
    // DashAsA changes only a leading dash: "-5" gives "A5" and "5-" stays.
    for (const Case& c : intakes)
        EXPECT_EQ(c.rule(c.text), c.copy) << c.text.toStdString();

}

TEST(FieldCheckTest, TheFirstPartThatRefusesSpeaksWithItsOwnTitleAndIcon)
{
    FieldCheck tooLong = Refusing([](const QString& t) { return t.size() > 3; }, "Too long");
    FieldCheck letter = Refusing([](const QString& t) { return t.contains('x'); }, "No x");
    letter.title.clear();
    letter.icon = Dialogs::Icon::None;
    // The parts are asked in order, and the first that refuses speaks: "abcx" fails both, and "Too
    // long" wins.
    const FieldCheck check = FirstOf({tooLong, letter});
    struct Case {
        QString text;
        const char* speaks; // null: accepted
    } cases[] = {{"ab", nullptr}, {"abcd", "Too long"}, {"ax", "No x"}, {"abcx", "Too long"}};
    for (const Case& c : cases) {
        EXPECT_EQ(check.refuses(c.text), c.speaks != nullptr) << c.text.toStdString();
        if (c.speaks) {
            EXPECT_EQ(check.speaking(c.text).message, c.speaks) << c.text.toStdString();
        }
    }
    // The letter part cleared its title and icon, and speaks with those; the tooLong part keeps
    // the default "Try Again!".
    EXPECT_EQ(check.speaking("ax").title, "");
    EXPECT_EQ(check.speaking("ax").icon, Dialogs::Icon::None);
    EXPECT_EQ(check.speaking("abcd").title, "Try Again!");

    // A part may judge what a change added to the text before it.
    const FieldCheck added = FirstOf({tooLong, RefusingChange([](const QString& t, const QString& before) {
        // Refuses only when the text holds more x than the text before the change.
        return t.count('x') > before.count('x');
    }, "No new x")});
    EXPECT_FALSE(added.refuses("axb", "ax"));
    EXPECT_TRUE(added.refuses("axx", "ax"));
    EXPECT_EQ(added.speaking("axx", "ax").message, "No new x");
    // With no text before, every x counts as added, so "ax" is refused.
    EXPECT_TRUE(added.refuses("ax")) << "judged alone, the whole text is new";
}

} // namespace
