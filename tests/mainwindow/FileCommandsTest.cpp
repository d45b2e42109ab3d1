/*
 * Tests that drive the main window's New, Open, Save, Save As and Exit commands, then check the
 * settings tables, the data and ini files written in a temporary directory, and the dialogs shown.
 * Each fixture starts the window on a data file. Answers are queued with dialogs.answer and
 * dialogs.answerFile before a command runs, and the command uses them in order as it shows its
 * questions and file dialogs. FileCommandsTest works with the fixture's default editors, setting
 * and reading their pendingEdit, refuses and events. The later fixtures set makeTabs to EditorTabs
 * to use the program's own editors, and compare the file's lines before and after to show that a
 * walk or one edit changes only the expected line.
 */
#include "MainFixture.h"

#include "RandomBytes.h"
#include "SentSettings.h"
#include "StoreFixture.h"
#include "download/OptionBoardFile.h"
#include "editors/ports/SpecialCodes.h"
#include "mainwindow/WindowTitle.h"
#include "store/KeyRegistry.h"
#include "store/rules/SendRules.h"

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

using Answer = Dialogs::Answer;
using Kind = ScriptedDialogs::Shown::Kind;

// The whole text of the Save Database question that Exit asks while tables.DataSaved is false; it
// is compared in full, so any change of wording fails the test.
const QString SaveQuestion = "You have not saved your new settings. All changes will be lost unless you do. Do "
                             "you want to save the database file before exiting?";

} // namespace

// Starts on first.dat with second.dat also present, so Save As has an existing file to be asked
// about and Open has a second file to read.
class FileCommandsTest : public MainFixture {
protected:
    void SetUp() override
    {
        first = datFile("first.dat");
        // Made only so that it exists before any command runs.
        second = datFile("second.dat");
        startOn(first);
    }
    FileCommands& files() { return main->files(); }
    // Clearing DataSaved directly is enough to make Exit, New and Open ask the Save Database
    // question without making an edit.
    void makeUnsaved() { tables.DataSaved = false; }
    // Reduces each shown dialog to one tag, so a sequence such as {"Save Database", "open"} is
    // checked in one comparison: a message gives its title, an open-file dialog gives "open", and
    // any other kind gives "save".
    QStringList kinds() const
    {
        QStringList out;
        for (const auto& s : dialogs.shown())
            out << (s.kind == Kind::Message ? s.title : s.kind == Kind::OpenFile ? "open" : "save");
        return out;
    }

    QString first, second;
};

TEST_F(FileCommandsTest, ExitWithNothingUnsavedWritesTheGeometryKeysThenTheLastFile)
{
    // Removing the ini means that after the exit it holds only the keys the exit wrote, in the
    // order they were written.
    QFile::remove(ini());
    serial.setPortNumber(1);
    // The port is opened first; the log then reading exactly open, close shows that Exit closes it
    // and opens nothing more.
    ASSERT_TRUE(serial.open().ok());
    files().fileExit();
    EXPECT_TRUE(main->hasEnded());
    EXPECT_EQ(serial.log(), (QStringList{"open", "close"}));
    const QString text = QString::fromLatin1(TempDir::read(ini()));
    QStringList keys;
    // Keys are taken as the text before the first '=' on each CRLF-separated line; section headers
    // and blank lines carry no '=' and drop out.
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        if (line.contains('='))
            keys << line.section('=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"Window Width", "Window Height", "Window Top", "Window Left", "Window State",
                                 "LastTarvexFile"}));
    EXPECT_EQ(iniKey("LastTarvexFile"), first);
    // The stored width is the window's pixel width times 15, so a width of 800 is written as
    // "12000".
    EXPECT_EQ(iniKey("Window Width"), QString::number(main->width() * 15));
}

TEST_F(FileCommandsTest, ExitNeverOpensAPortOnItsWayOut)
{
    files().fileExit();
    EXPECT_TRUE(serial.log().isEmpty());
    // Exit must not reach the upload path either: no port is logged and no upload window is made.
    EXPECT_EQ(main->uploadWindow(), nullptr);
}

TEST_F(FileCommandsTest, ExitWithUnsavedChangesAnsweredNoEndsWithoutTouchingTheSettingsFile)
{
    // The ini's bytes are kept so that answering No can be shown to write neither the geometry
    // keys nor LastTarvexFile.
    const QByteArray before = TempDir::read(ini());
    makeUnsaved();
    dialogs.answer(Answer::No);
    files().fileExit();
    EXPECT_TRUE(main->hasEnded());
    EXPECT_EQ(TempDir::read(ini()), before);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Save Database");
    EXPECT_EQ(dialogs.messages()[0].text, SaveQuestion);
    EXPECT_EQ(dialogs.messages()[0].buttons, Dialogs::Buttons::YesNoCancel);
}

TEST_F(FileCommandsTest, ExitKeepsRunningOnCancelAndOnASaveAsThatDidNotSave)
{
    makeUnsaved();
    dialogs.answer(Answer::Cancel);
    files().fileExit();
    EXPECT_FALSE(main->hasEnded());
    // Yes leads to a Save As whose file dialog is cancelled (nullopt); nothing is saved, so the
    // program must keep running.
    dialogs.answer(Answer::Yes);
    dialogs.answerFile(std::nullopt);
    files().fileExit();
    EXPECT_FALSE(main->hasEnded());
    EXPECT_FALSE(tables.DataSaved);
    // Closing the window is File Exit.
    dialogs.answer(Answer::Cancel);
    // Closing the window goes through the same question: with Cancel, close() returns false and
    // the window stays visible; with No it closes and the program ends.
    main->show();
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    dialogs.answer(Answer::No);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(main->hasEnded());
}

TEST_F(FileCommandsTest, PendingEditsOfEveryLoadedEditorAreAppliedBeforeTheUnsavedTest)
{
    // A pending edit marks the data unsaved only once it is applied, so Exit showing the question
    // proves the editor was applied before the unsaved test.
    editor(0)->pendingEdit = true;
    dialogs.answer(Answer::Cancel);
    files().fileExit();
    EXPECT_EQ(kinds(), QStringList{"Save Database"});
    EXPECT_FALSE(main->hasEnded());

    // Save writes the edit.
    editor(0)->pendingEdit = true;
    ASSERT_TRUE(files().fileSave());
    // The fixture's editor 0 edit is expected to set FanTime to "123", and the saved file shows
    // it.
    EXPECT_EQ(profile.read(first, "Timers", "FanTime"), "123");

    // The editor made late is applied too, also when another is in front,
    // the one in front first.
    main->selectTab(SpecialCodesTab);
    // Showing Special Codes and then Analog leaves Special Codes loaded but behind, so its edit
    // belongs to an editor that is not in front.
    main->selectTab(AnalogTab);
    events.clear();
    editor(SpecialCodesTab)->pendingEdit = true;
    ASSERT_TRUE(files().fileSave());
    EXPECT_FALSE(editor(SpecialCodesTab)->pendingEdit);
    ASSERT_FALSE(events.isEmpty());
    // Each event is recorded as "apply <tab> front <front tab>": the front Analog editor is
    // applied first, then Special Codes while Analog is still in front.
    EXPECT_EQ(events.front(), QStringLiteral("apply %1 front %1").arg(AnalogTab));
    EXPECT_TRUE(events.contains(QStringLiteral("apply %1 front %2").arg(SpecialCodesTab).arg(AnalogTab)));

    // An editor not in front that refuses comes to the front, and the command stops.
    editor(SpecialCodesTab)->refuses = true;
    tables.DataSaved = false;
    dialogs.clear();
    files().fileExit();
    EXPECT_FALSE(main->hasEnded());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(main->editors().frontTab(), SpecialCodesTab);
    EXPECT_EQ(main->currentTab(), SpecialCodesTab);
}

TEST_F(FileCommandsTest, SaveWritesEverySectionAndTheLastFile)
{
    // Emptied first, so the value Save writes to it can be seen.
    setIniKey("LastTarvexFile", "");
    makeUnsaved();
    ASSERT_TRUE(files().fileSave());
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_FALSE(tables.anySectionFlag());
    // Save clears every section flag that anySectionFlag checks, while CommandPrefixChanged is
    // expected to stay set.
    EXPECT_TRUE(tables.CommandPrefixChanged);
    EXPECT_EQ(iniKey("LastTarvexFile"), first);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(FileCommandsTest, AFailedSaveNamesTheFileAndTheReasonAndChangesNothing)
{
    // A path under folders that do not exist, so the write fails and nothing may be created.
    const QString nowhere = dir.path("missing/folder/x.dat");
    tables.CurrentDatFile = nowhere;
    makeUnsaved();
    EXPECT_FALSE(files().fileSave());
    EXPECT_FALSE(tables.DataSaved);
    EXPECT_TRUE(tables.TimersChanged);
    EXPECT_FALSE(QFile::exists(nowhere));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(nowhere));
    // The message must span more than one line: the file's name and the reason for the failure.
    EXPECT_GT(dialogs.messages()[0].text.count('\n'), 0);
    EXPECT_EQ(iniKey("LastTarvexFile"), first);
    // The window is expected to be enabled again after the failed write.
    EXPECT_TRUE(main->isEnabled());

    // Save As onto a path that cannot be written keeps the old name and title.
    tables.CurrentDatFile = first;
    // The title is set to the first file so that a failed Save As can be shown to leave both the
    // name and the title unchanged.
    main->setTitleFor(first);
    dialogs.answerFile(nowhere);
    EXPECT_FALSE(files().fileSaveAs());
    EXPECT_EQ(tables.CurrentDatFile, first);
    EXPECT_EQ(main->windowTitle(), MainWindowTitle(first));
    EXPECT_FALSE(tables.DataSaved);
}

TEST_F(FileCommandsTest, SavesAreNotReentrantAndTakeNoInputWhileWriting)
{
    int datWrites = 0;
    bool enabledWhileWriting = true;
    // onWrite runs while the profile writes a file; for the data file it counts the writes and
    // tries Save, Save As and Exit from inside the write. Each must be turned away, and the window
    // must be disabled during the write.
    profile.onWrite = [&](const QString& file) {
        if (file != first)
            return;
        ++datWrites;
        enabledWhileWriting = main->isEnabled();
        EXPECT_FALSE(files().fileSave());
        EXPECT_FALSE(files().fileSaveAs());
        files().fileExit();
    };
    ASSERT_TRUE(files().fileSave());
    // One write shows that the nested Save wrote nothing; the program still runs and is enabled
    // afterwards.
    EXPECT_EQ(datWrites, 1);
    EXPECT_FALSE(enabledWhileWriting);
    EXPECT_FALSE(main->hasEnded());
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(FileCommandsTest, SaveAsToANewNameRetitlesAndRemembersIt)
{
    // The expected title comes from MainWindowTitle, so the check holds however that function
    // shortens a long path.
    const QString third = dir.path("a-rather-long-folder-name/third.dat");
    QDir().mkpath(dir.path("a-rather-long-folder-name"));
    makeUnsaved();
    // Tab 4 is current beforehand, so the expectation that the current tab is 0 shows that Save As
    // returns to the first tab.
    main->selectTab(4);
    dialogs.answerFile(third);
    ASSERT_TRUE(files().fileSaveAs());
    // The save dialog proposes the current file as the name.
    EXPECT_EQ(dialogs.shown()[0].text, first); // proposed name
    EXPECT_EQ(dialogs.shown()[0].filter, "Tarvex Database Files (*.dat)");
    EXPECT_EQ(tables.CurrentDatFile, third);
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_TRUE(QFile::exists(third));
    EXPECT_EQ(iniKey("LastTarvexFile"), third);
    EXPECT_EQ(main->windowTitle(), MainWindowTitle(third));
    EXPECT_EQ(main->currentTab(), 0);
}

TEST_F(FileCommandsTest, SaveAsAnsweredNoAtFileAlreadyExistsKeepsThePreviousName)
{
    // The bytes of second are kept so the refusal can be shown to leave it untouched, and a later
    // plain Save can be shown to go to first, not second.
    const QByteArray refused = TempDir::read(second);
    makeUnsaved();
    dialogs.answerFile(second);
    dialogs.answer(Answer::No);
    EXPECT_FALSE(files().fileSaveAs());
    EXPECT_EQ(dialogs.messages()[0].text, "File Already Exists! Are you sure you want to overwrite?");
    EXPECT_EQ(tables.CurrentDatFile, first);
    EXPECT_FALSE(tables.DataSaved);
    tables.FanTime = "77";
    ASSERT_TRUE(files().fileSave());
    EXPECT_EQ(TempDir::read(second), refused);
    EXPECT_EQ(profile.read(first, "Timers", "FanTime"), "77");

    dialogs.answerFile(second);
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(files().fileSaveAs());
    EXPECT_EQ(profile.read(second, "Timers", "FanTime"), "77");
}

TEST_F(FileCommandsTest, SaveAsAddsDatToANameTypedWithoutAnExtension)
{
    ASSERT_TRUE(QFile::exists(second));
    const QByteArray secondBefore = TempDir::read(second);
    tables.FanTime = "77";
    // "second" is asked about as the "second.dat" it would overwrite.
    dialogs.answerFile(dir.path("second"));
    dialogs.answer(Answer::No);
    EXPECT_FALSE(files().fileSaveAs());
    EXPECT_EQ(kinds(), (QStringList{"save", "Save Database"}));
    EXPECT_EQ(TempDir::read(second), secondBefore);
    EXPECT_EQ(tables.CurrentDatFile, first);

    struct Case {
        QString typed, written;
    } cases[] = {{dir.path("mine"), dir.path("mine.dat")}, {dir.path("mine.txt"), dir.path("mine.txt")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.answerFile(c.typed);
        ASSERT_TRUE(files().fileSaveAs());
        EXPECT_EQ(tables.CurrentDatFile, c.written);
        EXPECT_EQ(profile.read(c.written, "Timers", "FanTime"), "77");
        EXPECT_EQ(iniKey("LastTarvexFile"), c.written);
        EXPECT_EQ(main->windowTitle(), MainWindowTitle(c.written));
    }
    // No extension-less "mine" file is ever written.
    EXPECT_FALSE(QFile::exists(dir.path("mine")));
}

TEST_F(FileCommandsTest, OpenReadsTheChosenFileAndLeavesItSaved)
{
    makeUnsaved();
    tables.FanTime = "77";
    // Special Codes is made current before the open so its editor exists, and its pointer is kept
    // to show it is replaced.
    main->tabBar()->setCurrentIndex(SpecialCodesTab);
    EditorWindow* codesBefore = main->editors().editor(SpecialCodesTab);
    dialogs.answer(Answer::No);
    dialogs.answerFile(second);
    ASSERT_TRUE(files().fileOpen());
    EXPECT_EQ(kinds(), (QStringList{"Save Database", "open"}));
    EXPECT_EQ(dialogs.shown()[1].filter, "Tarvex Database Files (*.dat)");
    EXPECT_EQ(tables.CurrentDatFile, second);
    // FanTime is read again from second, so the unsaved "77" is gone after answering No.
    EXPECT_NE(tables.FanTime, "77");
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_EQ(main->windowTitle(), MainWindowTitle(second));
    EXPECT_EQ(main->currentTab(), 0);
    // The access code editor was closed with the old file's codes; it is
    // made afresh from the new file when it is next needed.
    EXPECT_NE(main->editors().editor(SpecialCodesTab), codesBefore);
    EXPECT_FALSE(main->editors().isLoaded(SpecialCodesTab));
    // Every tab the window loads at start is loaded again after the open.
    for (int tab : main->editors().startUpTabs())
        EXPECT_TRUE(main->editors().isLoaded(tab));
}

// The editors loaded from the new file hold no edit, a stored text in another
// form ("05") loading as the editor keeps it ("5"): selecting the first tab
// after the load applies none of them, whichever tab was current before.
TEST_F(FileCommandsTest, OpenOrNewFromTheAnalogTabLeavesTheNewFileSaved)
{
    // The padded file stores RealLow(1) as "05", which the Analog editor keeps as "5"; the load's
    // rewrite must not count as an edit.
    const QString padded = datFile("padded.dat", {{"Analog", "RealLow(1)", "05"}});
    makeTabs = EditorTabs;
    for (const bool isNew : {false, true}) {
        SCOPED_TRACE(isNew ? "New" : "Open");
        // Each pass restarts on first, so New and Open each begin from the Analog tab with the
        // data saved.
        startOn(first);
        main->selectTab(AnalogTab);
        ASSERT_TRUE(tables.DataSaved);
        dialogs.clear();
        dialogs.answerFile(padded);
        // With the data saved, New asks nothing and goes straight to the open dialog, as the
        // expected list of tags shows.
        if (isNew)
            files().fileNew();
        else
            ASSERT_TRUE(files().fileOpen());
        EXPECT_EQ(kinds(), QStringList{"open"});
        EXPECT_EQ(tables.CurrentDatFile, padded);
        EXPECT_EQ(tables.RealLow[1], "5");
        EXPECT_TRUE(tables.DataSaved);
        EXPECT_FALSE(tables.anySectionFlag());
        EXPECT_FALSE(tables.MeterChanged.any(true));
        // After the load the Timers tab is both current and in front, whichever tab was current
        // before.
        EXPECT_EQ(main->currentTab(), TimersTab);
        EXPECT_EQ(main->editors().frontTab(), TimersTab);
    }
}

// A file whose values the load puts into the form the editors keep them in,
// the controller's: the user changed nothing, so Exit, New and Open ask
// nothing, opening writes nothing into the file, and the next Save writes
// those forms.
TEST_F(FileCommandsTest, ValuesTheLoadPutsIntoTheControllersFormAskNothingAndGoOutWithTheNextSave)
{
    // Each entry gives the text as stored in the file and the form the editors keep it in, which
    // the next Save writes; for example Hours(1) is stored "5" and saved "05".
    const struct {
        const char* stem;
        int index;
        const char* stored;
        const char* saved;
    } values[] = {
        {"TailCounter", 2, "255", "0"}, // on a port with no tail message
        {"ClockCorrection", 0, "-5", "A5"},
        {"RealLow", 1, "05", "5"},
        {"CWSpeed", 3, "020", "20"},
        {"InActivityMacro", 1, "001", "1"},
        {"AlarmLowMacroNum", 2, "007", "07"},
        {"Hours", 1, "5", "05"},
        {"DateFormat", 0, "Yes", "False"},
    };
    std::vector<ProfileEntry> changes;
    for (const auto& v : values)
        changes.push_back({FindStem(v.stem).section, FindStem(v.stem).keyName(v.index), v.stored});
    const QString file = datFile("forms.dat", changes);
    // Returns the keys whose text in the file differs from the stored forms (saved false) or the
    // saved forms (saved true); an empty list means all match.
    const auto inFile = [&](bool saved) {
        QStringList differ;
        for (const auto& v : values)
            if (const KeyStem& k = FindStem(v.stem); profile.read(file, k.section, k.keyName(v.index)) !=
                                                     (saved ? v.saved : v.stored))
                differ << k.keyName(v.index);
        return differ;
    };
    makeTabs = EditorTabs;
    for (const char* command : {"Exit", "New", "Open"}) {
        SCOPED_TRACE(command);
        startOn(file);
        dialogs.clear();
        // Queued for the open dialog of New and Open; Exit shows no file dialog, so the answer
        // goes unused there.
        dialogs.answerFile(file);
        if (command == QStringLiteral("Exit"))
            files().fileExit();
        else if (command == QStringLiteral("New"))
            files().fileNew();
        else
            ASSERT_TRUE(files().fileOpen());
        EXPECT_FALSE(kinds().contains("Save Database")) << kinds().join("|").toStdString();
        EXPECT_EQ(main->hasEnded(), command == QStringLiteral("Exit"));
        // The commands asked nothing and wrote nothing, so the file still holds the stored forms.
        EXPECT_EQ(inFile(false), QStringList());
    }
    // The last pass opened the same file again, so this Save writes the editors' forms into it.
    ASSERT_TRUE(files().fileSave());
    EXPECT_EQ(inFile(true), QStringList());
}

TEST_F(FileCommandsTest, OpenOrNewThatIsCancelledAnywhereChangesNothing)
{
    EditorWindow* timers = main->editors().editor(0);
    makeUnsaved();
    tables.FanTime = "77";
    // Each case scripts the answers and file choices of one path that stops before anything is
    // loaded; after each, the file, FanTime, the unsaved state and the Timers editor must all be
    // unchanged.
    struct Case {
        const char* name;
        bool isNew;
        std::vector<Answer> answers;
        std::vector<std::optional<QString>> files;
    } cases[] = {
        {"open cancel", false, {Answer::Cancel}, {}},
        {"open yes, save as cancelled", false, {Answer::Yes}, {std::nullopt}},
        {"open no, dialog cancelled", false, {Answer::No}, {std::nullopt}},
        {"new cancel", true, {Answer::Cancel}, {}},
        {"new yes, save as refused", true, {Answer::Yes, Answer::No}, {second}},
        {"new no, open no, dialog cancelled", true, {Answer::No, Answer::No}, {std::nullopt}},
    };
    for (const Case& c : cases) {
        for (Answer a : c.answers)
            dialogs.answer(a);
        for (const auto& f : c.files)
            dialogs.answerFile(f);
        if (c.isNew)
            files().fileNew();
        else
            EXPECT_FALSE(files().fileOpen()) << c.name;
        EXPECT_FALSE(main->hasEnded()) << c.name;
        EXPECT_EQ(tables.CurrentDatFile, first) << c.name;
        EXPECT_EQ(tables.FanTime, "77") << c.name;
        EXPECT_FALSE(tables.DataSaved) << c.name;
        EXPECT_EQ(main->editors().editor(0), timers) << c.name;
    }
}

TEST_F(FileCommandsTest, OpenRefusesAFileThatIsNoConfigurationAndChangesNothing)
{
    // Random bytes and a file holding only [Main] both lack every configuration section, so Open
    // must refuse both with a message titled "Open Controller Database File".
    const QString noise = dir.write("noise.dat", RandomBytes(4096));
    const QString settings = dir.write("settings.dat", "[Main]\r\nComPort=1\r\n");
    std::vector<EditorWindow*> editors;
    // Every editor's pointer is kept to show that the refused open closes and remakes none of
    // them.
    for (int tab = 0; tab < main->editors().count(); ++tab)
        editors.push_back(main->editors().editor(tab));
    const QString title = main->windowTitle();
    makeUnsaved();
    tables.FanTime = "77";
    for (const QString& file : {noise, settings}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = TempDir::read(file);
        dialogs.clear();
        dialogs.answer(Answer::No);
        dialogs.answerFile(file);
        EXPECT_FALSE(files().fileOpen());
        EXPECT_EQ(kinds(), (QStringList{"Save Database", "open", "Open Controller Database File"}));
        EXPECT_EQ(dialogs.shown()[2].text, "\"" + file + "\" is not a configuration file: it holds none of the "
                                                         "configuration's sections.");
        EXPECT_EQ(tables.CurrentDatFile, first);
        EXPECT_EQ(tables.FanTime, "77");
        EXPECT_FALSE(tables.DataSaved);
        // The refusal sets no load-error flag and writes nothing to error.log, and the refused
        // file's bytes are left as they were.
        EXPECT_FALSE(tables.DatFileErrors);
        EXPECT_EQ(main->windowTitle(), title);
        for (int tab = 0; tab < main->editors().count(); ++tab)
            EXPECT_EQ(main->editors().editor(tab), editors[tab]) << tab;
        EXPECT_TRUE(TempDir::read(dir.path("error.log")).isEmpty());
        EXPECT_EQ(TempDir::read(file), bytes);
    }
}

TEST_F(FileCommandsTest, OpenOfAnEmptyFileLoadsTheDefaultsAsAMissingFileDoes)
{
    StoreFixture missing;
    // Reading a path that does not exist fills a second set of tables with the defaults that the
    // empty file is compared with.
    missing.read(missing.dir.path("missing.dat"));

    const QString empty = dir.write("empty.dat", "");
    dialogs.answerFile(empty);
    ASSERT_TRUE(files().fileOpen());
    EXPECT_EQ(tables.CurrentDatFile, empty);
    EXPECT_EQ(main->windowTitle(), MainWindowTitle(empty));
    // Compares every key stem at every index between the two sets of tables.
    ForEachKey([&](const KeyStem& stem, int i) {
        EXPECT_EQ(stem.value(tables, i), stem.value(missing.tables, i)) << stem.keyName(i).toStdString();
    });
    // The empty file still loads, with an "Error!" message after the open dialog.
    EXPECT_EQ(kinds(), (QStringList{"open", "Error!"}));
}

TEST_F(FileCommandsTest, NewAsksBeforeItClosesTheEditorsThenOpens)
{
    makeUnsaved();
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::No);
    dialogs.answerFile(second);
    files().fileNew();
    // New asks twice before closing the editors; both answers are No, then the open dialog picks
    // second.
    EXPECT_EQ(kinds(), (QStringList{"Save Database", "Save Database", "open"}));
    EXPECT_EQ(tables.CurrentDatFile, second);
    EXPECT_EQ(main->editors().frontTab(), TimersTab);
}

TEST_F(FileCommandsTest, OpenOfAFileWhoseLockEqualsTheTerminatorLeadsToTheLockBox)
{
    // Lock and Terminator both "D": after the open the Special Codes tab is current and its box
    // has the focus.
    const QString same = datFile("same.dat", {{"Unlock", "Lock", "D"}, {"Unlock", "Terminator", "D"}});
    dialogs.answerFile(same);
    ASSERT_TRUE(files().fileOpen());
    EXPECT_EQ(main->currentTab(), SpecialCodesTab);
    EXPECT_EQ(main->focusWidget(), editor(SpecialCodesTab)->box);
}

TEST_F(FileCommandsTest, SaveAsThenRestartOpensTheNewFile)
{
    const QString renamed = dir.path("renamed.dat");
    dialogs.answerFile(renamed);
    ASSERT_TRUE(files().fileSaveAs());
    files().fileExit();
    ASSERT_TRUE(main->hasEnded());
    // The tables are reset and start() runs as a restart would, reading LastTarvexFile from the
    // ini the exit wrote.
    tables = SettingsTables();
    start();
    EXPECT_EQ(tables.CurrentDatFile, renamed);
    // dialogs is not cleared here; the one shown is the first run's save dialog, so the restart
    // showed none.
    EXPECT_EQ(dialogs.shown().size(), 1u); // only the first run's save dialog
}

// The program's own timer editor holding an edit and a value its Apply refuses.
class RefusedApplyTest : public MainFixture {
protected:
    // Uses the program's own editors: HangTimer(1) takes "60", and GeneralTimerSet(1) takes
    // "32768", which is refused, so every Apply of the Timers editor fails.
    void SetUp() override
    {
        file = datFile("first.dat");
        makeTabs = [] { return EditorTabs(); };
        startOn(file);
        stored = profile.read(file, "Timers", "HangTime(1)");
        // The stored value differs from "60", so reading it back unchanged proves nothing was
        // written.
        ASSERT_NE(stored, "60");
        auto* timers = main->editors().editor(TimersTab);
        type(timers->findChild<QLineEdit*>("HangTimer(1)"), "60");
        type(timers->findChild<QLineEdit*>("GeneralTimerSet(1)"), "32768"); // refused as typed: the box empties
        dialogs.clear();
    }
    static void type(QLineEdit* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        // Selecting all first makes the typed keys replace the box's text, as a user's typing over
        // it would.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QLineEdit* box(const char* name) { return main->editors().editor(TimersTab)->findChild<QLineEdit*>(name); }
    // Checks that the refused command left the Timers editor in front and current, the typed "60"
    // still in its box, the file unchanged and the program running.
    void expectNothingLost()
    {
        EXPECT_EQ(main->editors().frontTab(), TimersTab);
        EXPECT_EQ(main->currentTab(), TimersTab);
        ASSERT_NE(box("HangTimer(1)"), nullptr) << "the editor was not closed";
        EXPECT_EQ(box("HangTimer(1)")->text(), "60");
        EXPECT_EQ(profile.read(file, "Timers", "HangTime(1)"), stored);
        EXPECT_FALSE(main->hasEnded());
    }
    QString file, stored;
};

TEST_F(RefusedApplyTest, ATabChangeAndTheFileCommandsStopWithTheEditKept)
{
    const QString refusal = "Nothing was applied";
    main->selectTab(1);
    // A tab change is refused with one untitled message containing the refusal, and the tab bar
    // stays on Timers.
    ASSERT_EQ(dialogs.untitledTexts().size(), 1);
    EXPECT_TRUE(dialogs.untitledTexts().front().contains(refusal)) << dialogs.untitledTexts().front().toStdString();
    EXPECT_EQ(main->tabBar()->currentIndex(), TimersTab);
    expectNothingLost();

    // Each command must stop at the refusal: one dialog, no save question and no file dialog.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New", [this] { main->files().fileNew(); }},
        {"Open", [this] { main->files().fileOpen(); }},
        {"Save", [this] { main->files().fileSave(); }},
        {"Save As", [this] { main->files().fileSaveAs(); }},
        {"Exit", [this] { main->files().fileExit(); }},
        {"Upload", [this] { main->openUpload(); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        dialogs.clear();
        run();
        ASSERT_EQ(dialogs.shown().size(), 1u) << "the refusal alone: no question, no file dialog";
        EXPECT_TRUE(dialogs.untitledTexts().front().contains(refusal));
        expectNothingLost();
    }

    // Made valid, the edit leaves with the tab, and Exit asks as before.
    type(box("GeneralTimerSet(1)"), "100");
    dialogs.clear();
    main->selectTab(1);
    EXPECT_EQ(main->editors().frontTab(), 1);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(tables.HangTime[1], "60");
    dialogs.answer(Answer::Cancel);
    main->files().fileExit();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().title, "Save Database");
    EXPECT_FALSE(main->hasEnded());
}

// An editor not in front refuses a command's Apply (the option board's
// download left its answer code empty): its tab comes to the front before
// its message shows, and stays there.
using RefusingTabTest = MainFixture;

TEST_F(RefusingTabTest, ARefusingEditorNotInFrontIsBroughtForwardBeforeItsMessage)
{
    const QString file = datFile("first.dat");
    makeTabs = [] { return EditorTabs(); };
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Save", [this] { main->files().fileSave(); }},
        {"Exit", [this] { main->files().fileExit(); }},
        {"Upload", [this] { main->openUpload(); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        // A fresh window for each command, so every run starts with Timers in front and Special
        // Codes loaded behind it.
        main.reset();
        startOn(file);
        OptionBoardFile board;
        // An empty answer code makes the Special Codes editor refuse its Apply; its message text
        // starts with "Answer Code".
        board.answerCode = QString();
        auto* codes = dynamic_cast<SpecialCodes*>(main->editors().load(SpecialCodesTab));
        ASSERT_NE(codes, nullptr);
        codes->showOptionBoard(board);
        // Loading the editor and showing the board leaves Timers current, so the refusing editor
        // is not in front when the command runs.
        ASSERT_EQ(main->currentTab(), TimersTab);
        dialogs.clear();
        struct {
            int current = -1, front = -1;
            bool timersShown = true;
        } atMessage;
        // Records the tab state at the moment the message is shown; the defaults of -1 and true
        // fail the checks if no message ever appears.
        dialogs.onMessage([&](const ScriptedDialogs::Shown&) {
            atMessage = {main->tabBar()->currentIndex(), main->editors().frontTab(),
                         main->editors().editor(TimersTab)->isVisibleTo(main.get())};
        });
        run();
        // The callback is removed before the next pass, where atMessage would no longer match the
        // run.
        dialogs.onMessage(nullptr);
        ASSERT_EQ(dialogs.shown().size(), 1u) << "the refusal alone";
        EXPECT_TRUE(dialogs.shown().front().text.startsWith("Answer Code"))
            << dialogs.shown().front().text.toStdString();
        EXPECT_EQ(atMessage.current, SpecialCodesTab);
        EXPECT_EQ(atMessage.front, SpecialCodesTab);
        EXPECT_FALSE(atMessage.timersShown) << "the message showed over the tab that did not refuse";
        EXPECT_EQ(main->currentTab(), SpecialCodesTab);
        EXPECT_EQ(main->editors().frontTab(), SpecialCodesTab);
        EXPECT_FALSE(main->hasEnded());
        EXPECT_EQ(main->uploadWindow(), nullptr);
    }
}

// The program's own editors on a copy of the sample configuration, as a new
// user meets them.
class EditorWalkTest : public MainFixture {
protected:
    // Saves once on start, so the baseline is the file as this program writes it; later
    // comparisons then show only what a walk or an edit changed.
    void SetUp() override
    {
        file = datFile("walk.dat");
        makeTabs = [] { return EditorTabs(); };
        startOn(file);
        ASSERT_TRUE(main->files().fileSave()); // the file as this program writes it
        baseline = lines();
    }
    QStringList lines() const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The file is read as Latin-1 and split on CRLF into lines.
        return QString::fromLatin1(f.readAll()).split("\r\n");
    }
    QWidget* control(int tab, const QString& name)
    {
        // The tab is selected first so its editor exists, the one made late included, before its
        // child is found by object name.
        main->selectTab(tab);
        QWidget* w = main->editors().editor(tab)->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString file;
    QStringList baseline;
};

TEST_F(EditorWalkTest, AWalkOverEveryTabOfAnUntouchedFileChangesNothing)
{
    for (int tab = 0; tab < main->editors().count(); ++tab)
        main->selectTab(tab);
    // Returning to Timers applies the last tab shown; no message may appear, the data stays saved,
    // and a Save writes the same lines.
    main->selectTab(TimersTab);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(tables.DataSaved);
    ASSERT_TRUE(main->files().fileSave());
    EXPECT_EQ(lines(), baseline);
}

// A value an upload cannot send is named as a tab shows it, "Caption (Tab)",
// the codes in use that frame every command among them: never by its key in
// the configuration file, which the user never sees.
TEST_F(EditorWalkTest, EveryValueAnUploadRefusesIsNamedAsTheUserKnowsIt)
{
    // Every Monthly flag set to "1" puts the week's settings among those the uploads send.
    tables.Monthly.fill("1"); // the week goes out too
    const SettingNames names = [this](const std::vector<Setting>& s) { return main->editors().shownNames(s); };
    for (const SettingElement& e : SettingsTheUploadsSend(tables)) {
        const KeyStem& stem = FindStem(e.setting);
        // Builds the refusal text for this one element and keeps its last line, whose part before
        // ": " names the setting.
        const QString line = UnsendableText({{e, "x", "why"}}, names).section("\n", -1);
        // A trailing ", number N" or ", port N" is removed, so the name must end with the tab in
        // brackets, as in "Fan Timer (Timers)", and must not be the file key.
        const QString name = line.section(": ", 0, 0).remove(QRegularExpression(", (number|port) \\d+$"));
        EXPECT_TRUE(name.endsWith(')')) << line.toStdString();
        EXPECT_NE(name, stem.key) << line.toStdString();
    }
}

// A Latin-1 letter whose capital Latin-1 cannot hold, in a voice ID and a
// message macro: read, shown and saved as it is.
TEST_F(EditorWalkTest, ALatin1TextTheReaderKeepsOpensAndSaves)
{
    // U+00FF and U+00B5 are Latin-1 letters whose capitals lie outside Latin-1; both are written
    // straight into the file, then opened, shown on every tab and saved.
    const QString y = QStringLiteral("\u00ff"), micro = QStringLiteral("\u00b5");
    ASSERT_TRUE(profile.write(file, "ID", "VoiceID1(1)", y).ok());
    ASSERT_TRUE(profile.write(file, "MessageMacros", "MessageMacro(1)", micro).ok());
    dialogs.answerFile(file);
    ASSERT_TRUE(main->files().fileOpen());
    EXPECT_EQ(tables.VoiceID1[1], y);
    EXPECT_EQ(tables.MessageMacro[1], micro);
    for (int tab = 0; tab < main->editors().count(); ++tab)
        main->selectTab(tab);
    main->selectTab(TimersTab);
    dialogs.clear();
    ASSERT_TRUE(main->files().fileSave());
    // The save must show no message, and both texts must come back from the file unchanged.
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();
    EXPECT_EQ(profile.read(file, "ID", "VoiceID1(1)"), y);
    EXPECT_EQ(profile.read(file, "MessageMacros", "MessageMacro(1)"), micro);
}

// Values outside each list and texts in mixed case, as another program or a
// hand may have written them: showing every tab, entering and leaving its
// boxes, changes none of them: a value no list, check box or option group has
// is kept as stored.
class OddValuesWalkTest : public EditorWalkTest {
protected:
    void SetUp() override
    {
        // Values no list, check box or option group offers, and texts in mixed case, each of which
        // the walk must keep as stored.
        file = datFile("odd.dat", {
            {"Scheduler", "DOW(1)", "254"}, {"Scheduler", "DOW(2)", "12"}, {"Scheduler", "DOW(3)", "Monday"},
            {"Scheduler", "DOW(4)", "10"}, {"Scheduler", "DOW(5)", "07"}, {"Scheduler", "Hours(1)", "24"},
            {"Scheduler", "Hours(2)", "7A"}, {"Scheduler", "Minutes(1)", "5"}, {"Scheduler", "Week(1)", "9"},
            {"Scheduler", "MacroToRun(1)", "7"},
            {"Scheduler", "Monthly(1)", "1"},
            {"Macros", "PortToAllow(1)", "4"}, {"Macros", "Macro(2)", "12a bc"},
            {"IDExtras", "ID1Extras(1)", "77"},
            {"ID", "CWID1(1)", "t a r v e x"}, {"ID", "VoiceID1(1)", "Tarvex"},
            {"MessageMacros", "MessageMacro(1)", "Good Morning"},
            {"Autopatch", "DTMFPort", "9"}, {"Autopatch", "EnablePatch", "8"}, {"Autopatch", "APPrefix", "a1"},
            {"Autopatch", "AutoDial(3)", "555 abc"},
            {"Remote", "RadioType", "9"}, {"Remote", "RemoteBasePrefix", "a2"},
            {"Alarms", "MeterAlarmType(1)", "7"},
            {"Timers", "InActivityMacro(1)", "95"},
            {"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "7"},
            {"PortSwitches", "PLAccess(1)", "5"}, {"PortSwitches", "TailMessageNum(1)", "9"},
        });
        makeTabs = [] { return EditorTabs(); };
        startOn(file);
        dialogs.clear();
        // The reader flags the sections it put defaults in; the walk is to flag none.
        tables.setAllSectionFlags(false);
        baseline = written("before.dat");
    }
    // Every setting as the tables now hold it, written as a file.
    QStringList written(const QString& name)
    {
        // A copy is written with every section flag set, so all settings go out, while the real
        // tables' flags and file name stay untouched.
        SettingsTables copy = tables;
        copy.CurrentDatFile = dir.path(name);
        copy.setAllSectionFlags(true);
        EXPECT_TRUE(WriteDatFile(copy, profile).ok());
        QFile f(copy.CurrentDatFile);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split("\r\n");
    }
};

TEST_F(OddValuesWalkTest, AWalkOverEveryTabAndItsBoxesStoresNothing)
{
    // The window must be shown and active for setFocus to give real focus, so that each box's
    // focus-in and focus-out run.
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    int entered = 0;
    for (int tab = 0; tab < main->editors().count(); ++tab) {
        main->selectTab(tab);
        // Into every box of the tab and out again, as Tab would go.
        for (QLineEdit* box : main->editors().editor(tab)->findChildren<QLineEdit*>()) {
            // Hidden, disabled and unfocusable boxes are skipped, as Tab would skip them.
            if (!box->isVisibleTo(main.get()) || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus)
                continue;
            box->setFocus(Qt::TabFocusReason);
            // Lets the focus events be delivered before the next box takes the focus.
            QCoreApplication::processEvents();
            entered += box->hasFocus();
        }
        // Taking the focus away from the tab's last box makes it lose focus before the next tab is
        // shown.
        main->setFocus(Qt::TabFocusReason);
    }
    // More than 40 boxes entered shows that the walk really went into boxes rather than skipping
    // them all.
    EXPECT_GT(entered, 40) << "the walk went into the boxes";
    main->selectTab(TimersTab);
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();
    QStringList changed;
    const QStringList now = written("after.dat");
    // Lines are compared over their shared length; a change in line count is caught by the size
    // check below.
    for (int i = 0; i < std::min(now.size(), baseline.size()); ++i)
        if (now[i] != baseline[i])
            changed << baseline[i] + " -> " + now[i];
    EXPECT_EQ(changed, QStringList());
    EXPECT_TRUE(tables.DataSaved);
    EXPECT_EQ(now.size(), baseline.size());
    // Examples of odd values that must survive exactly as stored.
    for (const char* kept : {"DOW(3)=Monday", "DOW(4)=10", "Macro(2)=12a bc", "APPrefix=a1"})
        EXPECT_TRUE(now.contains(kept)) << kept;
}

// Each editor, the one made late included: an edit typed and not applied is
// in the file after Save, and Exit with another such edit asks to save.
TEST_F(EditorWalkTest, AnEditNotAppliedIsSavedAndAskedForByEveryEditor)
{
    struct Step {
        const char* box;
        const char* typed; // null: a check box clicked
    };
    struct Edit {
        int tab;
        Step saved;
        // With null, only the rule that exactly one line changes is checked.
        const char* line; // the one line of the file that changes; null: not checked
        Step asked;       // the edit Exit then finds
    } edits[] = {
        {0, {"HangTimer(1)", "61"}, "HangTime(1)=61", {"HangTimer(1)", "62"}},
        {1, {"Tone1Set(1)", "1234"}, nullptr, {"Tone1Set(1)", "1235"}},
        {2, {"MacroSet(1)", "123"}, nullptr, {"MacroSet(1)", "124"}},
        {3, {"ClockCorrectionSet", "12"}, "ClockCorrection=12", {"ClockCorrectionSet", "13"}},
        {4, {"RealLowSetting(3)", "7"}, nullptr, {"RealLowSetting(3)", "8"}},
        {5, {"CWID1Set(1)", "A B"}, nullptr, {"CWID1Set(1)", "A C"}},
        {6, {"MessageSet(4)", "good morning"}, "MessageMacro(4)=GOOD MORNING", {"MessageSet(4)", "good night"}},
        {7, {"DTMFSet(3)", "1 2 3"}, "DTMF(3)=1 2 3", {"DTMFSet(3)", "1 2 4"}},
        {8, {"RemoteBasePrefixSet", "B3"}, "RemoteBasePrefix=B3", {"RemoteBasePrefixSet", "B4"}},
        {9, {"AnswerCodeSet", "4444"}, "AnswerCode=4444", {"AnswerCodeSet", "5555"}},
        {10, {"TxEnable(2)", nullptr}, nullptr, {"TxEnable(3)", nullptr}},
    };
    // Selects the step's tab, then either replaces the box's text by typing or clicks the check
    // box.
    const auto make = [this](int tab, const Step& step) {
        QWidget* w = control(tab, step.box);
        ASSERT_NE(w, nullptr);
        if (step.typed) {
            auto* box = static_cast<QLineEdit*>(w);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, step.typed);
        } else {
            static_cast<QAbstractButton*>(w)->click();
        }
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.saved.box);
        dialogs.clear();
        make(e.tab, e.saved);
        // Save is run without leaving the tab, so the editor's pending edit must be applied by
        // Save itself.
        ASSERT_TRUE(main->files().fileSave());
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();
        QStringList changed;
        for (const QString& l : lines())
            if (!baseline.contains(l))
                changed << l;
        // Exactly one line of the file may differ from the baseline; for example "61" in
        // HangTimer(1) gives "HangTime(1)=61".
        ASSERT_EQ(changed.size(), 1) << changed.join(" | ").toStdString();
        if (e.line) {
            EXPECT_EQ(changed.front(), e.line);
        }

        // A second edit on the same tab must make Exit ask; Cancel keeps the program running so
        // the pass can go on.
        make(e.tab, e.asked);
        dialogs.answer(Dialogs::Answer::Cancel);
        main->files().fileExit();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown().front().title, "Save Database");
        EXPECT_FALSE(main->hasEnded());
        ASSERT_TRUE(main->files().fileSave());
        // The second edit is saved and becomes the baseline for the next editor.
        baseline = lines();
    }
}

// Each editor: an edit, the tab left, Save, the file opened again: the edit is
// there and nothing else of the file changed.
TEST_F(EditorWalkTest, AnEditOfEachEditorIsSavedAloneAndComesBackOnOpen)
{
    struct Edit {
        int tab;
        const char* box;
        const char* typed; // null: a check box clicked
        const char* line;  // the one line of the file that changes
    } edits[] = {
        {0, "HangTimer(1)", "61", "HangTime(1)=61"},
        {1, "Tone1Set(1)", "1234", nullptr},
        {4, "RealLowSetting(3)", "7", nullptr},
        {6, "MessageSet(4)", "good morning", "MessageMacro(4)=GOOD MORNING"},
        {7, "DTMFSet(3)", "1 2 3", "DTMF(3)=1 2 3"},
        {8, "RemoteBasePrefixSet", "B3", "RemoteBasePrefix=B3"},
        {9, "APTimeOutSet", "99", "APTimeOut=99"},
        {10, "TxEnable(2)", nullptr, nullptr},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.box);
        dialogs.clear();
        QWidget* w = control(e.tab, e.box);
        ASSERT_NE(w, nullptr);
        QString shown;
        bool ticked = false;
        if (e.typed) {
            auto* box = static_cast<QLineEdit*>(w);
            box->selectAll();
            QTest::keyClicks(box, e.typed);
            shown = box->text();
        } else {
            static_cast<QAbstractButton*>(w)->click();
            ticked = static_cast<QAbstractButton*>(w)->isChecked();
        }
        // Leaving the tab applies the edit; Timers goes to tab 1, every other tab goes to Timers.
        main->selectTab(e.tab == TimersTab ? 1 : TimersTab); // leaving applies
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();
        ASSERT_TRUE(main->files().fileSave());
        const QStringList now = lines();
        QStringList changed;
        for (const QString& l : now)
            if (!baseline.contains(l))
                changed << l;
        ASSERT_EQ(changed.size(), 1) << changed.join(" | ").toStdString();
        if (e.line) {
            EXPECT_EQ(changed.front(), e.line);
        }
        // The same line count shows that no line was added or removed.
        EXPECT_EQ(now.size(), baseline.size());

        dialogs.answerFile(file);
        // The file is opened again, so the box is filled from what was saved.
        ASSERT_TRUE(main->files().fileOpen());
        QWidget* again = control(e.tab, e.box);
        if (e.typed)
            EXPECT_EQ(static_cast<QLineEdit*>(again)->text().toUpper(), shown.toUpper().simplified());
        else
            EXPECT_EQ(static_cast<QAbstractButton*>(again)->isChecked(), ticked);
        baseline = now;
    }
}
