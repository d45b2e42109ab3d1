#include "FramedWindow.h"
#include "MainFixture.h"
#include "QtPrinters.h"
#include "mainwindow/EditorTabs.h"
#include "platform/QtDialogs.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

bool TakesAValue(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w));
}

QString ValueOf(const QWidget* w)
{
    if (const auto* list = qobject_cast<const QComboBox*>(w))
        return QStringLiteral("%1 %2").arg(list->currentIndex()).arg(list->currentText());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return spin->text();
    return QString::number(static_cast<const QAbstractSlider*>(w)->value());
}

// One notch of the wheel over the middle of `w` (down for a positive count),
// as the mouse's: the window hands it to the widget under the pointer, Qt
// gives the focus by the wheel and passes the wheel on up from there.
void TurnWheel(QWidget* w, int notches)
{
    QWidget* window = w->window();
    const QPoint middle = w->rect().center();
    QWheelEvent wheel(w->mapTo(window, middle), w->mapToGlobal(middle), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window->windowHandle(), &wheel);
    QApplication::processEvents();
}

// The wheel turned both ways over each value control shown in `area`: what
// it changed or gave the focus to, and whether the page failed to scroll
// where it could.
QStringList WheelOver(QWidget* area, QScrollArea* page, QSet<QWidget*>& turned)
{
    QStringList faults;
    for (QWidget* control : area->findChildren<QWidget*>()) {
        if (!TakesAValue(control) || !control->isVisible() || turned.contains(control))
            continue;
        turned.insert(control);
        for (const int notches : {1, -1}) {
            if (page) // the turn before may have scrolled it out of sight
                page->ensureWidgetVisible(control);
            const QString value = ValueOf(control);
            QWidget* focus = QApplication::focusWidget();
            QScrollBar* bar = page ? page->verticalScrollBar() : nullptr;
            const int scrolled = bar ? bar->value() : 0;
            const bool canScroll = bar && (notches > 0 ? scrolled < bar->maximum() : scrolled > bar->minimum());
            TurnWheel(control, notches);
            const QString name = control->objectName();
            if (ValueOf(control) != value)
                faults << QStringLiteral("%1: %2 became %3").arg(name, value, ValueOf(control));
            if (QApplication::focusWidget() != focus)
                faults << QStringLiteral("%1 took the focus").arg(name);
            if (canScroll && bar->value() == scrolled)
                faults << QStringLiteral("%1: the page did not scroll").arg(name);
        }
    }
    return faults;
}

} // namespace

class Wheel : public MainFixture {
protected:
    void SetUp() override
    {
        // The wheel gives the focus only in the active window, which the
        // offscreen platform's is not as under a window manager.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "runs on the framed screens";
    }
    // The sample configuration in the main window, in front, as the user finds it.
    void showActive()
    {
        makeTabs = EditorTabs;
        startOn(datFile("a.dat"));
        main->showAsStored();
        ASSERT_TRUE(WaitForFrame(*main));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
};

// Scrolling every page, through each of its own tabs, passes the wheel over
// every list: none changes its pick or takes the focus, the page scrolls, and
// the file saved is the file opened.
TEST_F(Wheel, OverEveryPageScrollsItAndChangesNoSetting)
{
    ASSERT_NO_FATAL_FAILURE(showActive());
    QFile sample(QStringLiteral(SAMPLE_DAT));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray opened = sample.readAll();
    int turned = 0;
    for (int tab = 0; tab < main->tabBar()->count(); ++tab) {
        SCOPED_TRACE(main->tabBar()->tabText(tab).toStdString());
        QScrollArea* page = pageOf(tab);
        ASSERT_NE(page, nullptr);
        QSet<QWidget*> done;
        QStringList faults = WheelOver(page->widget(), page, done);
        for (QTabWidget* inner : page->widget()->findChildren<QTabWidget*>())
            for (int t = 0; t < inner->count(); ++t) {
                inner->setCurrentIndex(t);
                faults << WheelOver(inner->widget(t), page, done);
            }
        EXPECT_EQ(faults, QStringList());
        turned += static_cast<int>(done.size());
    }
    EXPECT_GT(turned, 40) << "the pages' lists were found";
    EXPECT_TRUE(tables.DataSaved);
    ASSERT_TRUE(main->files().fileSave());
    QFile saved(dir.path("a.dat"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == opened) << "the file saved differs from the file opened";
}

// Leaving a page applies its edits, and in DTMF mode may play them: the wheel
// over the editors' tab strip, or a page's own, turns to no other page.
TEST_F(Wheel, OverATabStripTurnsNoPage)
{
    ASSERT_NO_FATAL_FAILURE(showActive());
    QStringList faults;
    int strips = 0;
    for (int tab = 0; tab < main->tabBar()->count(); ++tab) {
        QScrollArea* page = pageOf(tab);
        ASSERT_NE(page, nullptr);
        QList<QTabBar*> bars{main->tabBar()};
        for (QTabWidget* inner : page->widget()->findChildren<QTabWidget*>())
            bars << inner->tabBar();
        for (QTabBar* bar : bars) {
            if (bar != main->tabBar())
                page->ensureWidgetVisible(bar);
            ++strips;
            for (const int notches : {1, -1}) {
                const int shown = bar->currentIndex();
                TurnWheel(bar, notches);
                if (bar->currentIndex() != shown)
                    faults << QStringLiteral("%1 became %2").arg(bar->tabText(shown), bar->tabText(bar->currentIndex()));
                bar->setCurrentIndex(shown);
            }
        }
        EXPECT_EQ(main->tabBar()->currentIndex(), tab);
    }
    EXPECT_GT(strips, main->tabBar()->count()) << "the pages' own strips were found";
    EXPECT_EQ(faults, QStringList());
}

// A list the user entered takes the wheel; one the program gave the focus to
// does not.
TEST_F(Wheel, AListTakesTheWheelOnceClickedOrTabbedInto)
{
    const struct {
        const char* how;
        std::function<void(QComboBox*)> enter;
        bool takes;
    } cases[] = {
        {"click",
         [](QComboBox* list) {
             QTest::mouseClick(list, Qt::LeftButton);
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
         },
         true},
        {"Tab",
         [](QComboBox* list) {
             QWidget* before = list->previousInFocusChain();
             while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
                 before = before->previousInFocusChain();
             before->setFocus();
             QTest::keyClick(before, Qt::Key_Tab);
         },
         true},
        {"program", [](QComboBox* list) { list->setFocus(); }, false},
    };
    ASSERT_NO_FATAL_FAILURE(showActive());
    QScrollArea* page = pageOf(main->tabBar()->count() - 1);
    ASSERT_NE(page, nullptr);
    auto* list = main->findChild<QComboBox*>("AccessMode(1)");
    ASSERT_NE(list, nullptr);
    page->ensureWidgetVisible(list);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        main->activateWindow(); // again, after the popup of the case before
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        main->tabBar()->setFocus(); // out of the list
        ASSERT_NO_FATAL_FAILURE(c.enter(list));
        ASSERT_TRUE(list->hasFocus());
        const int pick = list->currentIndex();
        TurnWheel(list, pick + 1 < list->count() ? 1 : -1);
        EXPECT_EQ(list->currentIndex() != pick, c.takes) << pick << " became " << list->currentIndex();
    }
}

// Qt's own file dialogs hold lists too: the folder, and the kind of file,
// here of two kinds so that a turn could pick the other.
TEST_F(Wheel, OverTheFileDialogsListsPicksNothing)
{
    QtDialogs real;
    const std::function<void(QtDialogs&)> asks[] = {
        [this](QtDialogs& d) { d.openFile("Open", dir.root(), "Tarvex Database Files (*.dat);;All Files (*)"); },
        [this](QtDialogs& d) { d.saveFile("Save", dir.path("a.dat"), "Tarvex Database Files (*.dat);;All Files (*)"); },
    };
    for (const auto& ask : asks) {
        QStringList faults;
        int lists = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(WaitForFrame(*dialog));
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            const QString folder = dialog->directory().absolutePath();
            QSet<QWidget*> turned;
            faults = WheelOver(dialog, nullptr, turned);
            lists = static_cast<int>(turned.size());
            if (dialog->directory().absolutePath() != folder)
                faults << "the folder changed to " + dialog->directory().absolutePath();
            dialog->reject();
        });
        ask(real);
        EXPECT_EQ(lists, 2) << "the folder and the kind of file";
        EXPECT_EQ(faults, QStringList());
    }
}
