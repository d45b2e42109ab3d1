#include "FramedWindow.h"
#include "MainFixture.h"

#include "ControllerSimulator.h"
#include "DownloadServer.h"
#include "MemoryImageBuilder.h"
#include "SimulatorFixture.h"
#include "download/LoadEram.h"
#include "download/MemoryLayout.h"
#include "mainwindow/EditorTabs.h"
#include "store/KeyRegistry.h"
#include "store/rules/SendRules.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using S = SettingsTables;

// A value the reader takes that the control showing it has no entry for.
struct KeptCase {
    const char* kind;
    int tab;
    Setting setting;
    int index;
    const char* value;
    const char* control; // shows the value; one pick in it mends it
    const char* pick;    // the entry or button picked: its text; a check box is clicked
    const char* picked;  // what the pick stores
    const char* other;   // a box typed into, or a check box clicked, on the same page
    const char* typed;
    const char* sent = nullptr; // the line that sends it, where the Tarvex takes it
};

// The image of a controller holding the configuration: the name counts of
// the IDs, which the file leaves out, as their texts give them, and a byte of
// 0 where the file leaves a number empty (an empty remote base memory's).
MemoryImage ImageOf(SettingsTables t)
{
    for (const LayoutRow& row : MemoryLayout())
        if (row.encoding == Encoding::Plain)
            for (int e = 1; e <= row.count; ++e)
                if (row.setting.at(t, e).isEmpty())
                    row.setting.at(t, e) = "0";
    const auto words = [](const QString& text) { return QString::number(text.split(u' ').size()); };
    for (int p = 1; p <= Count::Ports; ++p) {
        t.CWID1Length[p] = words(t.CWID1[p]);
        t.CWID2Length[p] = words(t.CWID2[p]);
        t.VoiceID1Length[p] = words(t.VoiceID1[p]);
        t.VoiceID2Length[p] = words(t.VoiceID2[p]);
        t.VoiceID3Length[p] = words(t.VoiceID3[p]);
    }
    return BuildMemoryImage(t);
}

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.kind << ' ' << c.control << '=' << c.value; }

const KeptCase Cases[] = {
    {"check box", TimersTab, &S::FanSelect, 1, "5", "FanSelect", nullptr, "0", "HangTimer(1)", "77"},
    {"list", TimersTab, &S::InActivityMacro, 1, "95", "InActivityMacroSet(1)", "7", "7", "HangTimer(1)", "77"},
    {"check box", 10, &S::Alarm, 2, "2", "Alarm(2)", nullptr, "1", "AllowTerminatorSpeechSet", nullptr},
    {"option group", 10, &S::COSClose, 2, "7", "COSClose(2)", "Tone", "1", "AllowTerminatorSpeechSet", nullptr},
    {"list", SchedulerTab, &S::DOW, 1, "254", "DOWSet", "Monday", "1", "SayYearSet", nullptr},
    {"option group", SpecialCodesTab, &S::DTMFMuteDigitSelect, 1, "7", "DTMFMuteDigitSelect", "1st Digit", "1",
     "RingNumberSet", "5"},
    {"list", MacrosTab, &S::PortToAllow, 1, "4", "PortToAllow", "Ports 1 & 3", "13", "MacroCodeSet(2)", "70466"},
    {"list", 8, &S::RadioType, 1, "0", "RadioType", "Icom", "2", "RemoteBasePrefixSet", "123", "1*20830"},
};

} // namespace

// The program's own editors on a file holding the value, the controller
// simulator on COM 3.
class KeptValues : public SimulatorFixture, public testing::WithParamInterface<KeptCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SimulatorFixture::SetUp());
        makeTabs = [] { return EditorTabs(); };
        const KeptCase& c = GetParam();
        const KeyStem& stem = FindStem(c.setting);
        section = stem.section;
        key = stem.keyName(c.index);
        file = datFile("kept.dat", {{section, key, c.value}});
        startOn(file);
        dialogs.clear();
    }

    QWidget* control(const char* name)
    {
        QWidget* w = main->editors().editor(GetParam().tab)->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // What the control shows, as the user reads it.
    QString shown()
    {
        QWidget* w = control(GetParam().control);
        if (auto* check = qobject_cast<QCheckBox*>(w))
            return check->checkState() == Qt::PartiallyChecked ? "partly ticked" : check->isChecked() ? "ticked" : "unticked";
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->currentText();
        if (auto* group = w->findChild<QButtonGroup*>(); group && group->checkedButton())
            return group->checkedButton()->text();
        // The list of a check box and list pair.
        return qobject_cast<QComboBox*>(w->parentWidget()->findChild<QComboBox*>())->currentText();
    }
    void expectKept(const char* when)
    {
        SCOPED_TRACE(when);
        const KeptCase& c = GetParam();
        EXPECT_EQ(c.setting.at(tables, c.index), c.value);
        main->selectTab(c.tab);
        const QString text = shown();
        EXPECT_TRUE(text == "partly ticked" || text.startsWith(QString(c.value) + " (as stored)")) << text.toStdString();
        EXPECT_NE(control(c.control)->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_NE(control(c.control)->palette().color(QPalette::Text), QColor(Qt::red));
    }
    void editOther()
    {
        const KeptCase& c = GetParam();
        main->selectTab(c.tab);
        QWidget* w = control(c.other);
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, c.typed);
        } else {
            static_cast<QAbstractButton*>(w)->click();
        }
        main->editors().editor(c.tab)->DoApply();
    }
    void pickInControl()
    {
        const KeptCase& c = GetParam();
        main->selectTab(c.tab);
        QWidget* w = control(c.control);
        if (!c.pick) {
            static_cast<QAbstractButton*>(w)->click();
            return;
        }
        auto* list = qobject_cast<QComboBox*>(w);
        if (!list && !w->findChild<QButtonGroup*>())
            list = w->parentWidget()->findChild<QComboBox*>();
        if (list) {
            const int item = list->findText(c.pick);
            ASSERT_GE(item, 0) << c.pick;
            list->setCurrentIndex(item);
            emit list->activated(item);
            return;
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == c.pick)
                b->click();
    }
    // The upload window's button, the window closed after it.
    // `whole`: the question of the complete upload is answered Yes.
    void upload(const char* button, bool whole = false)
    {
        dialogs.clear();
        if (whole)
            dialogs.answer(Dialogs::Answer::Yes);
        before = sim.lines().size();
        QTimer::singleShot(0, main.get(), [this, button] {
            QDialog* window = main->uploadWindow();
            window->findChild<QPushButton*>(button)->click();
            window->close();
        });
        menus().upload->trigger();
    }
    QStringList sent() const
    {
        QStringList lines;
        const std::vector<ControllerSimulator::Line> all = sim.lines();
        for (std::size_t n = before; n < all.size(); ++n)
            lines << QString::fromLatin1(all[n].text);
        return lines;
    }
    QByteArray fileBytes() const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString file, section, key;
    std::size_t before = 0; // lines the simulator had before the upload
};

// Shown, then another edit of the page applied and the commands run: the
// value stays as stored through Save, Exit, a download's reload and both
// uploads; nothing asks; the complete upload names it where the Tarvex
// cannot take it and sends nothing; one pick in its control mends it.
TEST_P(KeptValues, AreKeptByEveryCommandAndMendedByOnePick)
{
    const KeptCase& c = GetParam();
    const std::optional<QString> refusal = SendRefusal(c.setting, c.value);
    expectKept("loaded");
    EXPECT_TRUE(tables.DataSaved);
    editOther();
    expectKept("another edit applied");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();

    // Changes only: the other edit goes out, the kept value is no change.
    upload("Update");
    const QStringList changes = sent();
    EXPECT_FALSE(changes.isEmpty());
    if (c.sent)
        EXPECT_FALSE(changes.contains(c.sent));
    EXPECT_EQ(dialogs.untitledTexts(), QStringList{"Update Complete"});
    expectKept("changes only");

    ASSERT_TRUE(main->files().fileSave());
    EXPECT_EQ(profile.read(file, section, key), c.value);
    expectKept("saved");

    upload("Complete", !refusal);
    if (refusal) {
        EXPECT_TRUE(sent().isEmpty()) << sent().join(' ').toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const QString text = dialogs.messages().front().text;
        const QString name = main->editors().shownNames({c.setting}).value(0);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << " not in " << text.toStdString();
        EXPECT_TRUE(text.contains(QString("\"%1\"").arg(c.value))) << text.toStdString();
    } else {
        EXPECT_TRUE(sent().contains(c.sent)) << "sent as stored";
    }
    expectKept("complete upload");

    // The controller holds the value: downloaded, reloaded, saved as the
    // download reads it (a macro above 90 comes back as the default).
    DownloadServer server;
    server.image = ImageOf(tables);
    server.serve(sim);
    SettingsTables parsed = tables;
    StoreMemoryImage(parsed, server.image);
    const QString held = c.setting.at(parsed, c.index);
    dialogs.clear();
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.answer(Dialogs::Answer::No);
    menus().download->trigger();
    ASSERT_TRUE(dialogs.messages().back().text.startsWith("You should save this download"))
        << dialogs.messages().back().text.toStdString();
    EXPECT_EQ(c.setting.at(tables, c.index), held);
    if (held == c.value)
        expectKept("downloaded");
    ASSERT_TRUE(main->files().fileSave());
    EXPECT_EQ(profile.read(file, section, key), held);
    sim.setResponder({});

    // Exit asks nothing of a file saved.
    const QByteArray saved = fileBytes();
    dialogs.clear();
    main->files().fileExit();
    EXPECT_TRUE(main->hasEnded());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();
    EXPECT_EQ(fileBytes(), saved);

    // Opened again: one pick mends it, and the complete upload goes out.
    startOn(file);
    dialogs.clear();
    pickInControl();
    main->editors().editor(c.tab)->DoApply();
    EXPECT_EQ(c.setting.at(tables, c.index), c.picked);
    upload("Complete", true);
    EXPECT_EQ(dialogs.untitledTexts().value(1), "Complete Upload Is Complete. The Tarvex will now reset.");
    EXPECT_GT(sent().size(), 1000);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfControl, KeptValues, testing::ValuesIn(Cases));

// A file this program wrote, then edited by hand to hold values no control
// can show, opened from the menu in a window with its frame: with every tab
// shown and the file saved, the file is as it was, byte for byte, and Exit
// asks nothing.
class KeptFile : public MainFixture {};

TEST_F(KeptFile, EveryTabShownAndSavedLeavesTheFileAsItWas)
{
    makeTabs = [] { return EditorTabs(); };
    const QString file = datFile("hand.dat");
    startOn(file);
    ASSERT_TRUE(main->files().fileSave());
    main.reset();
    const std::vector<ProfileEntry> byHand = {
        {"Timers", "FanSelect", "5"},           {"Timers", "InActivityMacro(1)", "95"},
        {"PortSwitches", "Alarm(2)", "2"},      {"PortSwitches", "COSClose(2)", "7"},
        {"PortSwitches", "PLAccess(1)", "3"},   {"Scheduler", "DOW(1)", "254"},
        {"Scheduler", "DOW(3)", "Monday"},      {"Scheduler", "Hours(1)", "24"},
        {"Scheduler", "Week(1)", "9"},          {"Macros", "PortToAllow(1)", "4"},
        {"Autopatch", "EnablePatch", "8"},      {"Remote", "RadioType", "0"},
        {"DTMFMuteDigitSelect", "DTMFMuteDigitSelect", "7"},
    };
    for (const ProfileEntry& e : byHand)
        ASSERT_TRUE(profile.write(file, e.section, e.key, e.value).ok());
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray before = read.readAll();
    read.close();

    startOn(datFile("other.dat"));
    main->show();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        ASSERT_TRUE(WaitForFrame(*main));
    dialogs.answerFile(file);
    ASSERT_TRUE(main->files().fileOpen());
    for (int tab = 0; tab < main->editors().count(); ++tab) {
        main->selectTab(tab);
        QApplication::processEvents();
    }
    main->selectTab(TimersTab);
    EXPECT_TRUE(tables.DataSaved);
    ASSERT_TRUE(main->files().fileSave());
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), before);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.untitledTexts().join("|").toStdString();
    dialogs.clear();
    main->files().fileExit();
    EXPECT_TRUE(main->hasEnded());
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.untitledTexts().join("|").toStdString();
}
