/*
 * Tests of the port switches editor, run through the EditorTest fixture. SetUp seeds the shared
 * SettingsTables, load() builds the editor from them, and each test works controls by object name
 * (click, pick, type, focusOut). It then calls DoApply or the Cancel button and checks the stored
 * text, the per-port change flags and the PortSwitchesChanged and DataSaved pair. Some tests also
 * build a Timers editor on the same context to check that the inactivity switch, the tail message
 * and the timer boxes follow each other both ways. The last test runs a changes-only upload over a
 * RecordingTransport. anyFlag and clearFlags read only portFlags and the three table-wide flags,
 * so a new flag must join that list or the "nothing changed" checks cannot see it.
 */
#include "EditorFixture.h"
#include "RecordingTransport.h"
#include "editors/ports/PortSwitches.h"
#include "editors/timing/Timers.h"
#include "link/ChangesUpload.h"

#include <QCheckBox>
#include <QComboBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using S = SettingsTables;

namespace {

// Copies elements 1 to count() in order, since TextArray is indexed from 1. This lets a whole
// per-port array be compared with a list such as {"0", "1", "1"} for ports 1 to 3.
QStringList elements(const TextArray& a)
{
    QStringList out;
    for (int i = 1; i <= a.count(); ++i)
        out << a[i];
    return out;
}

// Every flag this editor or its coupling with the timer editor may set.
FlagArray S::* const portFlags[] = {
    &S::TxEnableChanged, &S::RxEnableChanged, &S::DisableTimeoutChanged, &S::FDupChanged, &S::PLAccessChanged,
    &S::DTMFEnableChanged, &S::DTMFNeedPLChanged, &S::DTMFMuteChanged, &S::DTMFCovertoneChanged, &S::MonMixChanged,
    &S::KerchunkChanged, &S::SpeechOverrideChanged, &S::SpeechIDOverrideChanged, &S::CTCSSCTChanged,
    &S::CTCSSIDChanged, &S::TailMessageNumChanged, &S::MessageNumChanged, &S::TailCounterChanged,
    &S::PLEncodePolarityChanged, &S::COSCloseChanged, &S::AlarmChanged, &S::InActiveTimeChanged,
    &S::AnnounceTimeChanged,
};

// The fixture adds an optional Timers editor. timers stays null until loadTimers runs, so timerBox
// and any test touching the timer editor must call loadTimers first.
struct PortSwitchesTest : EditorTest<PortSwitches> {
    std::unique_ptr<Timers> timers;

    // Gives every port known values: the listed switches ticked or unticked, no tail message, an
    // inactivity time of 20 and an announce time of 30. DataSaved starts true, so an Apply that
    // changes anything shows as DataSaved false. One test calls SetUp again inside its loop to
    // reset the tables between cases.
    void SetUp() override
    {
        for (int p = 1; p <= Count::Ports; ++p) {
            // These settings are seeded "1", so clicking one of their boxes stores "0".
            for (TextArray S::* on : {&S::TxEnable, &S::RxEnable, &S::FDup, &S::DTMFEnable, &S::DTMFMute,
                                      &S::DTMFCovertone, &S::MonMix, &S::SpeechOverride, &S::SpeechIDOverride,
                                      &S::CTCSSCT, &S::COSClose})
                (tables.*on)[p] = "1";
            // These are seeded "0". With DisableTimeout "0" beside an InActiveTime of 20, the
            // switch and the running timer agree.
            for (TextArray S::* off : {&S::DisableTimeout, &S::PLAccess, &S::DTMFNeedPL, &S::Kerchunk, &S::CTCSSID,
                                       &S::TailMessageNum, &S::TailCounter, &S::PLEncodePolarity})
                (tables.*off)[p] = "0";
            tables.InActiveTime[p] = "20";
            tables.AnnounceTime[p] = "30";
        }
        // Port p's macro for its tail message k is "pk".
        for (int k = 1; k <= 3; ++k) {
            // Tens digit is the port and units digit the message, so port 2's macro for message 2
            // is "22". A shown macro therefore reveals which port and message it was read from.
            tables.P1MessageNum[k] = QString::number(10 + k);
            tables.P2MessageNum[k] = QString::number(20 + k);
            tables.P3MessageNum[k] = QString::number(30 + k);
        }
        // Every alarm starts ticked, so clicking Alarm(4) stores "0" in that element.
        tables.Alarm.fill("1");
        // Seeded unticked, so one click on AllowTerminatorSpeechSet stores "1".
        tables.AllowTerminatorSpeech = "0";
        // What the timer editor beside it shows in its lists and check boxes.
        tables.InActivityMacro.fill("1");
        tables.GeneralTimerMacro.fill("1");
        tables.FanSelect = tables.TimeoutLink = "0";
        // Set after the seeding so the tests start from a saved file.
        tables.DataSaved = true;
    }

    // The timer editor beside it, as the start-up loads both.
    Timers& loadTimers()
    {
        // Each call replaces any earlier timer editor. The returned reference stays valid until
        // the next call or the end of the test.
        timers = std::make_unique<Timers>(context);
        return *timers;
    }
    // Searches the timer editor's widgets, not this editor's. It dereferences timers, so
    // loadTimers must have run.
    QLineEdit* timerBox(const QString& name) const { return find(*timers, name); }
    // A list counts as marked edited only when its button text colour is exactly Qt::red. Lists
    // use this palette check, while line edits and group boxes use the fixture's red().
    static bool redList(const QComboBox* list)
    {
        return list->palette().color(QPalette::ButtonText) == QColor(Qt::red);
    }
    // True only when all four tail widgets of the port exist and none is hidden; a widget not
    // found counts as not shown. isHidden reads the widget's own flag, so this works while the
    // editor is never put on screen.
    bool tailShown(int port) const
    {
        bool shown = true;
        for (const char* name : {"MessageNumSet", "MessageLabel", "TailCounterSet", "TailCounterLabel"}) {
            const auto* w = find<QWidget>(QStringLiteral("%1(%2)").arg(name).arg(port));
            shown = shown && w && !w->isHidden();
        }
        return shown;
    }
    // Any flag of this editor or of its coupling, or the file marked unsaved.
    bool anyFlag() const
    {
        for (FlagArray S::* f : portFlags)
            if ((tables.*f).any(true))
                return true;
        return tables.AllowTerminatorSpeechChanged || tables.PortSwitchesChanged || tables.TimersChanged
            || !tables.DataSaved;
    }
    // As after an upload and a save.
    void clearFlags()
    {
        for (FlagArray S::* f : portFlags)
            (tables.*f).fill(false);
        tables.AllowTerminatorSpeechChanged = tables.PortSwitchesChanged = tables.TimersChanged = false;
        tables.DataSaved = true;
    }
};

// Checks the layout: one column per port, each with its lists and option pairs, followed by the
// side controls.
TEST_F(PortSwitchesTest, ThreePortColumnsWithTheirListsAndTheSideGroups)
{
    load();
    for (int p = 1; p <= Count::Ports; ++p) {
        auto* access = find<QComboBox>(QStringLiteral("AccessMode(%1)").arg(p));
        // ASSERT rather than EXPECT, so itemText(1), the second entry, is only read when the list
        // has its three entries.
        ASSERT_EQ(access->count(), 3);
        EXPECT_EQ(access->itemText(1), "Tone & Carrier");
        auto* tail = find<QComboBox>(QStringLiteral("TailMessageNumSet(%1)").arg(p));
        // SetUp stores no tail message for any port, so the four-entry list starts on NONE.
        EXPECT_EQ(tail->count(), 4);
        EXPECT_EQ(tail->currentText(), "NONE");
        // The tail macro list holds 90 entries; later tests pick "45" and "90" from it.
        EXPECT_EQ(find<QComboBox>(QStringLiteral("MessageNumSet(%1)").arg(p))->count(), 90);
        const std::pair<const char*, const char*> buttons[] = {
            {"PLCOS", "Timer Starts After COS"}, {"PLCT", "Timer Starts After CT"}, {"COSCloseSet", "COS"},
            {"PLCloseSet", "Tone"}, {"PLLow", "Lo"}, {"PLHigh", "Hi"},
        };
        for (const auto& [name, caption] : buttons)
            EXPECT_EQ(find<QRadioButton>(QStringLiteral("%1(%2)").arg(name).arg(p))->text(), caption) << name;
    }
    QStringList groups;
    // Direct children only, so group boxes nested inside a port column do not enter the list. Only
    // the first three titles are checked.
    for (const QGroupBox* g : editor->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        groups << g->title();
    EXPECT_EQ(groups.mid(0, 3), (QStringList{"Port 1", "Port 2", "Port 3"}));
    EXPECT_EQ(find<QCheckBox>("AllowTerminatorSpeechSet")->text(), "Allow Speech w/Terminator");
    EXPECT_EQ(find<QPushButton>("Cancel")->text(), "C&ancel Changes");
}

// Each control is bound to its own setting and its own port: a mix-up of
// either shows here.
TEST_F(PortSwitchesTest, EachSwitchStoresItsPortsElementWithItsFlag)
{
    // Ties each check box's name prefix to its setting and flag; names may differ, as PLID stores
    // CTCSSID.
    struct Case {
        const char* box;
        TextArray S::* setting;
        FlagArray S::* flag;
    } cases[] = {
        {"TxEnable", &S::TxEnable, &S::TxEnableChanged},
        {"RxEnable", &S::RxEnable, &S::RxEnableChanged},
        {"DisableTimeout", &S::DisableTimeout, &S::DisableTimeoutChanged},
        {"FDup", &S::FDup, &S::FDupChanged},
        {"SpeechOverride", &S::SpeechOverride, &S::SpeechOverrideChanged},
        {"SpeechIDOverride", &S::SpeechIDOverride, &S::SpeechIDOverrideChanged},
        {"DTMFEnable", &S::DTMFEnable, &S::DTMFEnableChanged},
        {"DTMFNeedPL", &S::DTMFNeedPL, &S::DTMFNeedPLChanged},
        {"DTMFMute", &S::DTMFMute, &S::DTMFMuteChanged},
        {"DTMFCovertone", &S::DTMFCovertone, &S::DTMFCovertoneChanged},
        {"MonMix", &S::MonMix, &S::MonMixChanged},
        {"Kerchunk", &S::Kerchunk, &S::KerchunkChanged},
        {"PLID", &S::CTCSSID, &S::CTCSSIDChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Reseeds, clears flags and rebuilds the editor so that each case starts from the same
        // tables, whatever the case before it applied.
        SetUp();
        clearFlags();
        load();
        // Port 2 is the one clicked, so a control bound to the wrong port shows as a flag on port
        // 1 or 3 instead.
        auto* box = find<QCheckBox>(QStringLiteral("%1(2)").arg(c.box));
        const QString before = (tables.*c.setting)[2];
        // The box must show the seeded value before the click, or the toggle checked next would
        // prove nothing.
        EXPECT_EQ(box->isChecked(), before == "1");
        box->click();
        editor->DoApply();
        EXPECT_EQ((tables.*c.setting)[2], before == "1" ? "0" : "1");
        EXPECT_TRUE((tables.*c.flag)[2]);
        EXPECT_FALSE((tables.*c.flag)[1] || (tables.*c.flag)[3]);
        EXPECT_TRUE(tables.PortSwitchesChanged);
        EXPECT_FALSE(tables.DataSaved);
        // A plain switch must not touch the tail counter, which Apply handles separately for each
        // port.
        EXPECT_FALSE(tables.TailCounterChanged.any(true)) << "no tail counter changed";
    }
}

// Access mode uses the item index as its code. Stored "0" shows "Carrier" in a later test, item 1
// is "Tone & Carrier", and "Tone Only" stores "2".
TEST_F(PortSwitchesTest, ListsAndOptionPairsStoreTheirCodes)
{
    load();
    pick("AccessMode(3)", "Tone Only");
    // CTCSSCT is seeded "1", so choosing the COS start on port 1 stores "0" and flags only port 1.
    find<QRadioButton>("PLCOS(1)")->click();
    // COSClose is seeded "1", which shows as the Tone button; picking COS on port 1 stores "0"
    // there.
    find<QRadioButton>("COSCloseSet(1)")->click();
    // Ports 2 and 3 keep Tone, so a shared button group across ports would show here.
    EXPECT_TRUE(find<QRadioButton>("PLCloseSet(2)")->isChecked()) << "each port's pair is a group of its own";
    EXPECT_TRUE(find<QRadioButton>("PLCloseSet(3)")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("PLLow(1)")->isChecked());
    // Hi stores "1" and Lo "0" for PLEncodePolarity, seeded "0" on every port.
    find<QRadioButton>("PLHigh(3)")->click();
    find<QCheckBox>("AllowTerminatorSpeechSet")->click();
    editor->DoApply();
    EXPECT_EQ(tables.PLAccess[3], "2");
    EXPECT_EQ(tables.CTCSSCT[1], "0");
    EXPECT_EQ(elements(tables.COSClose), (QStringList{"0", "1", "1"}));
    EXPECT_EQ(elements(tables.PLEncodePolarity), (QStringList{"0", "0", "1"}));
    EXPECT_EQ(tables.AllowTerminatorSpeech, "1");
    EXPECT_TRUE(tables.PLAccessChanged[3] && tables.CTCSSCTChanged[1] && tables.COSCloseChanged[1]
                && tables.PLEncodePolarityChanged[3] && tables.AllowTerminatorSpeechChanged);
    EXPECT_FALSE(tables.COSCloseChanged[2] || tables.COSCloseChanged[3] || tables.PLEncodePolarityChanged[1]);
}

// Port 1 is seeded with tail message 1, while port 2 keeps no tail message.
TEST_F(PortSwitchesTest, APortWithoutTailMessageShowsNoMacroOrCounterUntilOneIsPicked)
{
    tables.TailMessageNum[1] = "1";
    load();
    EXPECT_TRUE(tailShown(1));
    EXPECT_EQ(find<QComboBox>("MessageNumSet(1)")->currentText(), "11");
    EXPECT_FALSE(tailShown(2));
    EXPECT_EQ(find<QComboBox>("TailMessageNumSet(2)")->currentText(), "NONE");

    // Picking message 2 on port 2 shows the stored P2MessageNum[2], "22". The tail list turns red,
    // but the macro list stays black because its text equals what is stored.
    pick("TailMessageNumSet(2)", "2");
    EXPECT_TRUE(tailShown(2));
    EXPECT_EQ(find<QComboBox>("MessageNumSet(2)")->currentText(), "22") << "port 2's macro for tail message 2";
    EXPECT_FALSE(redList(find<QComboBox>("MessageNumSet(2)")));
    EXPECT_TRUE(redList(find<QComboBox>("TailMessageNumSet(2)")));
    // A pick only changes the view; nothing reaches the tables until Apply.
    EXPECT_FALSE(anyFlag()) << "a pick changes no setting";
    EXPECT_EQ(tables.TailMessageNum[2], "0");

    // NONE hides port 1's macro and counter at once but leaves TailCounter as stored until Apply.
    pick("TailMessageNumSet(1)", "NONE");
    EXPECT_FALSE(tailShown(1));
    EXPECT_EQ(tables.TailCounter[1], "0");
    EXPECT_FALSE(anyFlag());
}

// Each tail message of a port keeps its own pending macro. 45 set while on message 2 is hidden
// when message 3 is shown, and comes back red when message 2 is picked again.
TEST_F(PortSwitchesTest, AMacroPickChangesOnlyThatTailMessagesMacro)
{
    tables.TailMessageNum[1] = "2";
    load();
    EXPECT_EQ(find<QComboBox>("MessageNumSet(1)")->currentText(), "12");
    pick("MessageNumSet(1)", "45");
    EXPECT_TRUE(redList(find<QComboBox>("MessageNumSet(1)")));
    pick("TailMessageNumSet(1)", "3");
    EXPECT_EQ(find<QComboBox>("MessageNumSet(1)")->currentText(), "13");
    EXPECT_FALSE(redList(find<QComboBox>("MessageNumSet(1)")));
    pick("TailMessageNumSet(1)", "2");
    EXPECT_EQ(find<QComboBox>("MessageNumSet(1)")->currentText(), "45") << "the pick, not the stored macro";
    EXPECT_TRUE(redList(find<QComboBox>("MessageNumSet(1)")));

    // Only element 2 of port 1's macros changes, so only MessageNumChanged[1] is set. Port 2's
    // macros, seeded 21 to 23, stay as they were.
    editor->DoApply();
    EXPECT_EQ(elements(tables.P1MessageNum), (QStringList{"11", "45", "13"}));
    EXPECT_EQ(elements(tables.P2MessageNum), (QStringList{"21", "22", "23"}));
    EXPECT_TRUE(tables.MessageNumChanged[1]);
    EXPECT_FALSE(tables.MessageNumChanged[2] || tables.MessageNumChanged[3]);
    EXPECT_FALSE(tables.TailMessageNumChanged.any(true)) << "picked back to the stored 2";
    EXPECT_FALSE(tables.TailCounterChanged.any(true));
    EXPECT_TRUE(tables.PortSwitchesChanged);
    EXPECT_FALSE(tables.DataSaved);
}

// A tail message outside 1 to 3 (a memory image could hold it) is kept as
// stored, unmarked, with no macro list, until the user picks one.
TEST_F(PortSwitchesTest, ATailMessageOutsideOneToThreeIsKeptUntilPicked)
{
    tables.TailMessageNum[1] = "5";
    load();
    auto* tail = find<QComboBox>("TailMessageNumSet(1)");
    EXPECT_EQ(tail->currentText(), "5 (as stored)");
    EXPECT_FALSE(redList(tail));
    EXPECT_FALSE(tailShown(1));
    editor->DoApply();
    EXPECT_EQ(tables.TailMessageNum[1], "5");
    EXPECT_FALSE(tables.TailMessageNumChanged[1]);
    EXPECT_TRUE(tables.DataSaved);
    // Picking NONE drops the extra entry, so the stored 5 can no longer be chosen from the list.
    pick(tail, "NONE");
    EXPECT_EQ(tail->findText("5 (as stored)"), -1);
    editor->DoApply();
    EXPECT_EQ(tables.TailMessageNum[1], "0");
    EXPECT_TRUE(tables.TailMessageNumChanged[1]);
    // Storing NONE leaves port 1's three macros as seeded.
    EXPECT_EQ(elements(tables.P1MessageNum), (QStringList{"11", "12", "13"}));
}

// Port 2 shows its counter because it has tail message 1; the stored counter is 7.
TEST_F(PortSwitchesTest, TheTailCounterTakesZeroTo254AndAnEmptyBoxAsZero)
{
    tables.TailMessageNum[2] = "1";
    tables.TailCounter[2] = "7";
    load();
    QLineEdit* counter = find("TailCounterSet(2)");
    struct Case {
        QString typed;
        bool refused;
        QString shown;
    } cases[] = {{"254", false, "254"}, {"255", true, "7"}, {"", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Cleared per case, so the count of one dialog covers only this case's refusal.
        dialogs.script.clear();
        type(counter, c.typed);
        // Leaving the box runs the range check, which is what raises the dialog.
        focusOut(counter);
        if (c.refused) {
            ASSERT_EQ(dialogs.script.messages().size(), 1u);
            EXPECT_EQ(dialogs.script.messages()[0].text, "The Tail Counter value must be between 0 and 254");
            EXPECT_EQ(dialogs.script.messages()[0].title, "Try Again!");
            EXPECT_EQ(dialogs.script.messages()[0].icon, Dialogs::Icon::Critical);
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
        EXPECT_EQ(counter->text(), c.shown);
    }
    editor->DoApply();
    // The last accepted text was empty, and Apply stores it as "0" with the flag for port 2 only.
    EXPECT_EQ(tables.TailCounter[2], "0") << "what the controller and the file can take";
    EXPECT_TRUE(tables.TailCounterChanged[2]);
    EXPECT_FALSE(tables.TailCounterChanged[1] || tables.TailCounterChanged[3]);
}

// The copy is the box's text: a stored "05" shows black and is no change.
TEST_F(PortSwitchesTest, AStoredTailCounterWithALeadingZeroIsNoEdit)
{
    tables.TailMessageNum[2] = "1";
    tables.TailCounter[2] = "05";
    load();
    EXPECT_EQ(find("TailCounterSet(2)")->text(), "05");
    EXPECT_FALSE(red(find("TailCounterSet(2)")));
    editor->DoApply();
    EXPECT_EQ(tables.TailCounter[2], "05");
    EXPECT_FALSE(tables.TailCounterChanged.any(true));
    EXPECT_TRUE(tables.DataSaved);
}

// NONE is picked, then cancelled before any Apply.
TEST_F(PortSwitchesTest, CancelAfterANonePickLeavesTheSettingsAndFlagsUntouched)
{
    tables.TailMessageNum[1] = "2";
    tables.TailCounter[1] = "5";
    load();
    pick("TailMessageNumSet(1)", "NONE");
    EXPECT_FALSE(tailShown(1));
    EXPECT_EQ(tables.TailCounter[1], "5");

    // Cancel restores port 1's tail message 2, its macro 12 and its counter 5, all unmarked.
    find<QPushButton>("Cancel")->click();
    EXPECT_EQ(find<QComboBox>("TailMessageNumSet(1)")->currentText(), "2");
    EXPECT_FALSE(redList(find<QComboBox>("TailMessageNumSet(1)")));
    EXPECT_TRUE(tailShown(1));
    EXPECT_EQ(find<QComboBox>("MessageNumSet(1)")->currentText(), "12");
    EXPECT_EQ(find("TailCounterSet(1)")->text(), "5");

    editor->DoApply();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(tables.TailMessageNum[1], "2");
    EXPECT_EQ(tables.TailCounter[1], "5");
    // AnnounceTime stays 30 because NONE was never applied.
    EXPECT_EQ(tables.AnnounceTime[1], "30");
}

// Applying NONE on port 1 zeroes its tail message and counter and flags its macros too. It also
// sets the port's announce time to 0, with TimersChanged, and the timer editor's box shows that 0
// unmarked. Port 2 is untouched.
TEST_F(PortSwitchesTest, NoneAppliedZeroesTheCounterAndTheTailMessageTimerInBothEditors)
{
    tables.TailMessageNum[1] = "2";
    tables.TailCounter[1] = "5";
    load();
    loadTimers();
    pick("TailMessageNumSet(1)", "NONE");
    editor->DoApply();
    EXPECT_EQ(tables.TailMessageNum[1], "0");
    EXPECT_EQ(tables.TailCounter[1], "0");
    EXPECT_EQ(find("TailCounterSet(1)")->text(), "0");
    EXPECT_TRUE(tables.TailMessageNumChanged[1] && tables.TailCounterChanged[1] && tables.MessageNumChanged[1]);
    EXPECT_EQ(tables.AnnounceTime[1], "0");
    EXPECT_TRUE(tables.AnnounceTimeChanged[1]);
    EXPECT_TRUE(tables.TimersChanged);
    EXPECT_EQ(tables.AnnounceTime[2], "30");
    EXPECT_FALSE(tables.TailCounterChanged[2] || tables.AnnounceTimeChanged[2]);
    EXPECT_EQ(timerBox("AnnounceTimer(1)")->text(), "0");
    EXPECT_FALSE(red(timerBox("AnnounceTimer(1)")));

    // The timer editor agrees: its Apply neither restores nor flags the old time.
    clearFlags();
    timers->DoApply();
    editor->DoApply();
    EXPECT_EQ(tables.AnnounceTime[1], "0");
    EXPECT_FALSE(anyFlag());
}

// A counter a file left on a port with no tail message: its box is hidden, so
// the user cannot mend it there, and an upload refuses it. It loads as "0",
// as a load form does: no flag, the file still saved, and an Apply changes
// nothing. A port with a tail message keeps its own.
TEST_F(PortSwitchesTest, ACounterOnAPortWithoutTailMessageLoadsAsZeroQuietly)
{
    tables.TailMessageNum[2] = "0";
    tables.TailCounter[2] = "255";
    tables.TailMessageNum[3] = "1";
    tables.TailCounter[3] = "7";
    load();
    ASSERT_FALSE(find("TailCounterSet(2)")->isVisibleTo(editor.get()));
    EXPECT_EQ(tables.TailCounter[2], "0");
    EXPECT_EQ(tables.TailCounter[3], "7");
    EXPECT_FALSE(anyFlag());
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
    EXPECT_TRUE(messages().isEmpty());
}

// Ticking DisableTimeout on port 3, seeded unticked, and applying sets that port's inactivity time
// to 0 with its flag and TimersChanged. The timer editor then shows 0 unmarked, with its
// inactivity frame disabled.
TEST_F(PortSwitchesTest, TheInactivitySwitchAndTheTimerEditorFollowEachOther)
{
    load();
    loadTimers();
    auto* disable3 = find<QCheckBox>("DisableTimeout(3)");
    disable3->click();
    editor->DoApply();
    EXPECT_EQ(tables.DisableTimeout[3], "1");
    EXPECT_TRUE(tables.DisableTimeoutChanged[3]);
    EXPECT_EQ(tables.InActiveTime[3], "0");
    EXPECT_TRUE(tables.InActiveTimeChanged[3]);
    EXPECT_TRUE(tables.TimersChanged);
    EXPECT_FALSE(tables.InActiveTimeChanged[1] || tables.InActiveTimeChanged[2]);
    EXPECT_EQ(timerBox("InactiveTimer(3)")->text(), "0");
    EXPECT_FALSE(red(timerBox("InactiveTimer(3)")));
    EXPECT_FALSE(find<QGroupBox>(*timers, "InactivityFrame(3)")->isEnabled());

    clearFlags();
    // A second Apply flags nothing, since the stored time is already 0.
    editor->DoApply();
    EXPECT_FALSE(anyFlag()) << "the timer is 0 already";

    // The timer editor's Apply ticks or unticks the switch to match.
    type(timerBox("InactiveTimer(2)"), "0");
    type(timerBox("InactiveTimer(3)"), "15");
    timers->DoApply();
    EXPECT_TRUE(find<QCheckBox>("DisableTimeout(2)")->isChecked());
    EXPECT_FALSE(disable3->isChecked());
    EXPECT_EQ(elements(tables.DisableTimeout), (QStringList{"0", "1", "0"}));
    clearFlags();
    editor->DoApply();
    EXPECT_FALSE(anyFlag()) << "the switches took the stored values; nothing of this editor changed";

    // Unticked here, the timer stays 0, and the timer editor's Cancel ticks it again.
    find<QCheckBox>("DisableTimeout(2)")->click();
    editor->DoApply();
    EXPECT_EQ(tables.DisableTimeout[2], "0");
    EXPECT_EQ(tables.InActiveTime[2], "0");
    find<QPushButton>(*timers, "CancelChanges")->click();
    EXPECT_TRUE(find<QCheckBox>("DisableTimeout(2)")->isChecked());
    EXPECT_EQ(tables.DisableTimeout[2], "1");
}

// A file may hold the switch ticked while the timer runs. The switch shows
// what is stored (what the controller is sent); only the user's tick turns the
// timer off, so an Apply that changed nothing leaves the saved file saved.
TEST_F(PortSwitchesTest, ASwitchLoadedTickedBesideARunningTimerChangesNothingUntilTicked)
{
    tables.DisableTimeout[2] = "1";
    load();
    loadTimers();
    auto* disable2 = find<QCheckBox>("DisableTimeout(2)");
    EXPECT_TRUE(disable2->isChecked());
    editor->DoApply();
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(tables.InActiveTime[2], "20");
    EXPECT_EQ(timerBox("InactiveTimer(2)")->text(), "20");

    // Unticking and applying stores "0" but leaves the timer. Ticking again and applying is a real
    // change, so it zeroes the timer and flags it.
    disable2->click();
    editor->DoApply();
    EXPECT_EQ(tables.DisableTimeout[2], "0");
    EXPECT_EQ(tables.InActiveTime[2], "20") << "unticking leaves the timer";
    disable2->click();
    editor->DoApply();
    EXPECT_EQ(tables.InActiveTime[2], "0");
    EXPECT_TRUE(tables.InActiveTimeChanged[2]);
    EXPECT_EQ(timerBox("InactiveTimer(2)")->text(), "0");
}

// A value that is neither code is kept as stored: a button of its own names
// it, an empty value ticks none, unmarked; Apply keeps it. A pick replaces
// it, and a Cancel after the pick shows it again.
TEST_F(PortSwitchesTest, AValueThatIsNeitherOptionIsKeptUntilPicked)
{
    tables.CTCSSCT[1] = "7";
    tables.PLEncodePolarity[2] = "";
    tables.COSClose[3] = "2";
    load();
    const auto checked = [this](const char* group) {
        // Reads the checked button of the button group inside the named group box; an empty string
        // means none is checked.
        const QAbstractButton* b = find<QGroupBox>(group)->findChild<QButtonGroup*>()->checkedButton();
        return b ? b->text() : QString();
    };
    // The second round runs after the first round's Cancel, so it checks that Cancel shows the
    // stored value again, extra button included.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(checked("PLTimerStart(1)"), "7 (as stored)");
        EXPECT_EQ(checked("PLEncodePolarity(2)"), "");
        EXPECT_EQ(checked("COSClose(3)"), "2 (as stored)");
        for (const char* group : {"PLTimerStart(1)", "PLEncodePolarity(2)", "COSClose(3)", "COSClose(1)"})
            EXPECT_FALSE(red(find<QGroupBox>(group))) << group;
        find<QRadioButton>("PLCT(1)")->click();
        EXPECT_TRUE(red(find<QGroupBox>("PLTimerStart(1)")));
        find<QPushButton>("Cancel")->click();
    }
    // With every pick cancelled, Apply keeps all three stored values and the file stays saved.
    editor->DoApply();
    EXPECT_EQ(tables.CTCSSCT[1], "7");
    EXPECT_EQ(tables.PLEncodePolarity[2], "");
    EXPECT_EQ(tables.COSClose[3], "2");
    EXPECT_TRUE(tables.DataSaved);
    // Picking CT replaces the stored 7 with the pair's code "1" and flags port 1.
    find<QRadioButton>("PLCT(1)")->click();
    editor->DoApply();
    EXPECT_EQ(tables.CTCSSCT[1], "1");
    EXPECT_TRUE(tables.CTCSSCTChanged[1]);
}

// Alarm has at least five elements. Only element 4 is changed, and a second Apply after clearFlags
// flags nothing.
TEST_F(PortSwitchesTest, AnAlarmChangeFlagsOnlyThatAlarmAndOnlyOnce)
{
    load();
    find<QCheckBox>("Alarm(4)")->click();
    editor->DoApply();
    EXPECT_EQ(tables.Alarm[4], "0");
    EXPECT_TRUE(tables.AlarmChanged[4]);
    EXPECT_FALSE(tables.AlarmChanged[1] || tables.AlarmChanged[2] || tables.AlarmChanged[3] || tables.AlarmChanged[5]);
    EXPECT_TRUE(tables.PortSwitchesChanged);
    EXPECT_FALSE(tables.DataSaved);
    clearFlags();
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
}

TEST_F(PortSwitchesTest, AnApplyWithNoChangeLeavesASavedFileSaved)
{
    load();
    // A flag set before this Apply and still waiting for upload is left in place. Only a change
    // made by this Apply marks the file unsaved.
    tables.TxEnableChanged[1] = true; // applied earlier, not yet uploaded
    tables.PortSwitchesChanged = false;
    editor->DoApply();
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_FALSE(tables.PortSwitchesChanged);
    EXPECT_FALSE(tables.TailCounterChanged.any(true));
}

// Every kind of control is changed, then Cancel is clicked. Each must show its stored value,
// unmarked, and the following Apply must store and flag nothing.
TEST_F(PortSwitchesTest, CancelShowsWhatApplyWouldStore)
{
    tables.PLEncodePolarity[2] = "1";
    tables.TailMessageNum[3] = "1";
    load();
    find<QRadioButton>("PLLow(2)")->click();
    find<QRadioButton>("PLHigh(1)")->click();
    pick("AccessMode(1)", "Tone & Carrier");
    find<QCheckBox>("MonMix(3)")->click();
    find<QCheckBox>("Alarm(2)")->click();
    find<QCheckBox>("AllowTerminatorSpeechSet")->click();
    pick("MessageNumSet(3)", "90");
    type(find("TailCounterSet(3)"), "9");
    pick("TailMessageNumSet(3)", "NONE");
    pick("TailMessageNumSet(1)", "3");

    find<QPushButton>("Cancel")->click();
    EXPECT_TRUE(find<QRadioButton>("PLHigh(2)")->isChecked()) << "Hi for the stored 1";
    EXPECT_TRUE(find<QRadioButton>("PLLow(1)")->isChecked()) << "Lo for the stored 0";
    EXPECT_EQ(find<QComboBox>("AccessMode(1)")->currentText(), "Carrier");
    EXPECT_TRUE(find<QCheckBox>("MonMix(3)")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("Alarm(2)")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("AllowTerminatorSpeechSet")->isChecked());
    EXPECT_TRUE(tailShown(3));
    EXPECT_EQ(find<QComboBox>("MessageNumSet(3)")->currentText(), "31");
    EXPECT_FALSE(redList(find<QComboBox>("MessageNumSet(3)")));
    // Port 3's counter was seeded "0", so the typed 9 gives way to "0".
    EXPECT_EQ(find("TailCounterSet(3)")->text(), "0");
    EXPECT_FALSE(red(find("TailCounterSet(3)")));
    EXPECT_FALSE(tailShown(1));
    EXPECT_FALSE(redList(find<QComboBox>("TailMessageNumSet(1)")));

    editor->DoApply();
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(tables.PLEncodePolarity[2], "1");
    EXPECT_EQ(tables.P3MessageNum[1], "31");
}

// Port 2 picks tail message 3 with macro 45 and applies, then a changes-only upload runs on the
// same tables.
TEST_F(PortSwitchesTest, ATailMessageAndItsMacroGoOutWithTheChangesOnlyUpload)
{
    load();
    pick("TailMessageNumSet(2)", "3");
    pick("MessageNumSet(2)", "45");
    editor->DoApply();
    EXPECT_EQ(tables.P2MessageNum[3], "45");

    // Lock and terminator are set before the upload runs.
    tables.CurrentLock = "1234";
    tables.Terminator = "#";
    RecordingTransport link;
    ScriptedDialogs shown;
    EXPECT_EQ(ChangesUpload(tables, link, shown).run(), UploadRunner::Result::Completed);
    // Exactly these five lines must be sent, in this order.
    EXPECT_EQ(link.lines(), (QStringList{"2*21113", "2*2110121", "2*2110222", "2*2110345", "2*21120"}));
    // A completed upload clears port 2's tail message, macro and counter flags.
    EXPECT_FALSE(tables.TailMessageNumChanged[2] || tables.MessageNumChanged[2] || tables.TailCounterChanged[2]);
}

} // namespace
