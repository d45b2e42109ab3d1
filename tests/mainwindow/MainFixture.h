/*
 * Builds a main window over test doubles for its whole test suite. The clock, profile, dialogs,
 * log, serial port, sound and notices are members handed to one AppContext, and start() builds a
 * ZarnMain from that context and a tab table, then loads it. By default every editor tab is a
 * RecordingEditor that writes each Apply into the shared events list. This lets tests check the
 * order of Applies and which page was in front at the time. start() moves what the load recorded
 * into loadEvents and clears events, so later checks see only what the test caused. HookProfile
 * lets a test act just before any write reaches the ini file.
 */
#pragma once

#include "CaptureSound.h"
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "editors/EditorWindow.h"
#include "store/AppContext.h"
#include "store/SettingsNotices.h"
#include "mainwindow/EditorManager.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/TransportMenu.h"
#include "mainwindow/ZarnMain.h"
#include "platform/ComPorts.h"
#include "platform/IniFileProfile.h"
#include "store/DatFileWriter.h"
#include "store/ErrorLog.h"
#include "store/SettingsTables.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

// Tabs by their place in the strip, for the tests that name them.
constexpr int TimersTab = 0;
constexpr int MacrosTab = 2;
constexpr int SchedulerTab = 3;
constexpr int AnalogTab = 4;
constexpr int IdTab = 5;
constexpr int MessagesTab = 6;
constexpr int SpecialCodesTab = 9;

// The real profile, with a hook that runs before each write.
class HookProfile final : public Profile {
public:
    QString read(const QString& file, const QString& section, const QString& key) override
    {
        return m_real.read(file, section, key);
    }
    ProfileOutline outline(const QString& file) override { return m_real.outline(file); }
    Status write(const QString& file, const QString& section, const QString& key, const QString& value) override
    {
        // The hook runs before the write is passed on, so it sees the file still unchanged; with
        // no hook set, writes pass straight through.
        if (onWrite)
            onWrite(file);
        return m_real.write(file, section, key, value);
    }
    Status writeBatch(const QString& file, const std::vector<ProfileEntry>& entries) override
    {
        if (onWrite)
            onWrite(file);
        return m_real.writeBatch(file, entries);
    }

    std::function<void(const QString& file)> onWrite;

private:
    IniFileProfile m_real;
};

// Stands for an editor: records each Apply with the tab in front at that
// moment, and holds an edit typed but not applied.
class RecordingEditor final : public EditorWindow {
    Q_OBJECT
public:
    RecordingEditor(int tab, AppContext& context, QStringList& events, QWidget* parent)
        : EditorWindow(parent), m_tab(tab), m_context(context), m_events(events)
    {
        setProperty("tab", tab);
        box = new QLineEdit(this);
        // Tab 9 (SpecialCodesTab) gets the name tests look up as NewLockSet; every other tab's box
        // is "Box".
        box->setObjectName(tab == 9 ? QStringLiteral("NewLockSet") : QStringLiteral("Box"));
    }

    bool applyEdits() override
    {
        // Climbs to the nearest QStackedWidget and takes the RecordingEditor on its current page.
        // If either is missing, front is an invalid QVariant, whose toInt() gives 0, so "front 0"
        // also means no page was found.
        QWidget* area = parentWidget();
        while (area && !qobject_cast<QStackedWidget*>(area))
            area = area->parentWidget();
        const QWidget* page = area ? static_cast<QStackedWidget*>(area)->currentWidget() : nullptr;
        const RecordingEditor* inFront = page ? page->findChild<RecordingEditor*>() : nullptr;
        const QVariant front = inFront ? inFront->property("tab") : QVariant();
        m_events << QStringLiteral("apply %1 front %2").arg(m_tab).arg(front.toInt());
        // The callback runs before the pending edit is committed, and the "returned" entry shows
        // which events fell inside this Apply.
        if (whileApplying) {
            // As a handler that lets events through: the user acts meanwhile.
            whileApplying();
            m_events << QStringLiteral("apply %1 returned").arg(m_tab);
        }
        // Committed once: FanTime becomes 123, timers are marked changed and the data unsaved,
        // then the flag clears, so a second Apply changes nothing.
        if (pendingEdit) {
            m_context.tables.FanTime = QStringLiteral("123");
            m_context.tables.TimersChanged = true;
            m_context.tables.DataSaved = false;
            pendingEdit = false;
        }
        return !refuses;
    }

    void focusFirstEntry() override { box->setFocus(); }

    bool pendingEdit = false;
    bool refuses = false; // as an editor holding a value its Apply refuses
    std::function<void()> whileApplying;
    QLineEdit* box;

private:
    int m_tab;
    AppContext& m_context;
    QStringList& m_events;
};

class MainFixture : public testing::Test {
protected:
    MainFixture()
    {
        // Points the program's home at the temporary directory for the whole test; the destructor
        // removes it again.
        qputenv("TARVEX_PROGRAMMER_HOME", dir.root().toLocal8Bit());
        context = std::make_unique<AppContext>(
            AppContext{tables, profile, dialogs, clock, log, dir.path("zarn.ini"), serial, comPorts, sound, notices});
    }
    ~MainFixture() override { qunsetenv("TARVEX_PROGRAMMER_HOME"); }

    QString ini() const { return dir.path("zarn.ini"); }
    QString iniKey(const QString& key) { return profile.read(ini(), "Main", key); }
    void setIniKey(const QString& key, const QString& value)
    {
        ASSERT_TRUE(profile.write(ini(), "Main", key, value).ok());
    }

    // A copy of the shipped sample configuration, with some keys changed.
    QString datFile(const QString& name, const std::vector<ProfileEntry>& changes = {})
    {
        const QString path = dir.path(name);
        // QFile::copy fails when the target exists, so any earlier copy is removed first; the
        // owner gets read and write permission so keys can be changed even when the sample is
        // read-only.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(SAMPLE_DAT), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        for (const ProfileEntry& e : changes)
            EXPECT_TRUE(profile.write(path, e.section, e.key, e.value).ok());
        return path;
    }

    EditorTabList recordingTabs()
    {
        EditorTabList tabs = EditorTabs();
        for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab)
            tabs[tab].create = [this, tab](AppContext& c, ControllerLink&, QWidget* parent) -> EditorWindow* {
                return new RecordingEditor(tab, c, events, parent);
            };
        return tabs;
    }

    // Starts the main window on a settings file that names `file`.
    void startOn(const QString& file)
    {
        setIniKey("LastTarvexFile", file);
        start();
    }
    void start(bool expectLoaded = true)
    {
        // makeTabs is called at each start, so a test that sets it before start() chooses the
        // tabs.
        main = std::make_unique<ZarnMain>(*context, makeTabs());
        // A failed ASSERT here only leaves start(), so callers go on with a window that did not
        // load as expected.
        ASSERT_EQ(main->load(), expectLoaded);
        loadEvents = events;
        events.clear();
    }

    // The page that holds the tab's editor, in front.
    QScrollArea* pageOf(int tab)
    {
        main->selectTab(tab);
        QApplication::processEvents();
        QWidget* editor = main->editors().editor(tab);
        // The editor's grandparent is taken as its page; qobject_cast gives null when that is not
        // a QScrollArea.
        return editor ? qobject_cast<QScrollArea*>(editor->parentWidget()->parentWidget()) : nullptr;
    }
    // Valid only when the window was built from recordingTabs().
    RecordingEditor* editor(int tab) { return static_cast<RecordingEditor*>(main->editors().editor(tab)); }
    MainMenus& menus() { return main->menus(); }

    TempDir dir;
    SettingsTables tables;
    FakeClock clock;
    HookProfile profile;
    ScriptedDialogs dialogs;
    ErrorLog log;
    // serial and sound take the clock's address, so the clock must stay declared above them.
    FakeSerialPort serial{&clock};
    CaptureSound sound{&clock};
    SettingsNotices notices;
    // The first function always returns an empty string; the second lists two fixed device paths.
    ComPorts comPorts{[](const QString&) { return QString(); },
                      [] { return QStringList{"/dev/ttyUSB0", "/dev/ttyS0"}; }};
    std::unique_ptr<AppContext> context;
    QStringList events;
    QStringList loadEvents; // what the editors recorded during the start-up's load
    // The tab table start() gives the window: the recording editors unless a test chooses.
    std::function<EditorTabList()> makeTabs = [this] { return recordingTabs(); };
    std::unique_ptr<ZarnMain> main;
};
