/*
 * Keeps, for each tab, the editor window and the scrolling page that holds it, both null until
 * load creates them and close clears them. The two vectors run parallel to m_tabs and never change
 * size, so any index below count() addresses all three. The apply helpers treat a tab with no
 * editor as holding no edits. shownNames may build a throwaway editor, and reloadAll rebuilds the
 * start-up set.
 */
#include "mainwindow/EditorManager.h"

#include "editors/EditorWindow.h"
#include "mainwindow/EditorPage.h"
#include "store/Setting.h"

#include <QScopeGuard>
#include <QStackedWidget>
#include <algorithm>
#include <memory>
#include <utility>

// m_startUp is derived from m_tabs after the move, which works because m_tabs is declared before
// m_startUp.
EditorManager::EditorManager(AppContext& context, ControllerLink& link, EditorTabList tabs, QStackedWidget* area)
    : m_context(context), m_link(link), m_tabs(std::move(tabs)), m_startUp(StartUpTabs(m_tabs)), m_area(area),
      m_editors(m_tabs.size(), nullptr), m_pages(m_tabs.size(), nullptr)
{
}

// Gone with the main window, before the link the editors hold.
EditorManager::~EditorManager()
{
    // Deleting null does nothing, so tabs that were never loaded need no check.
    for (EditorPage* page : m_pages)
        delete page; // its editor with it
}

bool EditorManager::isLoaded(int tab) const { return editor(tab) != nullptr; }

EditorWindow* EditorManager::editor(int tab) const
{
    return tab >= 0 && tab < count() ? m_editors[tab] : nullptr;
}

EditorWindow* EditorManager::load(int tab)
{
    if (tab < 0 || tab >= count())
        return nullptr;
    if (!m_editors[tab]) {
        auto* page = new EditorPage(m_area);
        // The page is passed to create as the parent, and hold then makes the editor the scroll
        // area's widget.
        m_editors[tab] = m_tabs[tab].create(m_context, m_link, page);
        page->hold(m_editors[tab]);
        m_pages[tab] = page;
        m_area->addWidget(page);
    }
    return m_editors[tab];
}

// A File Open chosen while an editor's handler lets events through (a
// preview, codes on their way) closes that editor under the handler: it is
// hidden at once and deleted once the handler has returned.
void EditorManager::close(int tab)
{
    if (isLoaded(tab)) {
        // Both slots are cleared at once, so editor(tab) returns null straight away even though
        // deletion waits for the event loop.
        EditorPage* page = std::exchange(m_pages[tab], nullptr);
        m_editors[tab] = nullptr;
        m_area->removeWidget(page);
        page->hide();
        page->deleteLater(); // its editor with it
    }
}

void EditorManager::bringToFront(int tab)
{
    if (load(tab))
        m_area->setCurrentWidget(m_pages[tab]);
}

int EditorManager::frontTab() const
{
    for (int tab = 0; tab < count(); ++tab)
        if (m_pages[tab] && m_pages[tab] == m_area->currentWidget())
            return tab;
    return -1;
}

bool EditorManager::doApply(int tab)
{
    EditorWindow* e = editor(tab);
    return !e || e->applyEdits();
}

bool EditorManager::checkEdits(int tab)
{
    EditorWindow* e = editor(tab);
    return !e || e->checkEdits();
}

bool EditorManager::applyForCommand(int tab)
{
    EditorWindow* e = editor(tab);
    return !e || e->applyForCommand();
}

std::optional<int> EditorManager::applyAllForCommand(int first, const std::function<void(int tab)>& toFront)
{
    // An out-of-range first still enters the list, but editor() gives null for it and it is
    // skipped.
    std::vector<int> order{first};
    for (int tab = 0; tab < count(); ++tab)
        if (tab != first)
            order.push_back(tab);
    for (int tab : order) {
        EditorWindow* e = editor(tab);
        if (!e)
            continue;
        const QMetaObject::Connection shown =
            QObject::connect(e, &EditorWindow::refusing, [&toFront, tab] { toFront(tab); });
        // The guard disconnects on every exit, early return included, so a later refusal from this
        // editor never calls toFront.
        const auto dropped = qScopeGuard([&shown] { QObject::disconnect(shown); });
        if (!e->applyForCommand())
            return tab;
    }
    return std::nullopt;
}

QStringList EditorManager::shownNames(const std::vector<Setting>& settings) const
{
    std::vector<QString> names(settings.size());
    for (int tab = 0; tab < count(); ++tab) {
        // Stops early once every setting has a name.
        if (std::ranges::none_of(names, &QString::isEmpty))
            break;
        std::unique_ptr<EditorWindow> lookUp;
        const EditorWindow* e = editor(tab);
        if (!e) {
            // Built without a parent and owned by lookUp, so it is deleted at the end of this
            // tab's iteration.
            lookUp.reset(m_tabs[tab].create(m_context, m_link, nullptr));
            e = lookUp.get();
        }
        for (std::size_t s = 0; s < settings.size(); ++s)
            if (names[s].isEmpty())
                if (const QString box = e->captionOf(settings[s]); !box.isEmpty())
                    names[s] = QStringLiteral("%1 (%2)").arg(box, caption(tab));
    }
    QStringList shown;
    for (const QString& name : names)
        if (!name.isEmpty() && !shown.contains(name))
            shown << name;
    return shown;
}

void EditorManager::reloadAll(int front)
{
    for (int tab = 0; tab < count(); ++tab)
        close(tab);
    for (int tab : m_startUp)
        load(tab);
    // A front tab outside the start-up set is loaded here, and a negative one is ignored.
    bringToFront(front);
}
