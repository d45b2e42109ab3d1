#include "CodesFixture.h"
#include "download/OptionBoardFile.h"
#include "editors/ports/SpecialCodes.h"
#include "link/CommandCatalogue.h"
#include "store/ProgramName.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QApplication>
#include <QClipboard>
#include <map>

namespace {

using S = SettingsTables;

struct SpecialCodesTest : EditorTest<SpecialCodes, CodesFixture> {
    SpecialCodes& load() { return EditorTest::load(link); }
    QListWidget* tollList() const { return find<QListWidget>("TollRestrictList"); }
    void addToll(const QString& entry)
    {
        type(find("TollRestrictSet"), entry);
        find<QPushButton>("TollAdd")->click();
    }
    void deleteToll(int row)
    {
        tollList()->setCurrentRow(row);
        find<QPushButton>("TollDelete")->click();
    }
    // The window's messages are plain: the program's title, no icon, OK only.
    bool allPlain() const
    {
        for (const auto& m : dialogs.script.messages())
            if (m.title != ProgramName || m.icon != Dialogs::Icon::None || m.buttons != Dialogs::Buttons::Ok)
                return false;
        return true;
    }
    bool anyCodeFlag() const
    {
        return tables.CurrentPortUnlockChanged.any(true);
    }
};

// The user's typing sets no flag and nothing is sent until Apply, which
// sends only what the boxes hold when it runs.
TEST_F(SpecialCodesTest, TypingSetsNoFlagAndABoxEmptiedAgainSendsNothing)
{
    load();
    type(find("NewLockSet"), "5");
    type(find("NewTerminatorSet"), "#");
    type(find("NewPortUnlockSet(2)"), "77");
    EXPECT_FALSE(anyCodeFlag());

    type(find("NewLockSet"), "");
    type(find("NewTerminatorSet"), " ");
    type(find("NewPortUnlockSet(2)"), "");
    editor->DoApply();
    EXPECT_TRUE(port.log().isEmpty()) << "nothing sent, not even the port opened";
    EXPECT_FALSE(anyCodeFlag());
    EXPECT_EQ(profile.writeCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// Serial mode leaves a new unlock code's flag for the upload. Loaded again
// (after a download, say), the window shows the codes in use and empty "New"
// boxes, keeps that flag, and sends or writes nothing more.
TEST_F(SpecialCodesTest, AReloadKeepsAnUnlockCodeWaitingForTheUploadAndSendsNothing)
{
    load();
    type(find("NewPortUnlockSet(3)"), "3579");
    editor->DoApply();
    const int written = profile.writeCount();
    load();
    for (const char* box : {"NewPortUnlockSet(1)", "NewPortUnlockSet(2)", "NewPortUnlockSet(3)", "NewLockSet",
                            "NewTerminatorSet"})
        EXPECT_TRUE(find(box)->text().isEmpty()) << box;
    EXPECT_EQ(find("CurrentPortUnlock(3)")->text(), "3579");
    EXPECT_EQ(find("CurrentPortUnlock(2)")->text(), "456");
    EXPECT_EQ(find("CurrentLock")->text(), "0");
    EXPECT_EQ(find("CurrentTerminator")->text(), "D");
    EXPECT_TRUE(find("CurrentLock")->isReadOnly());

    editor->DoApply();
    EXPECT_TRUE(tables.CurrentPortUnlockChanged[3]);
    EXPECT_TRUE(port.log().isEmpty());
    EXPECT_EQ(profile.writeCount(), written);
    EXPECT_TRUE(messages().isEmpty());
}

// A code that breaks a rule, or that the Tarvex would hear otherwise than
// typed, stops the whole Apply in either mode: nothing sent, stored or
// written, and the message names the code and the rule.
TEST_F(SpecialCodesTest, ABrokenRuleStopsTheWholeApply)
{
    struct Case {
        const char* box;
        QString typed;
        QString message;
    } cases[] = {
        {"NewLockSet", "d", "The new lock code \"D\" is also the terminator digit in use. The lock code and the "
                            "terminator digit may not be the same. Nothing was applied."},
        {"NewLockSet", "12345", "The new lock code \"12345\" has 5 keys. A lock code has 1 to 4 keys."},
        {"NewTerminatorSet", "0", "The new terminator digit \"0\" is a key the Tarvex's commands hold themselves, so "
                                  "it would end them early. Choose a terminator digit that no command holds: #, A, B, "
                                  "C or D."},
        {"NewPortUnlockSet(1)", "12x", "The new unlock code of port 1 \"12X\" holds \"X\", which is no DTMF key. A "
                                       "code is made of the keys 0-9, *, # and A-D only."},
        // The Tarvex would stop at "12", the "D" in use ending the command.
        {"NewPortUnlockSet(1)", "12D4", "The new unlock code of port 1 \"12D4\" holds \"D\", the terminator digit in "
                                        "use, which would end the command there. Nothing was applied."},
        {"NewTerminatorSet", "2", "The new terminator digit \"2\" is a key the Tarvex's commands hold themselves, so "
                                  "it would end them early. Choose a terminator digit that no command holds: #, A, B, "
                                  "C or D."},
        {"NewTerminatorSet", "#", "MacroCode, number 3: \"12#\" holds \"#\", the new terminator digit \"#\", which "
                                  "would end the command there. Nothing was applied."},
    };
    tables.MacroCode[3] = "12#"; // a stored run code, which a "#" terminator would cut
    const SettingsTables stored = tables;
    for (const bool dtmf : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString() + (dtmf ? ", DTMF" : ", serial"));
            // Each case from the same codes, whatever a case before it let through.
            tables = stored;
            tables.ComPortValue = dtmf ? "0" : "2";
            dialogs.script.clear();
            const qsizetype logged = port.log().size(), played = sound.calls().size();
            const int written = profile.writeCount();
            load();
            type(find("RingNumberSet"), "4");
            type(find("NewTerminatorSet"), "");
            type(find(c.box), c.typed);
            editor->DoApply();
            EXPECT_EQ(messages(), QStringList{c.message});
            EXPECT_TRUE(allPlain());
            EXPECT_EQ(port.log().size(), logged) << "no line sent, no transmitter keyed";
            EXPECT_EQ(sound.calls().size(), played);
            EXPECT_EQ(tables.RingNumber, "2") << "nothing of the Apply was stored";
            EXPECT_EQ(tables.CurrentPortUnlock[1], "123");
            EXPECT_EQ(tables.CurrentLock, "0");
            EXPECT_EQ(tables.Terminator, "D");
            EXPECT_FALSE(anyCodeFlag());
            EXPECT_EQ(profile.writeCount(), written);
            EXPECT_EQ(find(c.box)->text(), c.typed) << "left for the user to mend";
        }
}

// A new code is sent once: the box the controller's code came from is
// emptied, so leaving the tab again sends nothing more.
TEST_F(SpecialCodesTest, ACodeSentIsNotSentAgainByTheNextApply)
{
    answers = {"+"};
    load();
    type(find("NewLockSet"), "5");
    editor->DoApply();
    EXPECT_EQ(lines(), QStringList{"1*90105"});
    EXPECT_EQ(find("NewLockSet")->text(), "");
    EXPECT_EQ(find("CurrentLock")->text(), "5");
    editor->DoApply();
    EXPECT_EQ(lines(), QStringList{"1*90105"});
    EXPECT_EQ(messages(), QStringList{"New Lock Code Has Been Successfully Sent To The Tarvex"});
}

// Applied for a file command, the upload or the download, the tab's settings
// are stored and a new code, even one that breaks a rule, neither checked nor
// sent: it waits in its box for the tab's own Apply.
TEST_F(SpecialCodesTest, AnApplyForACommandStoresTheSettingsAndLeavesTheNewCodesWaiting)
{
    answers = {"+"};
    load();
    type(find("AnswerCodeSet"), "4444");
    type(find("NewLockSet"), "d"); // the terminator: the tab's own Apply refuses it
    EXPECT_TRUE(editor->applyForCommand());
    EXPECT_EQ(tables.AnswerCode, "4444");
    EXPECT_TRUE(tables.AnswerCodeChanged);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(find("NewLockSet")->text(), "d");
    type(find("NewLockSet"), "5");
    editor->DoApply();
    EXPECT_EQ(lines(), QStringList{"1*90105"});
}

// While the codes are on their way the window takes no input: nothing else
// can start, and no file can be opened under the editor.
TEST_F(SpecialCodesTest, TheWindowTakesNoInputWhileTheCodesAreOnTheirWay)
{
    QWidget window; // owns the editor
    auto* layout = new QVBoxLayout(&window);
    auto* codes = new SpecialCodes(context, link, &window);
    layout->addWidget(codes);
    std::vector<bool> enabled;
    port.setResponder([&](const QByteArray& written) {
        if (!written.endsWith('\r'))
            return;
        enabled.push_back(window.isEnabled());
        port.queueReply(written.startsWith("1*9010") ? "+" : "-");
    });
    type(find(window, "NewLockSet"), "5");
    type(find(window, "NewTerminatorSet"), "#");
    codes->DoApply();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(window.isEnabled()) << "again once they went, or failed";
    EXPECT_EQ(tables.CurrentLock, "5");
    EXPECT_EQ(tables.Terminator, "D");
    EXPECT_EQ(find(window, "NewTerminatorSet")->text(), "#");
}

// The codes in use as the file holds them, letters upper-cased: an erased
// controller's byte 255 stays itself, no capital Latin-1 has no room for.
TEST_F(SpecialCodesTest, TheCodesInUseShowAsStored)
{
    const QString ff = QStringLiteral("\u00FF");
    tables.CurrentPortUnlock[1] = "12" + ff;
    tables.CurrentLock = ff.repeated(4);
    tables.CurrentTerminator = "b";
    load();
    EXPECT_EQ(find("CurrentPortUnlock(1)")->text(), "12" + ff);
    EXPECT_EQ(find("CurrentLock")->text(), ff.repeated(4));
    EXPECT_EQ(find("CurrentTerminator")->text(), "B");
}

// A lower-case terminator is one key with the capital: stored, written and
// sent as such.
TEST_F(SpecialCodesTest, ALowerCaseTerminatorIsStoredWrittenAndSentUpperCased)
{
    answers = {"+"};
    load();
    type(find("NewTerminatorSet"), "b");
    editor->DoApply();
    ASSERT_EQ(lines(), QStringList{"1*9020B"}) << messages().join(u'\n').toStdString();
    EXPECT_EQ(tables.Terminator, "B");
    EXPECT_EQ(tables.CurrentTerminator, "B");
    EXPECT_EQ(fileKey("Terminator"), "B");
    EXPECT_EQ(find("CurrentTerminator")->text(), "B");
    EXPECT_EQ(messages(), QStringList{"New Terminator Digit Has Been Successfully Sent To The Tarvex"});
    EXPECT_TRUE(allPlain());
}

// Serial mode: a new unlock code is written and taken at once, its flag left
// for the upload, which the controller learns it from; nothing is sent now.
TEST_F(SpecialCodesTest, SerialUnlockCodeIsTakenAtOnceAndLeftForTheUpload)
{
    load();
    type(find("NewPortUnlockSet(3)"), "3579");
    editor->DoApply();
    EXPECT_TRUE(port.log().isEmpty());
    EXPECT_EQ(tables.CurrentPortUnlock[3], "3579");
    EXPECT_TRUE(tables.CurrentPortUnlockChanged[3]);
    EXPECT_EQ(fileKey("CurrentPortUnlock(3)"), "3579");
    EXPECT_EQ(find("NewPortUnlockSet(3)")->text(), "");
    EXPECT_EQ(find("CurrentPortUnlock(3)")->text(), "3579");
    EXPECT_TRUE(messages().isEmpty());
}

// DTMF mode, a new one-key lock code and a new terminator in one Apply: the
// lock first, closed with itself; the terminator closed with the new lock
// code and the old terminator; every later command ends with the new one.
// Each frame is keyed, from the key-up delay to its last tone.
TEST_F(SpecialCodesTest, DtmfLockAndTerminatorFramesAreKeyedAndLaterCommandsEndWithTheNewTerminator)
{
    dtmfMode();
    tables.KeyUpDelayValue = "200";
    load();
    type(find("NewLockSet"), "5");
    type(find("NewTerminatorSet"), "#");
    editor->DoApply();
    EXPECT_EQ(heard(), "123D" "*90105D" "5D"
                       "123D" "*9020#D" "5D");
    EXPECT_EQ(unkeyedMs, 0);
    EXPECT_FALSE(port.keyed());
    EXPECT_EQ(tables.CurrentLock, "5");
    EXPECT_EQ(tables.Lock, "5");
    EXPECT_EQ(tables.Terminator, "#");
    EXPECT_EQ(fileKey("Lock"), "5");
    EXPECT_EQ(fileKey("Terminator"), "#");
    EXPECT_TRUE(messages().isEmpty());

    AtOnce later;
    tables.HangTime[2] = "50";
    later.commands = {BuildCommand(CommandId::HangTime, tables, 2)};
    later.unlockPort = 2;
    ASSERT_TRUE(link.sendAtOnce(later));
    EXPECT_TRUE(heard().endsWith("456#" "*100050#" "5#")) << heard().toStdString();
}

// A new terminator typed in the same Apply as a value that holds it (an
// autodial number, a toll entry, the User DTMF Prefix) is refused with it in
// either mode: nothing sent, keyed or stored, and the message names the value
// and the new terminator. The same Apply without the clash goes through, the
// new terminator heard as meant.
namespace {
// A fixture of its own for each case of a table.
struct FreshCodesEditor final : SpecialCodesTest {
    void TestBody() override {}
};
} // namespace

TEST(SpecialCodesRelations, ANewTerminatorAndAValueOfItsOwnApplyThatHoldsItAreRefusedTogether)
{
    using F = FreshCodesEditor;
    struct Case {
        const char* what;
        QString clash, fine;
        std::function<void(F&, const QString&)> edit;
        std::function<QString(const SettingsTables&)> stored;
        QString named;
    } cases[] = {
        {"an autodial number", "555#1234", "5551234",
         [](F& f, const QString& v) {
             F::pick(f.find<QComboBox>("AutoDialSlotSet"), "1");
             F::type(f.find("AutoDialNumberSet"), v);
         },
         [](const SettingsTables& t) { return t.AutoDial[1]; }, "Phone Number (1)"},
        {"a toll entry", "1#2", "1*2",
         [](F& f, const QString& v) {
             if (f.tollList()->count() > 0)
                 f.deleteToll(0);
             f.addToll(v);
         },
         [](const SettingsTables& t) { return t.TollRestrict[1]; }, "Toll Restrict (1)"},
        {"the User DTMF Prefix", "48#15", "4815",
         [](F& f, const QString& v) { F::type(f.find("CurrentCommandPrefixSet"), v); },
         [](const SettingsTables& t) { return t.CommandPrefix; }, "User DTMF Prefix"},
    };
    for (const bool dtmf : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (dtmf ? ", DTMF" : ", serial"));
            F f;
            f.tables.ComPortValue = dtmf ? "0" : "2";
            const SettingsTables before = f.tables;
            f.load();
            F::type(f.find("NewTerminatorSet"), "#");
            c.edit(f, c.clash);
            f.editor->DoApply();
            ASSERT_EQ(f.messages().size(), 1);
            const QString message = f.messages().front();
            EXPECT_TRUE(message.startsWith(c.named + ": \"" + c.clash + "\" holds \"#\", the new terminator digit "
                                           "\"#\"")) << message.toStdString();
            EXPECT_TRUE(f.port.written().isEmpty()) << "nothing sent";
            EXPECT_TRUE(f.sound.calls().isEmpty()) << "nothing keyed";
            EXPECT_TRUE(f.port.log().isEmpty());
            EXPECT_EQ(c.stored(f.tables), c.stored(before));
            EXPECT_EQ(f.tables.Terminator, "D");
            EXPECT_EQ(f.find("NewTerminatorSet")->text(), "#") << "the code waits in its box";

            // Mended: the value and the terminator go in together.
            f.dialogs.script.clear();
            f.answers = {"+"};
            c.edit(f, c.fine);
            f.editor->DoApply();
            EXPECT_EQ(f.messages(), dtmf ? QStringList() : QStringList{"New Terminator Digit Has Been Successfully Sent "
                                                                        "To The Tarvex"});
            EXPECT_EQ(c.stored(f.tables), c.fine);
            EXPECT_EQ(f.tables.Terminator, "#");
            if (dtmf)
                EXPECT_EQ(f.heard(), "123D" "*9020#D" "0D");
            else
                EXPECT_EQ(f.lines(), QStringList{"1*9020#"});
        }
}

// A new unlock code refused with a new terminator of the same Apply is named
// as the new code of its port, never as the code in use.
TEST_F(SpecialCodesTest, ARefusedNewCodeIsNamedAsNew)
{
    load();
    type(find("NewPortUnlockSet(1)"), "12B4");
    type(find("NewTerminatorSet"), "B");
    editor->DoApply();
    EXPECT_EQ(messages(), QStringList{"The new unlock code of port 1 \"12B4\" holds \"B\", the new terminator digit "
                                      "\"B\", which would end the command there. Nothing was applied."});
    EXPECT_EQ(tables.CurrentPortUnlock[1], "123");
    EXPECT_TRUE(port.written().isEmpty());
}

// DTMF mode: a new unlock code of port 2 is opened with port 2's old code and
// not locked; sent, it needs no upload.
TEST_F(SpecialCodesTest, DtmfUnlockCodeOfPortTwoIsOpenedWithItsOldCode)
{
    dtmfMode();
    load();
    type(find("NewPortUnlockSet(2)"), "2468");
    editor->DoApply();
    EXPECT_EQ(heard(), "456D" "*90002468D");
    EXPECT_EQ(tables.CurrentPortUnlock[2], "2468");
    EXPECT_FALSE(tables.CurrentPortUnlockChanged[2]);
    EXPECT_EQ(fileKey("CurrentPortUnlock(2)"), "2468");
    EXPECT_EQ(unkeyedMs, 0);
}

// The keying port will not open: nothing is played, nothing taken, and the
// box keeps the code for another try.
TEST_F(SpecialCodesTest, DtmfCodeWhoseKeyingPortWillNotOpenIsNotTaken)
{
    dtmfMode();
    port.setOpenFailure("Device or resource busy");
    load();
    type(find("NewLockSet"), "5");
    editor->DoApply();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[0].startsWith("COM3 is in use by another program")) << messages()[0].toStdString();
    EXPECT_EQ(messages()[1], "Not sent to the Tarvex: the new lock code. The codes in use stay as they were; Apply "
                             "again to send it.");
    EXPECT_TRUE(sound.images().isEmpty());
    EXPECT_EQ(tables.CurrentLock, "0");
    EXPECT_EQ(fileKey("Lock"), "0");
    EXPECT_EQ(find("NewLockSet")->text(), "5");
}

// Each frame shows the captions of its controls; the table of access codes
// has a frame with no caption.
TEST_F(SpecialCodesTest, EachFrameShowsTheCaptionsOfItsControls)
{
    load();
    std::map<QString, QStringList> shown;
    for (const QGroupBox* frame : editor->findChildren<QGroupBox*>()) {
        QStringList& captions = shown[frame->title()];
        for (const QWidget* w : frame->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(frame))
                continue;
            if (const auto* label = qobject_cast<const QLabel*>(w))
                captions << label->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                captions << button->text();
        }
        captions.sort();
    }
    const std::map<QString, QStringList> expected = {
        {"", {"Current", "Global Lock", "New", "Port 1 Unlock", "Port 2 Unlock", "Port 3 Unlock", "Terminator"}},
        {"User DTMF Regenerate", {"Macro To Use", "Send To Port", "User DTMF Prefix"}},
        {"Autopatch",
         {"Answer Code", "Number of Rings to Answer", "Patch Muting", "Ports To Allow", "Prefix", "Timeout"}},
        {"Autodial Memories", {"AutoDial Slot", "Phone Number"}},
        {"Toll Restrict", {"&Add", "&Delete"}},
        {"DTMF Pad Test", {"Prefix"}},
        {"Pre Access Code", {}},
        {"Pre Program Prefix", {}},
        {"Macro SubSet", {"Enable", "Range"}},
        {"DTMF Mute Select", {"1st Digit", "2nd Digit"}},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(editor->windowTitle(), "Special Codes");
    EXPECT_EQ(find<QPushButton>("Apply")->text(), "&Apply");
    EXPECT_EQ(find<QPushButton>("Cancel")->text(), "C&ancel Changes");
}

TEST_F(SpecialCodesTest, ThePortSetListsStoreTheirCodes)
{
    tables.DTMFPort = "123";
    load();
    EXPECT_EQ(find<QComboBox>("EnablePatchSet")->currentText(), "Port 1");
    EXPECT_EQ(find<QComboBox>("DTMFPortSet")->currentText(), "All Ports");
    QStringList captions;
    for (int i = 0; i < find<QComboBox>("EnablePatchSet")->count(); ++i)
        captions << find<QComboBox>("EnablePatchSet")->itemText(i);
    EXPECT_EQ(captions, (QStringList{"NONE", "Port 1", "Port 2", "Port 3", "Ports 1 & 2", "Ports 1 & 3",
                                     "Ports 2 & 3", "All Ports"}));
    pick(find<QComboBox>("EnablePatchSet"), "Ports 1 & 3");
    EXPECT_TRUE(red(find<QComboBox>("EnablePatchSet")));
    pick(find<QComboBox>("DTMFPortSet"), "NONE");
    pick(find<QComboBox>("DTMFSpeechSet"), "NONE"); // "0" is stored: no change
    editor->DoApply();
    EXPECT_EQ(tables.EnablePatch, "13");
    EXPECT_TRUE(tables.EnablePatchChanged);
    EXPECT_EQ(tables.DTMFPort, "0");
    EXPECT_EQ(tables.DTMFSpeech, "0");
    EXPECT_TRUE(tables.CommandPrefixChanged) << "the user DTMF group's one flag";
    EXPECT_FALSE(tables.DataSaved);

    // Its ports in another order are the same set: shown, and stored, as such.
    tables.EnablePatch = "31";
    tables.DTMFPort = "321";
    tables.DataSaved = true;
    load();
    EXPECT_EQ(find<QComboBox>("EnablePatchSet")->currentText(), "Ports 1 & 3");
    EXPECT_EQ(find<QComboBox>("DTMFPortSet")->currentText(), "All Ports");
    EXPECT_FALSE(red(find<QComboBox>("EnablePatchSet")));
    EXPECT_EQ(tables.EnablePatch, "13");
    EXPECT_EQ(tables.DTMFPort, "123");
    EXPECT_TRUE(tables.DataSaved);
}

// A prefix whose "0" means none: "NONE" shows and stores "0", a key too many
// empties the box, and a change of it alone marks the configuration unsaved.
TEST_F(SpecialCodesTest, APrefixOfAFewKeysWhoseZeroIsNone)
{
    struct Case {
        const char* box;
        QString SettingsTables::* setting;
        bool SettingsTables::* flag;
        bool SettingsTables::* section;
        QString tooLong, message, fits;
    } cases[] = {
        {"PreAccessSet", &S::PreAccessPrefix, &S::PreAccessPrefixChanged, &S::SpecialCodesChanged, "1234",
         "You can have a maximum of 3 digits. Try Again", "987"},
        {"PreProgramSet", &S::PreProgramPrefix, &S::PreProgramPrefixChanged, &S::SpecialCodesChanged, "1234",
         "You can have a maximum of 3 digits. Try Again", "987"},
        {"MacroRangeSet", &S::MacroSubset, &S::MacroSubsetValueChanged, &S::MacroSubsetChanged, "12345",
         "You can have a maximum of 4 digits. Try Again", "1234"},
    };
    const auto clearFlags = [this](const Case& c) {
        tables.*c.flag = tables.SpecialCodesChanged = tables.MacroSubsetChanged = false;
        tables.DTMFMuteDigitSelectChanged = false;
        tables.DataSaved = true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.script.clear();
        load();
        EXPECT_EQ(find(c.box)->text(), "NONE");
        type(find(c.box), c.tooLong);
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_TRUE(allPlain());
        EXPECT_EQ(find(c.box)->text(), "");

        type(find(c.box), c.fits);
        editor->DoApply();
        EXPECT_EQ(tables.*c.setting, c.fits);
        EXPECT_TRUE(tables.*c.flag);
        EXPECT_FALSE(tables.DataSaved) << "a change of this one setting";
        EXPECT_TRUE(tables.*c.section) << "the next save writes its section";
        const int raised = tables.SpecialCodesChanged + tables.MacroSubsetChanged + tables.DTMFMuteDigitSelectChanged;
        EXPECT_EQ(raised, 1) << "and no other";

        clearFlags(c);
        load();
        type(find(c.box), "none");
        editor->DoApply();
        EXPECT_EQ(tables.*c.setting, "0");
        EXPECT_TRUE(tables.*c.flag);
        EXPECT_FALSE(tables.DataSaved);
        clearFlags(c);
    }
}

// The autopatch prefix and answer code cannot be empty: refused when their
// box is left and at Apply, with the stored code put back. An emptied ring
// count stops the Apply and is left for the user to mend.
TEST_F(SpecialCodesTest, AnEmptyAutopatchValueIsNeverStored)
{
    struct Case {
        const char* box;
        QString message;
        QString SettingsTables::* setting;
        bool putBack;
    } cases[] = {
        {"APPrefixSet", "The Autopatch Prefix MUST be at least one digit long. Please try again", &S::APPrefix, true},
        {"AnswerCodeSet", "The Answer Code MUST be at least one digit long. Please try again", &S::AnswerCode, true},
        {"RingNumberSet", "Number of Rings to Answer: \"\" cannot be stored, because the configuration file could "
                          "not read it back. Nothing was applied.",
         &S::RingNumber, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        dialogs.script.clear();
        const QString stored = tables.*c.setting;
        load();
        type(find(c.box), " ");
        editor->DoApply(); // the tab is left with the focus in the box
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_TRUE(allPlain());
        EXPECT_EQ(tables.*c.setting, stored);
        EXPECT_EQ(find(c.box)->text(), c.putBack ? stored : " ");
        EXPECT_TRUE(tables.DataSaved);
    }
}

TEST_F(SpecialCodesTest, AnAutodialSlotEditedSetsItsFlagOnly)
{
    tables.AutoDial[57] = "5551212";
    load();
    pick(find<QComboBox>("AutoDialSlotSet"), "57");
    EXPECT_EQ(find("AutoDialNumberSet")->text(), "5551212");
    type(find("AutoDialNumberSet"), "5551313");
    EXPECT_TRUE(red(find("AutoDialNumberSet")));
    pick(find<QComboBox>("AutoDialSlotSet"), "1");
    editor->DoApply();
    EXPECT_EQ(tables.AutoDial[57], "5551313");
    EXPECT_TRUE(tables.AutoDialChanged[57]);
    int flagged = 0;
    for (int slot = 1; slot <= Count::AutoDialSlots; ++slot)
        flagged += tables.AutoDialChanged[slot] ? 1 : 0;
    EXPECT_EQ(flagged, 1);
    EXPECT_TRUE(tables.SpecialCodesChanged);
    EXPECT_FALSE(tables.DataSaved);
}

// Flags left by a download wait for the upload; an Apply that changed
// nothing leaves a saved configuration saved.
TEST_F(SpecialCodesTest, AnApplyThatChangedNothingLeavesTheConfigurationSaved)
{
    tables.AutoDialChanged[3] = true;
    tables.TollRestrictChanged[1] = true;
    tables.DTMFMuteDigitSelect = "2";
    load();
    EXPECT_TRUE(find<QRadioButton>("SecondDigitSet")->isChecked());
    editor->DoApply();
    editor->DoApply();
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_FALSE(tables.SpecialCodesChanged);
    EXPECT_EQ(tables.DTMFMuteDigitSelect, "2");
}

// "2nd Digit" shows any stored value but "1"; showing it changes nothing.
// A mute digit that is neither is kept as stored until a button is picked:
// "7" shows as a button of its own, an empty value as none ticked.
TEST_F(SpecialCodesTest, AMuteDigitThatIsNeitherIsKeptUntilPicked)
{
    for (const char* stored : {"7", ""}) {
        SCOPED_TRACE(stored);
        tables.DTMFMuteDigitSelect = stored;
        tables.DTMFMuteDigitSelectValueChanged = false;
        tables.DataSaved = true;
        load();
        const QAbstractButton* checked =
            find<QGroupBox>("DTMFMuteDigitSelect")->findChild<QButtonGroup*>()->checkedButton();
        EXPECT_EQ(checked ? checked->text() : QString(), *stored ? "7 (as stored)" : "");
        EXPECT_FALSE(red(find<QRadioButton>("SecondDigitSet")));
        editor->DoApply();
        EXPECT_EQ(tables.DTMFMuteDigitSelect, stored);
        EXPECT_FALSE(tables.DTMFMuteDigitSelectValueChanged);
        EXPECT_TRUE(tables.DataSaved);
        find<QRadioButton>("FirstDigitSet")->click();
        editor->DoApply();
        EXPECT_EQ(tables.DTMFMuteDigitSelect, "1");
        EXPECT_TRUE(tables.DTMFMuteDigitSelectValueChanged);
    }
}

// A pasted text with a line break in it is one entry, its break dropped.
TEST_F(SpecialCodesTest, APastedTollEntryIsOneRow)
{
    load();
    QApplication::clipboard()->setText("12\r\n34");
    find("TollRestrictSet")->paste();
    find<QPushButton>("TollAdd")->click();
    ASSERT_EQ(tollList()->count(), 1);
    EXPECT_EQ(tollList()->item(0)->text(), "1234");
    editor->DoApply();
    EXPECT_EQ(tables.TollRestrict[1], "1234");
}

// Add and delete change the working list only; Apply writes the list to
// entries 1 to its count and empties and flags the ones after it that held
// an entry. The file is never edited behind Apply's back.
TEST_F(SpecialCodesTest, TollRestrictionListIsWrittenWholeAtApplyOnly)
{
    tables.TollRestrict[1] = "1900";
    tables.TollRestrict[2] = "1976";
    tables.TollRestrict[4] = "011";
    load();
    ASSERT_EQ(tollList()->count(), 3);
    deleteToll(0);
    deleteToll(0);
    addToll("1800");
    EXPECT_EQ(find("TollRestrictSet")->text(), "");
    EXPECT_EQ(tables.TollRestrict[1], "1900") << "nothing stored before Apply";
    EXPECT_EQ(profile.writeCount(), 0);
    EXPECT_FALSE(tables.TollRestrictChanged.any(true));

    editor->DoApply();
    EXPECT_EQ((QStringList{tables.TollRestrict[1], tables.TollRestrict[2], tables.TollRestrict[3],
                           tables.TollRestrict[4]}),
              (QStringList{"011", "1800", "", ""}));
    EXPECT_EQ((std::vector<bool>{tables.TollRestrictChanged[1], tables.TollRestrictChanged[2],
                                 tables.TollRestrictChanged[3], tables.TollRestrictChanged[4],
                                 tables.TollRestrictChanged[5]}),
              (std::vector<bool>{true, true, false, true, false}));
    EXPECT_TRUE(tables.SpecialCodesChanged);
    EXPECT_EQ(profile.writeCount(), 0);

    // A fresh load shows what was stored, in order.
    load();
    ASSERT_EQ(tollList()->count(), 2);
    EXPECT_EQ(tollList()->item(1)->text(), "1800");
}

// Tabbing into the list makes its first entry current without selecting it:
// Delete then removes nothing.
TEST_F(SpecialCodesTest, TollDeleteRemovesOnlyASelectedEntry)
{
    tables.TollRestrict[1] = "1900";
    tables.TollRestrict[2] = "1976";
    load();
    focusIn(tollList());
    ASSERT_EQ(tollList()->currentRow(), 0);
    ASSERT_TRUE(tollList()->selectedItems().isEmpty());
    find<QPushButton>("TollDelete")->click();
    EXPECT_EQ(tollList()->count(), 2);

    tollList()->item(1)->setSelected(true);
    find<QPushButton>("TollDelete")->click();
    ASSERT_EQ(tollList()->count(), 1);
    EXPECT_EQ(tollList()->item(0)->text(), "1900") << "the selected entry, not the current one";
    editor->DoApply();
    EXPECT_EQ(tables.TollRestrict[1], "1900");
    EXPECT_EQ(tables.TollRestrict[2], "");
}

TEST_F(SpecialCodesTest, TheHundredAndFirstTollEntryIsRefused)
{
    for (int i = 1; i <= Count::TollEntries; ++i)
        tables.TollRestrict[i] = QString::number(1000 + i);
    load();
    addToll("999");
    EXPECT_EQ(messages(), QStringList{"The toll restriction list holds at most 100 entries. Delete one before you add "
                                      "another."});
    EXPECT_TRUE(allPlain());
    EXPECT_EQ(tollList()->count(), Count::TollEntries);
    EXPECT_EQ(find("TollRestrictSet")->text(), "999") << "kept for after a delete";
    deleteToll(99);
    find<QPushButton>("TollAdd")->click();
    editor->DoApply();
    EXPECT_EQ(tables.TollRestrict[100], "999");
    EXPECT_TRUE(tables.TollRestrictChanged[100]);
}

TEST_F(SpecialCodesTest, CancelPutsBackTheStoredValuesAndEmptiesTheNewCodes)
{
    load();
    type(find("NewLockSet"), "5");
    type(find("APPrefixSet"), "B2");
    addToll("1900");
    find<QPushButton>("Cancel")->click();
    EXPECT_EQ(find("NewLockSet")->text(), "");
    EXPECT_EQ(find("APPrefixSet")->text(), "A1");
    EXPECT_EQ(tollList()->count(), 0);
    editor->DoApply();
    EXPECT_TRUE(port.log().isEmpty());
    EXPECT_TRUE(tables.DataSaved);
}

} // namespace

// The option board's memory reaches the editor as typing would: the toll list
// holds the board's entries in its order, the answer code and rings are red
// until Apply stores them.
TEST_F(SpecialCodesTest, TheOptionBoardFillsItsBoxesAsTyped)
{
    tables.TollRestrict[1] = "976";
    tables.TollRestrict[2] = "900";
    SpecialCodes& codes = load();
    OptionBoardFile board;
    board.tollRestrict = {{12, "911"}, {3, "411"}};
    board.answerCode = "";
    board.ringNumber = "4";
    tables.TollRestrict[12] = "911";
    tables.TollRestrict[3] = "411";
    codes.showOptionBoard(board);

    ASSERT_EQ(tollList()->count(), 2);
    EXPECT_EQ(tollList()->item(0)->text(), "911");
    EXPECT_EQ(tollList()->item(1)->text(), "411");
    auto* answer = find<QLineEdit>("AnswerCodeSet");
    auto* rings = find<QLineEdit>("RingNumberSet");
    EXPECT_EQ(answer->text(), "");
    EXPECT_EQ(rings->text(), "4");
    EXPECT_TRUE(red(answer));
    EXPECT_TRUE(red(rings));
    EXPECT_EQ(tables.RingNumber, "2") << "stored only by Apply";
}
