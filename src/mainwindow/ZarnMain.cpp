#include "mainwindow/ZarnMain.h"

#include "link/ControllerLink.h"
#include "link/ManualSendData.h"
#include "link/TTPad.h"
#include "link/UpdateWindow.h"

#include "download/OptionBoardFile.h"
#include "download/TarvexDownload.h"
#include "editors/EditorWindow.h"
#include "editors/ports/SpecialCodes.h"
#include "mainwindow/AboutWindow.h"
#include "store/AppContext.h"
#include "mainwindow/CompanyWindow.h"
#include "mainwindow/EditorManager.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/MainGeometry.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/ProgressBar.h"
#include "mainwindow/TransportMenu.h"
#include "mainwindow/Version.h"
#include "mainwindow/WindowTitle.h"
#include "platform/Dialogs.h"
#include "platform/WindowManagerClose.h"
#include "store/DatFileReader.h"
#include "store/ErrorLog.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <utility>

ZarnMain::ZarnMain(AppContext& context, EditorTabList tabs, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_area(new QStackedWidget(this)), m_tabs(new QTabBar(this)),
      m_geometry(new MainGeometry(*this))
{
    setObjectName(QStringLiteral("ZarnMain"));
    setWindowTitle(ProgramName);
    m_menus = std::make_unique<MainMenus>(this);
    addToolBarBreak();
    QToolBar* strip = addToolBar(QStringLiteral("Toolbar2"));
    strip->setObjectName(QStringLiteral("Toolbar2"));
    strip->setMovable(false);
    for (const EditorTab& tab : tabs)
        m_tabs->addTab(tab.caption);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setExpanding(false);
    strip->addWidget(m_tabs);
    setCentralWidget(m_area);
    statusBar();

    m_controller = std::make_unique<ControllerLink>(context.tables, context.serial, context.sound, context.dialogs,
                                                    context.clock);
    m_editors = std::make_unique<EditorManager>(context, *m_controller, std::move(tabs), m_area);
    // Uploads and commands sent at once name a value they refuse as its tab shows it.
    m_controller->setSettingNames(
        [this](const std::vector<Setting>& settings) { return m_editors->shownNames(settings); });
    FileCommandHooks fileHooks{
        [this] { return applyPendingEdits(); },
        [this](const QString& closing) { return mayCloseEditors(closing); },
        [this] { loadConfiguration(); },
        [this](const QString& path) { setTitleFor(path); },
        [this] { m_editors->bringToFront(m_currentTab); },
        [this] { selectTabForCommand(homeTab()); },
        [this] { return currentGeometry(); },
        [this] { endProgram(); },
    };
    m_files = std::make_unique<FileCommands>(context, *this, std::move(fileHooks));
    m_transport = new TransportMenu(context, *m_controller, *m_menus, this);
    m_managerClose = std::make_unique<WindowManagerClose>(*this, [this] { return closeBlockedByUpload(); });
    connectCommands();
}

ZarnMain::~ZarnMain() = default;

void ZarnMain::connectCommands()
{
    MainMenus& m = *m_menus;
    connect(m_tabs, &QTabBar::currentChanged, this, &ZarnMain::onTabChanged);
    // A file command asks questions and opens file dialogs: during a keyed
    // run (a recording lets the menus work) it waits for the release, as a close does.
    const auto whenReleased = [this](QAction* a, std::function<void()> command) {
        connect(a, &QAction::triggered, this, [this, a, command] {
            m_controller->serialLink().keying().whenReleased(a, command);
        });
    };
    for (QAction* a : {m.fileNew, m.toolNew})
        whenReleased(a, [this] { m_files->fileNew(); });
    for (QAction* a : {m.fileOpen, m.toolOpen})
        whenReleased(a, [this] { m_files->fileOpen(); });
    for (QAction* a : {m.fileSave, m.toolSave})
        whenReleased(a, [this] { m_files->fileSave(); });
    whenReleased(m.fileSaveAs, [this] { m_files->fileSaveAs(); });
    // As a close: during a keyed run it waits for the transmitter's release.
    connect(m.fileExit, &QAction::triggered, this, [this] { close(); });
    for (QAction* a : {m.upload, m.toolUpload})
        connect(a, &QAction::triggered, this, &ZarnMain::openUpload);
    connect(m.download, &QAction::triggered, this, &ZarnMain::downloadFromTarvex);
    connect(m.testPad, &QAction::triggered, this, &ZarnMain::openTestPad);
    connect(m.manualData, &QAction::triggered, this, &ZarnMain::openManualSend);
    connect(m.about, &QAction::triggered, this, [this] {
        auto* about = new AboutWindow(this);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->open();
    });
    connect(m.company, &QAction::triggered, this, [this] {
        auto* company = new CompanyWindow(this);
        company->setAttribute(Qt::WA_DeleteOnClose);
        company->open();
    });
}

void ZarnMain::downloadFromTarvex()
{
    if (!m_progress)
        m_progress = new ProgressBar(this);
    DownloadHooks hooks{
        [this] { return applyPendingEdits() && mayCloseEditors(QStringLiteral("Downloading from the Tarvex")); },
        [this](bool on) { enableCommands(on); },
        [this](const QString& path) { return loadMemoryFile(path); },
        [this](const OptionBoardFile& board) {
            if (auto* codes = dynamic_cast<SpecialCodes*>(m_editors->load(m_editors->tabWith(&TabRoles::holdsLockBox))))
                codes->showOptionBoard(board);
        },
        m_controller->settingNames(),
    };
    TarvexDownload(m_context, *m_controller, *m_progress, std::move(hooks)).run();
}

// The transfer lets events through: no other command may start inside it.
void ZarnMain::enableCommands(bool on)
{
    if (!on) {
        for (QAction* a : findChildren<QAction*>())
            if (a->isEnabled()) {
                a->setEnabled(false);
                m_pausedActions.push_back(a);
            }
    } else {
        for (QAction* a : std::exchange(m_pausedActions, {}))
            a->setEnabled(true);
    }
    m_tabs->setEnabled(on);
    m_area->setEnabled(on);
}

bool ZarnMain::load()
{
    CreateErrorLog(m_context.log);
    const auto file = m_files->startUpFile();
    if (!file)
        return false;
    m_context.tables.CurrentDatFile = *file;
    readFile();
    reloadEditors();
    m_geometry->placeAsStored(ReadWindowGeometry(m_context.profile, m_context.settingsFile, QStringLiteral("Main")));
    ReadTransportSettings(m_context.tables, m_context.profile, m_context.settingsFile);
    m_transport->showStartTicks();
    m_context.tables.DataSaved = true;
    finishLoad();
    return true;
}

void ZarnMain::loadConfiguration()
{
    readFile();
    reloadEditors();
    m_context.tables.DataSaved = true;
    finishLoad();
}

EramLoad ZarnMain::loadMemoryFile(const QString& path)
{
    EramLoad load = LoadEramFile(m_context.tables, path);
    if (load.status.ok())
        reloadEditors();
    return load;
}

void ZarnMain::readFile()
{
    ReadDatFile(m_context.tables, m_context.profile, m_context.log, m_context.dialogs);
    setTitleFor(m_context.tables.CurrentDatFile);
}

int ZarnMain::homeTab() const { return m_editors->tabWith(&TabRoles::inFront); }

void ZarnMain::reloadEditors()
{
    m_editors->reloadAll(homeTab());
    selectLoadedTab(homeTab());
}

void ZarnMain::finishLoad()
{
    SettingsTables& t = m_context.tables;
    if (t.SelectSpecialCodes) {
        selectLoadedTab(m_editors->tabWith(&TabRoles::holdsLockBox));
        focusLockBox();
        t.SelectSpecialCodes = false;
    }
    if (t.DatFileErrors) {
        m_context.dialogs.message(
            QStringLiteral("Error!"),
            QStringLiteral("You had errors in your dat file and default values have been assigned. IT IS "
                           "STRONGLY SUGGESTED YOU IMMEDIATELY SAVE YOUR DAT FILE AND CHECK THE ERROR LOG FILE "
                           "CREATED."));
        t.DatFileErrors = false;
    }
}

void ZarnMain::focusLockBox()
{
    if (EditorWindow* editor = m_editors->load(m_editors->tabWith(&TabRoles::holdsLockBox)))
        editor->focusFirstEntry();
    // A hidden window takes the focus only once shown.
    m_focusLockBoxOnShow = !isVisible();
}

void ZarnMain::showAsStored()
{
    if (m_geometry->startsMaximised())
        showMaximized();
    else
        show();
    if (m_focusLockBoxOnShow) {
        focusLockBox();
        m_focusLockBoxOnShow = false;
    }
}

void ZarnMain::selectTab(int tab)
{
    if (m_tabs->currentIndex() == tab)
        m_editors->bringToFront(tab);
    else
        m_tabs->setCurrentIndex(tab);
}

void ZarnMain::selectTabForCommand(int tab)
{
    const QScopedValueRollback byCommand(m_commandSelects, true);
    selectTab(tab);
}

void ZarnMain::selectLoadedTab(int tab)
{
    if (tab < 0)
        return; // a table without the role
    // A freshly loaded editor may hold a value it could not show, its
    // fallback shown instead for Apply: the load itself applies nothing, so
    // the file just read stays saved until the user acts.
    m_currentTab = -1;
    selectTab(tab);
    m_currentTab = tab;
}

// An index that is no tab's (-1: none) loads and applies nothing.
void ZarnMain::onTabChanged(int tab)
{
    const int previous = m_currentTab;
    // A command has applied the editors before it changes the tab.
    if (!m_commandSelects && !leaveChecked(previous, tab))
        return;
    m_currentTab = tab;
    // The new editor comes to the front before the old one is applied.
    m_editors->bringToFront(tab);
    // The user leaving a tab applies it in full, sending what it sends at
    // once; a command's tab change must not send what the user did not ask for.
    if (m_commandSelects ? m_editors->applyForCommand(previous) : m_editors->doApply(previous))
        return;
    // Refused: the edits stay, in front, where the user can mend them.
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(previous);
    m_currentTab = previous;
    m_editors->bringToFront(previous);
}

// The strip tells of a change only once it is made. Undone quietly while the
// editor left checks its edits, it lets a refusal's message show over that
// editor, its tab current: the tab left for is never shown.
bool ZarnMain::leaveChecked(int previous, int tab)
{
    if (!m_editors->isLoaded(previous))
        return true;
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(previous);
    if (!m_editors->checkEdits(previous))
        return false;
    m_tabs->setCurrentIndex(tab);
    return true;
}

bool ZarnMain::applyPendingEdits()
{
    // A refusal shows over its own editor, as at a change of tab.
    const auto toFront = [this](int tab) {
        if (tab != m_currentTab)
            selectTabForCommand(tab);
    };
    const std::optional<int> refused = m_editors->applyAllForCommand(m_currentTab, toFront);
    // The refused edits stay, in front, where the user can mend them.
    if (refused)
        toFront(*refused);
    return !refused;
}

namespace {

// What the editor's Apply does with each of them, as the mode in use has it.
QString KeptFor(const std::vector<EditorWindow::Waiting>& waiting, const QString& them)
{
    QStringList sent, inUse;
    for (const EditorWindow::Waiting& w : waiting)
        (w.sentByApply ? sent : inUse) << w.name;
    if (inUse.isEmpty())
        return QStringLiteral("No keeps %1 there, for that tab's Apply to send.").arg(them);
    if (sent.isEmpty())
        return QStringLiteral("No keeps %1 there, for that tab's Apply to put into use and the next upload to send.")
            .arg(them);
    return QStringLiteral("No keeps them there: that tab's Apply sends %1, and puts %2 into use for the next upload "
                          "to send.")
        .arg(JoinedWithAnd(sent), JoinedWithAnd(inUse));
}

} // namespace

bool ZarnMain::mayCloseEditors(const QString& closing)
{
    for (int tab = 0; tab < m_editors->count(); ++tab) {
        const EditorWindow* e = m_editors->editor(tab);
        const auto waiting = e ? e->waitingToSend() : std::vector<EditorWindow::Waiting>();
        if (waiting.empty())
            continue;
        QStringList names;
        for (const EditorWindow::Waiting& w : waiting)
            names << w.name;
        const QString them = waiting.size() == 1 ? QStringLiteral("it") : QStringLiteral("them");
        const QString question = QStringLiteral("Not sent to the Tarvex: %1, typed on %2. %3 drops %4.\n\nGo on "
                                                "without sending %4? %5")
                                     .arg(JoinedWithAnd(names), m_editors->caption(tab), closing, them,
                                          KeptFor(waiting, them));
        if (m_context.dialogs.message(ProgramName, question, Dialogs::Buttons::YesNo, Dialogs::Icon::Question)
            == Dialogs::Answer::Yes)
            continue;
        selectTabForCommand(tab);
        return false;
    }
    return true;
}

void ZarnMain::setTitleFor(const QString& path) { setWindowTitle(MainWindowTitle(path)); }

WindowGeometry ZarnMain::currentGeometry() const { return m_geometry->current(); }

QDialog* ZarnMain::uploadWindow() const { return m_upload; }

// The windows are made on first use and hidden, not destroyed, by Close.
void ZarnMain::openUpload()
{
    // The upload sends what the editor in front shows.
    if (!applyPendingEdits())
        return;
    if (!m_upload)
        m_upload = new UpdateWindow(m_context, *m_controller, this);
    m_upload->showModal();
}

void ZarnMain::openManualSend()
{
    if (!m_manualSend)
        m_manualSend = new ManualSendData(m_context, *m_controller, this);
    m_manualSend->exec();
}

void ZarnMain::openTestPad()
{
    if (!m_testPad)
        m_testPad = new TTPad(m_context, *m_controller, this);
    m_testPad->exec();
}

void ZarnMain::endProgram()
{
    m_ended = true;
    emit programEnded();
}

// Qt drops the window manager's close of a window a modal one blocks, and
// the upload window is modal: during an upload the close is taken as its
// Close, asked at once or at the end of the command in progress of a keyed
// run. Close runs once the window system's message is handled, so that its
// question does not wait inside that message's delivery.
bool ZarnMain::closeBlockedByUpload()
{
    if (!m_upload || !m_controller->holds(ControllerLink::Job::Upload)
        || QGuiApplication::modalWindow() != m_upload->windowHandle())
        return false;
    QTimer::singleShot(0, m_upload, &UpdateWindow::Close_Click);
    return true;
}

void ZarnMain::closeEvent(QCloseEvent* event)
{
    // A download ends through its own window's Escape.
    if (m_controller->holds(ControllerLink::Job::Download)) {
        event->ignore();
        return;
    }
    // A question over a keyed run would hold the transmitter keyed while it
    // waits: the close is taken at the end of the command in progress, once
    // released. An upload paused there for it ends with the program.
    KeyingWatch& keying = m_controller->serialLink().keying();
    if (keying.on()) {
        event->ignore();
        keying.whenReleased(this, [this] {
            if (close() && m_controller->holds(ControllerLink::Job::Upload))
                m_context.tables.UpdateInterrupted = true;
        });
        return;
    }
    if (!m_ended)
        m_files->fileExit();
    if (m_ended)
        event->accept();
    else
        event->ignore();
}
