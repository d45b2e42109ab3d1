/*
 * Tests for the DTMF memories editor. Each test loads the editor over the shared tables and drives
 * its memory boxes with typed, pasted or list-picked keys. It reads the messages the scripted
 * dialogs recorded, then calls DoApply and checks what lands in DTMFMemory and the change flags.
 * SetUp leaves every memory empty but memory 2 and marks the file saved, so any flag seen
 * afterwards comes from the test's own edits. Tests that loop over cases call SetUp and load
 * again, so each case starts from the same stored values.
 */
#include "EditorFixture.h"
#include "RecordingTransport.h"
#include "editors/ports/DtmfMemories.h"
#include "link/ChangesUpload.h"
#include "store/KeyRegistry.h"
#include "store/TextHelpers.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Compared exactly against the dialog text, so the doubled blank in it is part of what the editor
// must show.
const QString TooMany = "You can only use 10  digits for this memory!";
// Shown when a key equals the Terminator setting, whatever its case, as the "1 d" case below
// shows.
const QString IsTerminator =
    "The entered digit is the same as your presently defined DTMF Terminator Digit and therefore may not be used";
// Shown for any other refused key; with a terminator other than D, a D lands here too.
const QString NotADigit = "That is not a valid DTMF Digit. Try again";

struct DtmfMemoriesTest : EditorTest<DTMF> {

    void SetUp() override
    {
        // Every memory starts as NoneStored, so a stored value only appears where a test writes
        // one; memory 2 alone holds keys, for the tests that insert into a filled memory.
        tables.DTMFMemory.fill(NoneStored);
        tables.DTMFMemory[2] = "1 2";
        // Both start inside the 0 to 255 range, so the range check only speaks about what a test
        // types.
        tables.DTMFDur = "100";
        tables.DTMFDelay = "100";
        // D is the terminator most cases refuse; cases that need another one set it after SetUp.
        tables.Terminator = "D";
        // Starts saved, so anyFlag can catch an Apply that marked the file unsaved.
        tables.DataSaved = true;
    }

    // Boxes are found by object name and numbered like DTMFMemory, from 1 to Count::DTMFMemories.
    QLineEdit* memory(int i) const { return find(QStringLiteral("DTMFSet(%1)").arg(i)); }
    // Clicked into with the mouse, which gives it the focus first.
    static void click(QLineEdit* box)
    {
        // The focus reason matters: a mouse focus makes the box the target of later list
        // double-clicks, while a keyboard focus does not (see
        // EnteringABoxWithTheKeyboardKeepsTheTarget).
        focusIn(box, Qt::MouseFocusReason);
        QTest::mouseClick(box, Qt::LeftButton);
    }
    // A double-click on the key in the list.
    void doubleClick(const QString& key)
    {
        auto* list = find<QListWidget>("DTMFList");
        const auto items = list->findItems(key, Qt::MatchExactly);
        // Exactly one item must match, or the key picked would be ambiguous.
        ASSERT_EQ(items.size(), 1) << key.toStdString();
        // The item is made current first, and then the signal is emitted directly rather than
        // through a simulated mouse.
        list->setCurrentItem(items[0]);
        emit list->itemDoubleClicked(items[0]);
    }
    bool anyFlag() const
    {
        // True if any DTMF item, group or timing flag is up or the file is marked unsaved; tests
        // use it to show that an Apply stored nothing.
        return tables.DTMFChanged || !tables.DataSaved || tables.DTMFMemoryChanged.any(true) || tables.DTMFDurChanged
            || tables.DTMFDelayChanged;
    }
};

TEST_F(DtmfMemoriesTest, OverTenKeysTypedOrPastedTheMemoryKeepsTheFirstTen)
{
    struct Case {
        QString text;
        bool pasted;
        QString kept;
    } cases[] = {
        {"1 2 3 4 5 6 7 8 9 0 1", false, "1 2 3 4 5 6 7 8 9 0"},
        {"12345678901", false, "1234567890"},
        {"1 2 3 4 5 6 7 8 9 0 #", false, "1 2 3 4 5 6 7 8 9 0"},
        {"1 2 3 4 5 6 7 8 9 0 1", true, "1 2 3 4 5 6 7 8 9 0"},
        {"12345678901234", true, "1234567890"},
        {"1 2 3 4 5 6 7 8 9 0 ", true, "1 2 3 4 5 6 7 8 9 0 "}, // ten keys and a blank are ten
    };
    for (const Case& c : cases) {
        // No SetUp here: memory 4 is put back to NoneStored at the end of each pass, so each case
        // starts from an empty memory.
        load();
        dialogs.script.clear();
        QLineEdit* box = memory(4);
        if (c.pasted) {
            focusIn(box);
            // A paste arrives as one insertion, so the whole text is judged at once rather than
            // key by key.
            box->insert(c.text); // as a paste puts it in: one change
        } else {
            type(box, c.text);
        }
        const auto shown = dialogs.script.messages();
        // A message is expected exactly when text is lost; the last case keeps its text whole
        // because a trailing blank is no key.
        const bool tooMany = c.kept != c.text;
        ASSERT_EQ(shown.size(), tooMany ? 1u : 0u) << c.text.toStdString();
        if (tooMany) {
            EXPECT_EQ(shown[0].text, TooMany);
            EXPECT_EQ(shown[0].title, "Try Again!");
            EXPECT_EQ(shown[0].icon, Dialogs::Icon::Critical);
        }
        EXPECT_EQ(box->text(), c.kept) << c.text.toStdString();
        EXPECT_EQ(box->cursorPosition(), c.kept.size()) << "the caret at the end";
        // Every case holds ten or more keys, so the counter always reads 10.
        EXPECT_EQ(find("DigitCounter")->text(), "10");
        editor->DoApply();
        // Whatever was kept, the stored form is ten keys one blank apart: typed "12345678901"
        // keeps "1234567890" in the box and stores "1 2 3 4 5 6 7 8 9 0".
        EXPECT_EQ(tables.DTMFMemory[4], "1 2 3 4 5 6 7 8 9 0") << "one blank between keys, as the file reads them";
        EXPECT_TRUE(tables.DTMFMemoryChanged[4]);
        tables.DTMFMemory[4] = NoneStored;
    }
}

TEST_F(DtmfMemoriesTest, OnlyTheKeysTheControllerTakesAreAccepted)
{
    struct Case {
        QString terminator;
        QString typed;
        QString message; // empty: accepted
        QString stored;
    } cases[] = {
        {"D", "1 2 * # A B C", {}, "1 2 * # A B C"},
        {"D", "a b c", {}, "A B C"},
        {"D", "1 D", IsTerminator, "1"}, // stored without the blank the refused key leaves
        {"D", "1 d", IsTerminator, "1"},
        {"#", "1 #", IsTerminator, "1"},
        {"#", "1 D", NotADigit, "1"}, // played as the terminator in DTMF mode
        {"D", "5 E", NotADigit, "5"},
        {"D", "5 .", NotADigit, "5"},
    };
    for (const Case& c : cases) {
        // SetUp again because each case sets its own terminator, which the editor reads on load.
        SetUp();
        tables.Terminator = c.terminator;
        load();
        dialogs.script.clear();
        type(memory(7), c.typed);
        const auto shown = dialogs.script.messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.empty()) << c.typed.toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.typed.toStdString();
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, "Tarvex Programmer") << "no title of its own";
            EXPECT_EQ(shown[0].icon, Dialogs::Icon::None);
        }
        editor->DoApply();
        // The refused key is dropped and the trailing blank trimmed: "1 D" with terminator D
        // stores "1".
        EXPECT_EQ(tables.DTMFMemory[7], c.stored) << c.typed.toStdString();
    }
}

// However the keys were typed, the memory stores them one blank apart, as the
// configuration file reads them back.
TEST_F(DtmfMemoriesTest, TheKeysAreStoredInTheFilesForm)
{
    load();
    QLineEdit* box = memory(5);
    type(box, "1 D"); // refused: the box keeps "1 "
    QTest::keyClicks(box, " *");
    EXPECT_EQ(box->text(), "1  *") << "the box shows what was typed";
    // Lower-case letters and keys without blanks, upper-cased and spaced on Apply.
    type(memory(6), "12ab");
    editor->DoApply();
    // The double blank the refused D left behind collapses to one.
    EXPECT_EQ(tables.DTMFMemory[5], "1 *");
    EXPECT_EQ(tables.DTMFMemory[6], "1 2 A B");
    // Flags cleared, so the next Apply is judged on its own.
    tables.DTMFMemoryChanged.fill(false);
    type(memory(6), "1 2 A B");
    editor->DoApply();
    // Retyping the stored text raises no flag, because the copy equals the stored value.
    EXPECT_FALSE(tables.DTMFMemoryChanged[6]) << "the same keys, no change";
}

TEST_F(DtmfMemoriesTest, AMemoryAlreadyHoldingARefusedKeyTakesOtherEdits)
{
    struct Case {
        QString terminator;
        QString stored;
        QString added; // typed at the end
        QString message; // empty: taken
        QString kept;
    } cases[] = {
        {"D", "1 D", " 5", {}, "1 D 5"},
        {"#", "1 E", " 5", {}, "1 E 5"},
        {"D", "1 D", " D", IsTerminator, "1 D "},
        {"#", "1 E", " E", NotADigit, "1 E "},
        {"#", "1 E", " .", NotADigit, "1 E "}, // another refused key than the one held
    };
    for (const Case& c : cases) {
        SetUp();
        tables.Terminator = c.terminator;
        // The refused key is already stored, so it is loaded into the box without a check; only
        // what an edit adds is judged.
        tables.DTMFMemory[8] = c.stored;
        load();
        dialogs.script.clear();
        QLineEdit* box = memory(8);
        focusIn(box);
        // Caret at the end, so the clicked keys are appended.
        box->end(false);
        QTest::keyClicks(box, c.added);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.added.toStdString();
        EXPECT_EQ(box->text(), c.kept);
        // Taking the refused key out is an edit like any other.
        QTest::keyClick(box, Qt::Key_Home);
        // Home then Delete removes the first key: "1 D 5" becomes " D 5".
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), c.kept.mid(1));
        // Apply still refuses the terminator: it would end the command there.
        editor->DoApply();
        // With terminator D, " D 5" still holds a D, so Apply refuses it and memory 8 keeps "1 D";
        // with terminator #, " E 5" has no #, so "E 5" is stored trimmed.
        const bool holdsTerminator = c.kept.mid(1).contains(c.terminator);
        EXPECT_EQ(tables.DTMFMemory[8], holdsTerminator ? c.stored : c.kept.mid(1).trimmed())
            << "in the file's form: " << c.stored.toStdString();
    }
}

TEST_F(DtmfMemoriesTest, ADoubleClickPutsTheKeyByTheCaretOfTheBoxLastClicked)
{
    struct Case {
        int caret;
        QString expected;
        int caretAfter; // where the next key goes
    } cases[] = {{1, "1 # 2", 3}, {3, "1 2 #", 5}, {2, "1 # 2", 4}};
    // For "1 2": caret 1 gives "1 # 2" with the caret at 3; caret 3 (the end) gives "1 2 #" at 5;
    // caret 2, after the blank, gives "1 # 2" at 4, past the blank added.
    for (const Case& c : cases) {
        load();
        QLineEdit* box = memory(2);
        click(box);
        box->setCursorPosition(c.caret);
        // The box is left before the double-click, so the insertion goes by the caret remembered
        // on leaving.
        focusOut(box);
        doubleClick("#");
        EXPECT_EQ(box->text(), c.expected) << c.caret;
        EXPECT_EQ(box->cursorPosition(), c.caretAfter) << c.caret;
        EXPECT_EQ(find("DigitCounter")->text(), "3");
    }

    // The selection the box had when it was left is replaced, less its blank;
    // the caret goes past the blank, and the next key follows in order.
    load();
    QLineEdit* box = memory(2);
    box->setText("1 2 3");
    click(box);
    // Selects "2 " (from 2, two long); "A" replaces it with a blank kept before the 3, giving "1 A
    // 3" with the caret at 4, where B goes next.
    box->setSelection(2, 2);
    focusOut(box);
    EXPECT_FALSE(box->hasSelectedText()) << "leaving the box drops the selection";
    doubleClick("A");
    EXPECT_EQ(box->text(), "1 A 3");
    EXPECT_EQ(box->cursorPosition(), 4);
    doubleClick("B");
    EXPECT_EQ(box->text(), "1 A B 3");

    // An empty memory takes the key alone; the key list keeps the target box.
    click(memory(9));
    focusOut(memory(9));
    // Two picks in a row into an empty box: the first key stands alone, and the second follows one
    // blank after it.
    doubleClick("7");
    doubleClick("*");
    EXPECT_EQ(memory(9)->text(), "7 *");
    editor->DoApply();
    EXPECT_EQ(tables.DTMFMemory[9], "7 *");
    // Memory 2 keeps the edits from the earlier part, and one Apply stores both memories.
    EXPECT_EQ(tables.DTMFMemory[2], "1 A B 3");
}

TEST_F(DtmfMemoriesTest, EnteringABoxWithTheKeyboardKeepsTheTarget)
{
    load();
    click(memory(2));
    memory(2)->end(false);
    focusOut(memory(2));
    // Tabbed into another box, with a selection there.
    focusIn(memory(6));
    memory(6)->setText("4 4");
    memory(6)->setSelection(0, 1);
    focusOut(memory(6));
    // Memory 2 stays the target, because memory 6 was entered without a click; its caret at the
    // end puts # last.
    doubleClick("#");
    EXPECT_EQ(memory(2)->text(), "1 2 #");
    EXPECT_EQ(memory(6)->text(), "4 4");
    // A click makes the other box the target.
    click(memory(6));
    memory(6)->end(false);
    focusOut(memory(6));
    // The click made memory 6 the target; memory 2 is left as it was.
    doubleClick("*");
    EXPECT_EQ(memory(6)->text(), "4 4 *");
    EXPECT_EQ(memory(2)->text(), "1 2 #");
}

TEST_F(DtmfMemoriesTest, ADoubleClickBeforeAnyBoxWasEnteredDoesNothing)
{
    load();
    doubleClick("5");
    // Every box is checked, so a key put into any box would show.
    for (int i = 1; i <= Count::DTMFMemories; ++i)
        EXPECT_EQ(memory(i)->text(), i == 2 ? "1 2" : "") << i;
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
}

TEST_F(DtmfMemoriesTest, AKeyThatMakesElevenIsPutInAndTheLastKeyCut)
{
    // Memory 3 holds the full ten keys, so any pick makes eleven.
    tables.DTMFMemory[3] = "1 2 3 4 5 6 7 8 9 0";
    load();
    click(memory(3));
    memory(3)->setCursorPosition(1);
    doubleClick("#");
    EXPECT_EQ(messages(), QStringList{TooMany});
    // The # goes in at caret 1 and the last key, 0, is cut to keep ten.
    EXPECT_EQ(memory(3)->text(), "1 # 2 3 4 5 6 7 8 9");
    EXPECT_EQ(memory(3)->cursorPosition(), memory(3)->text().size()) << "the caret at the end";
    editor->DoApply();
    EXPECT_EQ(tables.DTMFMemory[3], "1 # 2 3 4 5 6 7 8 9");
}

TEST_F(DtmfMemoriesTest, APickedKeyThatIsRefusedSaysWhy)
{
    struct Case {
        QString terminator;
        QString key;
        QString message;
    } cases[] = {
        {"D", "D", IsTerminator},
        {"#", "D", NotADigit}, // DTMF mode plays a D as the terminator
        {"#", "#", IsTerminator},
    };
    for (const Case& c : cases) {
        // Memory 2 is filled and memory 1 empty; a refusal must leave either unchanged.
        for (const int i : {2, 1}) { // a filled and an empty memory
            SetUp();
            tables.Terminator = c.terminator;
            load();
            dialogs.script.clear();
            click(memory(i));
            focusOut(memory(i));
            doubleClick(c.key);
            EXPECT_EQ(messages(), QStringList{c.message}) << c.key.toStdString() << " into " << i;
            EXPECT_EQ(memory(i)->text(), i == 2 ? "1 2" : "");
            editor->DoApply();
            EXPECT_FALSE(anyFlag());
        }
    }
}

TEST_F(DtmfMemoriesTest, BlanksAtTheEndsOfAStoredMemoryAreNoChange)
{
    // The trailing blank comes from the stored value, and the box shows it trimmed without that
    // being a change.
    tables.DTMFMemory[5] = "4 5 6 "; // as the controller's memory gives it
    tables.DTMFMemory[6] = " 1 2 3 4 5 6 7 8 9 0 ";
    load();
    EXPECT_EQ(memory(5)->text(), "4 5 6");
    EXPECT_FALSE(red(memory(5)));
    EXPECT_FALSE(red(memory(6)));
    focusIn(memory(6));
    // The leading and trailing blanks of memory 6 are not counted as keys.
    EXPECT_EQ(find("DigitCounter")->text(), "10");
    focusOut(memory(6));
    editor->DoApply(); // as leaving the tab does
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(tables.DTMFMemory[5], "4 5 6 ");

    // Edited and put back as shown: still no change; another key is one.
    type(memory(5), "4 5 6 7");
    // Red marks a box whose text differs from what is stored.
    EXPECT_TRUE(red(memory(5)));
    QTest::keyClick(memory(5), Qt::Key_Backspace);
    // The two backspaces remove " 7", and the box matches what it shows from the store again.
    QTest::keyClick(memory(5), Qt::Key_Backspace);
    EXPECT_FALSE(red(memory(5)));
    editor->DoApply();
    EXPECT_FALSE(anyFlag());
    type(memory(5), "4 5 6 7");
    find<QPushButton>("Cancel")->click();
    // Cancel restores the shown, trimmed text.
    EXPECT_EQ(memory(5)->text(), "4 5 6");
    EXPECT_FALSE(red(memory(5)));
    type(memory(5), "4 5 6 7");
    editor->DoApply();
    // A real new key is stored as typed, and the trailing blank of the old value is gone.
    EXPECT_EQ(tables.DTMFMemory[5], "4 5 6 7");
    EXPECT_TRUE(tables.DTMFMemoryChanged[5]);
}

TEST_F(DtmfMemoriesTest, AnEmptyMemoryStaysEmptyAndAnEmptiedOneIsStoredAsEmpty)
{
    load();
    EXPECT_EQ(memory(1)->text(), "");
    // An empty memory shows NoneStored only as a placeholder, so the box text stays empty.
    EXPECT_EQ(memory(1)->placeholderText(), NoneStored);
    type(memory(1), "9");
    // Typed and then emptied again, memory 1 equals its stored NoneStored, so no flag is raised.
    type(memory(1), ""); // clicked into and left empty
    type(memory(2), "");
    type(memory(3), "a b");
    EXPECT_EQ(memory(3)->text(), "a b") << "the box keeps what was typed";
    editor->DoApply();
    EXPECT_EQ(tables.DTMFMemory[1], NoneStored);
    EXPECT_FALSE(tables.DTMFMemoryChanged[1]);
    EXPECT_EQ(tables.DTMFMemory[2], NoneStored);
    // Memory 2 held "1 2", so emptying it stores NoneStored and raises its flag.
    EXPECT_TRUE(tables.DTMFMemoryChanged[2]);
    EXPECT_EQ(tables.DTMFMemory[3], "A B");
    // Each stored memory reads back as it is.
    const ValueRule& reader = FindStem("DTMFMemory").rule;
    for (int i = 1; i <= Count::DTMFMemories; ++i)
        EXPECT_TRUE(reader.accepts(reader.normalised(tables.DTMFMemory[i]))) << i;
}

TEST_F(DtmfMemoriesTest, AnEmptiedMemoryIsSentEmptyByTheNextUpload)
{
    tables.DTMFMemory[5] = "4 5 6 ";
    load();
    type(memory(2), "");
    type(memory(5), "");
    editor->DoApply();
    ASSERT_TRUE(tables.DTMFMemoryChanged[2] && tables.DTMFMemoryChanged[5]);

    RecordingTransport link;
    ScriptedDialogs upload;
    EXPECT_EQ(ChangesUpload(tables, link, upload).run(), UploadRunner::Result::Completed);
    // One line for each emptied memory, 2 then 5; a successful upload clears the memory flags.
    EXPECT_EQ(link.lines(), (QStringList{"1*210502", "1*210505"}));
    EXPECT_FALSE(tables.DTMFMemoryChanged.any(true));
}

// The box emptied by the check holds what the file cannot read back: Apply
// names it and stores nothing, rather than a "0" the box never showed.
TEST_F(DtmfMemoriesTest, DurationAndDelayAreRefusedAbove255AndAnEmptiedBoxIsRefusedByName)
{
    for (const bool duration : {true, false}) {
        const QString name = duration ? "DTMFDurSet" : "DTMFDelaySet";
        SetUp();
        load();
        dialogs.script.clear();
        QLineEdit* box = find(name);
        // 256 is one past the range, so the check speaks and empties the box.
        type(box, "256");
        const auto shown = dialogs.script.messages();
        ASSERT_EQ(shown.size(), 1u) << name.toStdString();
        EXPECT_EQ(shown[0].text, "Value must be between 0 and 255. Try again.");
        EXPECT_EQ(shown[0].icon, Dialogs::Icon::None);
        EXPECT_EQ(box->text(), "") << "emptied";
        const QString& stored = duration ? tables.DTMFDur : tables.DTMFDelay;
        const QString before = stored;
        tables.DTMFChanged = false;
        // An accepted edit elsewhere, to show that a refused Apply drops it too.
        type(find("DTMFSet(4)"), "1 2");
        editor->DoApply();
        // The second message is the Apply's refusal of the emptied box.
        ASSERT_EQ(dialogs.script.messages().size(), 2u);
        EXPECT_EQ(dialogs.script.messages()[1].text,
                  QString(duration ? "Duration" : "Delay")
                      + ": \"\" cannot be stored, because the configuration file could not read it back. "
                        "Nothing was applied.");
        EXPECT_EQ(stored, before) << name.toStdString();
        EXPECT_EQ(tables.DTMFMemory[4], "NONE STORED") << "nothing of that Apply";
        EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(tables.DTMFChanged);

        // 255, the top of the range, is accepted, and the same Apply now stores memory 4 as well.
        type(box, "255");
        editor->DoApply();
        EXPECT_EQ(stored, "255");
        EXPECT_EQ(tables.DTMFMemory[4], "1 2");
        EXPECT_EQ(dialogs.script.messages().size(), 2u);
        EXPECT_TRUE(tables.DTMFChanged);
    }
    // Each pass sets one of the two flags, so both are up after the loop.
    EXPECT_TRUE(tables.DTMFDurChanged);
    EXPECT_TRUE(tables.DTMFDelayChanged);
}

TEST_F(DtmfMemoriesTest, CancelPutsBackTheStoredMemories)
{
    load();
    type(memory(2), "3");
    type(memory(6), "4 4");
    // Memory 6 differs from its stored NoneStored, so it shows red before Cancel.
    EXPECT_TRUE(red(memory(6)));
    find<QPushButton>("Cancel")->click();
    EXPECT_EQ(memory(2)->text(), "1 2");
    EXPECT_EQ(memory(6)->text(), "");
    EXPECT_FALSE(red(memory(6)));
    editor->DoApply();
    // Cancel left every copy equal to the store, so Apply raises nothing.
    EXPECT_FALSE(anyFlag());
}

} // namespace
