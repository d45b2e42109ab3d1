/*
 * Tests the ID messages editor through its controls. SetUp gives every port known IDs, CW settings
 * and extras, and marks the data saved. Each test loads the editor, then drives its boxes with
 * focus and key events, check boxes and list picks. It reads back the labels, the counter, the
 * texts recorded by the scripted dialogs and the tables after DoApply. The last test also runs an
 * upload into a recording transport and compares the lines it sent with what the encoders build
 * for the same IDs.
 */
#include "EditorFixture.h"
#include "RecordingTransport.h"
#include "editors/speech/IdMessages.h"
#include "link/ChangesUpload.h"
#include "link/SpeechEncoder.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

using S = SettingsTables;

namespace {

// The ID editor's fixture, with helpers that reach a box by table name and port and stand in for a
// double-click on either list.
struct IdTest : EditorTest<ID> {
    void SetUp() override
    {
        // fill sets every port's entry, so ports the test does not touch still hold known values.
        tables.VoiceID1.fill("THIS IS");
        tables.VoiceID2.fill("REPEATER");
        tables.VoiceID3.fill("HELLO");
        tables.CWID1.fill("A B");
        tables.CWID2.fill("C");
        tables.CWSpeed.fill("20");
        tables.CWTone1.fill("0800");
        tables.CWTone2.fill("0000");
        tables.SpeechEnable.fill("1");
        tables.ID1Extras.fill("0");
        tables.ID2Extras.fill("0");
        tables.ID3Extras.fill("0");
        // The data starts saved, so a test can see whether an Apply marked it unsaved or left it
        // alone.
        tables.DataSaved = true;
    }
    // Controls are named after their table with the port in parentheses: box("CWID1Set", 2) finds
    // "CWID1Set(2)".
    QLineEdit* box(const char* name, int port) { return find(QString("%1(%2)").arg(name).arg(port)); }
    QListWidget* list(const char* name) { return find<QListWidget>(name); }
    void doubleClick(const char* listName, const QString& row)
    {
        // A double-click is stood in for by making the row current and calling the build method a
        // double-click would call.
        QListWidget* l = list(listName);
        l->setCurrentItem(l->findItems(row, Qt::MatchExactly).front());
        // Only "VocabList" builds a voice message; any other list name builds a CW message.
        if (QString(listName) == "VocabList")
            editor->BuildVoiceMessage();
        else
            editor->BuildCWMessage();
    }
};

TEST_F(IdTest, TheListThatFitsTheBoxEnteredShowsWithItsCounter)
{
    load();
    // Until a box is entered, neither list nor any of their labels or the counter is shown.
    for (const char* hidden : {"VocabList", "CwList", "VocabLabel", "CwLabel", "WordCharLabel", "CWCharLabel", "CharCounter"})
        EXPECT_TRUE(find<QWidget>(hidden)->isHidden()) << hidden;
    // The vocabulary holds 257 rows, one of them a lone blank at row 236; the CW list holds 43.
    EXPECT_EQ(list("VocabList")->count(), 257);
    EXPECT_EQ(list("VocabList")->item(236)->text(), " ");
    EXPECT_EQ(list("CwList")->count(), 43);

    // A voice box shows only the vocabulary and the word label; the counter counts words, so
    // "REPEATER" counts 1.
    focusIn(box("VoiceID2Set", 1));
    EXPECT_FALSE(list("VocabList")->isHidden());
    EXPECT_TRUE(list("CwList")->isHidden());
    EXPECT_EQ(find<QLabel>("WordCharLabel")->text(), "  Words (max 22)");
    EXPECT_FALSE(find<QLabel>("WordCharLabel")->isHidden());
    EXPECT_EQ(find("CharCounter")->text(), "1");

    // A CW box swaps the lists over and counts characters: "A B" counts 2.
    focusIn(box("CWID1Set", 1));
    EXPECT_TRUE(list("VocabList")->isHidden());
    EXPECT_FALSE(list("CwList")->isHidden());
    EXPECT_EQ(find<QLabel>("CWCharLabel")->text(), "CW Characters      (max 15)");
    EXPECT_TRUE(find<QLabel>("WordCharLabel")->isHidden());
    EXPECT_EQ(find("CharCounter")->text(), "2");
}

TEST_F(IdTest, CwCharactersAreCheckedAndTheSixteenthIsUndone)
{
    load();
    QLineEdit* cw = box("CWID1Set", 2);
    // "Q " is valid CW, so nothing is said.
    type(cw, "Q ");
    EXPECT_TRUE(messages().isEmpty());
    // "QQ" is refused as its blank is typed, and the refused token with its blank is undone,
    // leaving "Q ".
    QTest::keyClicks(cw, "QQ ");
    EXPECT_EQ(messages(), QStringList{"That is not a valid CW character. Please try again"});
    EXPECT_EQ(cw->text(), "Q ");

    // Recorded messages are cleared so the checks below see only new ones.
    dialogs.script.clear();
    // Fifteen single characters, the CW limit exactly.
    type(cw, "A B C D E F G H I J K L M N O");
    EXPECT_TRUE(messages().isEmpty());
    QTest::keyClicks(cw, " ");
    EXPECT_TRUE(messages().isEmpty()) << "a blank after the fifteenth counts in a CW ID 1 box only when kept";
    // "P" is the sixteenth: it is refused and taken back, leaving the fifteen and the trailing
    // blank.
    QTest::keyClicks(cw, "P");
    EXPECT_EQ(messages(), QStringList{"You can only use 15 characters for this message!"});
    EXPECT_EQ(cw->text(), "A B C D E F G H I J K L M N O ");
}

// A stored ID over its limit is told once as its box is entered, and kept,
// also while typing in it; one within the limit tells nothing.
TEST_F(IdTest, AStoredIdOverTheLimitIsToldOnEnteringAndKept)
{
    // Sixteen characters, one over the CW limit.
    const QString sixteen = "A B C D E F G H I J K L M N O P";
    tables.CWID1[2] = sixteen;
    load();
    EXPECT_TRUE(messages().isEmpty()) << "loading neither tells nor cuts";
    // Port 1 still holds "A B", within the limit, so entering it tells nothing.
    focusIn(box("CWID1Set", 1));
    EXPECT_TRUE(messages().isEmpty());
    focusIn(box("CWID1Set", 2));
    EXPECT_EQ(messages(), QStringList{"You can only use 15 characters for this message!"});
    // The counter shows the stored count, 16, above the limit rather than cut to it.
    EXPECT_EQ(find("CharCounter")->text(), "16");
    // end(false) moves the cursor to the end without selecting, so Backspace removes only the
    // final "P".
    box("CWID1Set", 2)->end(false);
    QTest::keyClick(box("CWID1Set", 2), Qt::Key_Backspace);
    EXPECT_EQ(messages().size(), 1) << "once";
    EXPECT_EQ(box("CWID1Set", 2)->text(), sixteen.chopped(1));
}

TEST_F(IdTest, SpeedAndTonesAreRefusedAsTypedButNeverWhileLoading)
{
    tables.CWSpeed[3] = "60"; // over the limit in the file
    load();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(box("CWSpeedSet", 3)->text(), "60");

    // 56 wpm is refused under the title "Invalid Speed" and the box is emptied.
    type(box("CWSpeedSet", 1), "56");
    ASSERT_EQ(messages(), QStringList{"CW speed must be less than 55 wpm."});
    EXPECT_EQ(dialogs.script.messages().back().title, "Invalid Speed");
    EXPECT_EQ(box("CWSpeedSet", 1)->text(), "");
    // "020" is accepted; the Apply below stores it as "20".
    type(box("CWSpeedSet", 2), "020");
    type(box("CWTone1Set", 1), "3501");
    EXPECT_EQ(messages().back(), "Entry must be less than 3500 Hertz.");
    EXPECT_EQ(dialogs.script.messages().back().title, "Invalid Tone");
    type(box("CwTone2Set", 2), "800");
    // 3500 Hz is accepted: only values above it are refused.
    type(box("CWTone1Set", 1), "3500");

    // Changed flags are cleared so the Apply below shows only the flags it sets itself.
    tables.CWTone2Changed.fill(false);
    // The emptied speed is no "0" the box never showed: Apply names it and
    // stores nothing until it is mended.
    dialogs.script.clear();
    // The tone is kept to show that the refused Apply stores nothing, not even the valid entries.
    const QString tone = tables.CWTone1[1];
    editor->DoApply();
    EXPECT_EQ(messages(), QStringList{"CW Speed (1): \"\" cannot be stored, because the configuration file could "
                                      "not read it back. Nothing was applied."});
    EXPECT_EQ(box("CWSpeedSet", 1)->text(), "");
    EXPECT_EQ(tables.CWTone1[1], tone);
    EXPECT_FALSE(tables.IDChanged);
    type(box("CWSpeedSet", 1), "0");
    editor->DoApply();
    EXPECT_EQ(tables.CWSpeed[1], "0");
    EXPECT_EQ(tables.CWSpeed[2], "20") << "020 is the speed 20";
    // "020" stores as "20", equal to what the table already held, so it is not flagged as changed.
    EXPECT_FALSE(tables.CWSpeedChanged[2]);
    EXPECT_EQ(tables.CWTone1[1], "3500");
    EXPECT_EQ(tables.CWTone2[2], "800");
    // The tone went from "0000" to "800", so it is flagged.
    EXPECT_TRUE(tables.CWTone2Changed[2]);
    EXPECT_EQ(tables.CWSpeed[3], "60") << "not edited, not touched";

    // Loaded again, the tone takes its four digits in the tables, quietly.
    tables.CWTone2Changed.fill(false);
    // The saved state and section flag are reset so the reload's quiet padding can be seen.
    tables.DataSaved = true;
    tables.IDChanged = false;
    load();
    EXPECT_EQ(tables.CWTone2[2], "0800");
    EXPECT_EQ(box("CwTone2Set", 2)->text(), "0800");
    EXPECT_FALSE(red(box("CwTone2Set", 2)));
    EXPECT_FALSE(tables.CWTone2Changed[2]);
    EXPECT_TRUE(tables.DataSaved);

    // An emptied tone is refused at Apply, as the file's reader would refuse it.
    dialogs.script.clear();
    type(box("CWTone1Set", 3), "");
    editor->DoApply();
    ASSERT_EQ(messages().size(), 1);
    // The stored tone stays "0800" after the refused Apply.
    EXPECT_EQ(tables.CWTone1[3], "0800");
}

TEST_F(IdTest, TheExtrasAreACheckBoxAndASelectorHoldingOneValue)
{
    // An extras value of "3" checks the box and shows "Time Before ID"; "0" leaves it unchecked
    // with its selector hidden.
    tables.ID2Extras[1] = "3";
    load();
    EXPECT_FALSE(find<QCheckBox>("ID1Check(1)")->isChecked());
    EXPECT_TRUE(find<QComboBox>("ID1ExtrasSet(1)")->isHidden());
    EXPECT_TRUE(find<QCheckBox>("ID2Check(1)")->isChecked());
    EXPECT_EQ(find<QComboBox>("ID2ExtrasSet(1)")->currentText(), "Time Before ID");
    EXPECT_EQ(find<QComboBox>("ID1ExtrasSet(1)")->itemText(9), "Time  & Good M/A/E After ID");

    // Checking the box shows the selector; picking "Time After ID" stores "4".
    find<QCheckBox>("ID3Check(2)")->click();
    pick("ID3ExtrasSet(2)", "Time After ID");
    editor->DoApply();
    EXPECT_EQ(tables.ID3Extras[2], "4");
    EXPECT_TRUE(tables.ID3ExtrasChanged[2]);
    EXPECT_TRUE(tables.IDExtrasChanged);
    EXPECT_FALSE(tables.IDChanged) << "the section of the ID messages is not touched";
    EXPECT_EQ(tables.ID2Extras[1], "3");
    EXPECT_FALSE(tables.ID2ExtrasChanged[1]);

    // What the window shows after Cancel is what Apply stores.
    find<QCheckBox>("ID2Check(1)")->click();
    // Cancel puts back the stored state, so the check box unchecked just before is checked again.
    editor->CancelChanges_Click();
    EXPECT_TRUE(find<QCheckBox>("ID2Check(1)")->isChecked());
    EXPECT_FALSE(find<QComboBox>("ID2ExtrasSet(1)")->isHidden());
    // Flags are cleared first so an Apply matching the tables can be seen to flag nothing.
    tables.IDExtrasChanged = false;
    tables.DataSaved = true;
    editor->DoApply();
    EXPECT_FALSE(tables.IDExtrasChanged);
    EXPECT_TRUE(tables.DataSaved);
}

TEST_F(IdTest, TheListsFillTheirKindOfBoxLastEnteredWhateverHasTheFocus)
{
    load();
    // The voice box of port 2 is entered and left with its cursor at the end, making it the target
    // of the vocabulary.
    focusIn(box("VoiceID1Set", 2));
    box("VoiceID1Set", 2)->end(false);
    focusOut(box("VoiceID1Set", 2));
    focusIn(box("CWSpeedSet", 2)); // another control has the focus now
    // The word goes after a blank at the end of the target box: "THIS IS" becomes "THIS IS
    // REPEATER".
    doubleClick("VocabList", "REPEATER");
    EXPECT_EQ(box("VoiceID1Set", 2)->text(), "THIS IS REPEATER");
    doubleClick("VocabList", " "); // the separator row inserts nothing
    EXPECT_EQ(box("VoiceID1Set", 2)->text(), "THIS IS REPEATER");
    doubleClick("CwList", "X"); // a voice box takes no CW character
    EXPECT_EQ(box("VoiceID1Set", 2)->text(), "THIS IS REPEATER");

    // Entering a CW box makes it the target of the CW list; "C" gains "WORD_SPACE" after a blank.
    focusIn(box("CWID2Set", 3));
    box("CWID2Set", 3)->end(false);
    doubleClick("CwList", "WORD_SPACE");
    EXPECT_EQ(box("CWID2Set", 3)->text(), "C WORD_SPACE");
}

// Showing another page puts the focus into none of its boxes: the word goes
// into the box the user last entered. A box entered by Tab, whose whole text
// the Tab selected, takes the word at its end; a selection of the user's own
// is replaced.
TEST_F(IdTest, APageShownKeepsTheTargetAndATabbedBoxTakesTheWordAtItsEnd)
{
    load();
    // The editor must be an active window, or the mouse clicks below would not move the focus.
    showActive(editor.get());
    auto* pages = find<QTabWidget>("SSTab1");
    // A click into port 1's second voice box makes it the target.
    QTest::mouseClick(box("VoiceID2Set", 1), Qt::LeftButton);
    clickPage(pages, 1); // "Port 2"
    EXPECT_FALSE(box("VoiceID1Set", 2)->hasFocus());
    // The word goes to the box clicked on port 1, not to any box of the shown page.
    doubleClick("VocabList", "FOUR");
    EXPECT_EQ(box("VoiceID2Set", 1)->text(), "REPEATER FOUR");
    EXPECT_EQ(box("VoiceID1Set", 2)->text(), "THIS IS");
    EXPECT_FALSE(red(box("VoiceID1Set", 2)));

    QLineEdit* tabbed = box("VoiceID3Set", 2);
    // A Tab entry selects the whole text, which must not count as the user's own selection.
    tabbed->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tabbed->selectedText(), "HELLO") << "the toolkit selects the whole text";
    // The focus moves to the list as a click on it would, before the double-click is stood in for.
    list("VocabList")->setFocus(Qt::MouseFocusReason);
    doubleClick("VocabList", "FOUR");
    // The whole-text selection made by Tab is kept, and "FOUR" is added at the end.
    EXPECT_EQ(tabbed->text(), "HELLO FOUR");

    tabbed->setFocus(Qt::TabFocusReason);
    // A double-click near the left edge selects the first word, "HELLO", as the user's own
    // selection.
    QTest::mouseDClick(tabbed, Qt::LeftButton, {}, QPoint(8, tabbed->height() / 2)); // the user selects a word
    ASSERT_EQ(tabbed->selectedText(), "HELLO");
    list("VocabList")->setFocus(Qt::MouseFocusReason);
    doubleClick("VocabList", "GOOD");
    // The user's selection is replaced: "HELLO FOUR" becomes "GOOD FOUR".
    EXPECT_EQ(tabbed->text(), "GOOD FOUR");
    EXPECT_TRUE(messages().isEmpty());
}

// The counter shows what the limit judges: a box holds its limit exactly,
// also after a refused word, whose blank goes with it.
TEST_F(IdTest, EachBoxTakesItsLimitExactlyAsItsCounterShows)
{
    // A box on port 3, a valid token, the box's limit and the message that refusing one more token
    // raises.
    struct Case {
        const char* box;
        const char* token;
        int limit;
        const char* message;
    };
    const Case cases[] = {
        {"VoiceID1Set", "A", 22, "You can only use 22 words for this message!"},
        {"CWID1Set", "A", 15, "You can only use 15 characters for this message!"},
        {"CWID2Set", "A", 15, "You can only use 15 characters for this message!"},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.script.clear();
        QLineEdit* b = box(c.box, 3);
        // "QQ" is no valid token in any of the three boxes, so only "A " stays.
        type(b, QString(c.token) + " QQ ");
        ASSERT_EQ(messages().size(), 1) << "the refused token";
        EXPECT_EQ(b->text(), QString(c.token) + " ") << "its blank went with it";
        dialogs.script.clear();
        // The first token is already in, so counting starts at 2 and goes up to the limit.
        for (int n = 2; n <= c.limit; ++n) {
            QTest::keyClicks(b, c.token);
            EXPECT_EQ(find("CharCounter")->text(), QString::number(n));
            // A blank goes between tokens but none after the last, so the limit is reached without
            // a trailing blank.
            if (n < c.limit)
                QTest::keyClicks(b, " ");
        }
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_FALSE(b->text().contains("  "));
        // One token past the limit is refused, and the counter stays at the limit, for example 22
        // in the voice box.
        QTest::keyClicks(b, QString(" ") + c.token);
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(find("CharCounter")->text(), QString::number(c.limit));
    }
}

// Only what Apply would store is compared: blanks at the ends are no change,
// and an Apply that stores nothing leaves a saved file saved even while ID
// flags wait for an upload.
TEST_F(IdTest, ApplyFlagsOnlyWhatItStoresAndEachSectionApart)
{
    // Lower case, runs of blanks and blanks at the ends, all tidied when the editor loads.
    tables.VoiceID1[1] = "  this   is  ";
    tables.VoiceID1Changed[3] = true; // waiting for an upload
    load();
    EXPECT_EQ(tables.VoiceID1[1], "THIS IS") << "tidied in the tables at load";
    EXPECT_FALSE(tables.VoiceID1Changed[1]);
    // "REPEATER " equals the stored ID once its trailing blank is trimmed, so Apply stores
    // nothing.
    type(box("VoiceID2Set", 1), "REPEATER ");
    editor->DoApply();
    EXPECT_FALSE(tables.VoiceID2Changed[1]);
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_FALSE(tables.IDChanged);

    // Unchecking speech on port 2 turns its stored "1" into "0" and flags the ID section alone.
    find<QCheckBox>("SpeechEnabled(2)")->click();
    editor->DoApply();
    EXPECT_EQ(tables.SpeechEnable[2], "0");
    EXPECT_TRUE(tables.SpeechEnableChanged[2]);
    EXPECT_TRUE(tables.IDChanged);
    EXPECT_FALSE(tables.IDExtrasChanged);
    EXPECT_FALSE(tables.DataSaved);

    // Every load sets every copy: the previous file's CW ID is gone.
    tables.CWID1[1] = "Z";
    load();
    EXPECT_EQ(box("CWID1Set", 1)->text(), "Z");
    // The data is marked saved again, so an Apply with nothing to store can be seen to leave it
    // saved.
    tables.DataSaved = true;
    editor->DoApply();
    EXPECT_EQ(tables.CWID1[1], "Z");
    EXPECT_FALSE(tables.CWID1Changed[1]);
}

TEST_F(IdTest, TheIdsTypedHereReachTheLinesTheEncodersBuild)
{
    load();
    // The text is typed in lower case and is stored upper case, as the encoder below receives it.
    type(box("VoiceID1Set", 2), "good morning ");
    QTest::keyClicks(box("VoiceID1Set", 2), "repeater");
    type(box("CWID1Set", 2), "w 1 a / r");
    editor->DoApply();

    RecordingTransport link;
    ScriptedDialogs upload;
    // The upload sends the applied tables through a transport that records each line it sends.
    ASSERT_EQ(ChangesUpload(tables, link, upload).run(), UploadRunner::Result::Completed);
    // The expected codes come from the same encoders the upload uses; the voice codes are also
    // pinned to a fixed string.
    const QString voice = VoiceToCodes(u"GOOD MORNING REPEATER", false).codes;
    const QString cw = CWToCodes(u"W 1 A / R", false).codes;
    EXPECT_EQ(voice, "122157190");
    // Each ID must go out as a line made of its fixed prefix and the encoded text.
    EXPECT_TRUE(link.lines().contains("2*8004" + voice)) << link.lines().join(" | ").toStdString();
    EXPECT_TRUE(link.lines().contains("2*8002" + cw)) << link.lines().join(" | ").toStdString();
}

} // namespace
