#include "FramedWindow.h"
#include "MainFixture.h"
#include "QtPrinters.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

class WindowSize : public MainFixture {
protected:
    // The sample configuration in a window of that size.
    void showAt(QSize size)
    {
        makeTabs = EditorTabs;
        startOn(datFile("a.dat"));
        main->showAsStored();
        // Once brought onto the screen, frame and all, where a window manager frames it.
        ASSERT_TRUE(WaitForFrame(*main));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screenArea().contains(FramedRect(*main)); }));
        ASSERT_TRUE(ResizeAndSettle(*main, size)) << testing::PrintToString(main->size());
    }
};

namespace {

// The least size a layout may give the control, by Qt's own rule: its set
// minimum, else its minimum hint, or its hint where it may not shrink; never
// past its set maximum.
QSize leastSize(const QWidget* w)
{
    const auto least = [](int set, int hint, int minimumHint, QSizePolicy::Policy policy) {
        if (set > 0)
            return set;
        if (policy == QSizePolicy::Ignored)
            return 0;
        return policy & QSizePolicy::ShrinkFlag ? minimumHint : hint;
    };
    const QSizePolicy policy = w->sizePolicy();
    const QSize set = w->minimumSize(), hint = w->sizeHint(), minimumHint = w->minimumSizeHint();
    return QSize(least(set.width(), hint.width(), minimumHint.width(), policy.horizontalPolicy()),
                 least(set.height(), hint.height(), minimumHint.height(), policy.verticalPolicy()))
        .boundedTo(w->maximumSize());
}

// The controls the user reads or sets, not the parts of a list or of a tab strip.
bool isControl(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
            return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLabel*>(w);
}

std::vector<QWidget*> controlsShown(QWidget* editor)
{
    std::vector<QWidget*> shown;
    for (QWidget* w : editor->findChildren<QWidget*>())
        if (w->isVisible() && isControl(w))
            shown.push_back(w);
    return shown;
}

QString describe(const QWidget* w)
{
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// The text's width against the room inside the frame and margins, which
// the box's least width gives beside its widest character.
bool showsWholeText(const QLineEdit* box)
{
    const QFontMetrics metrics = box->fontMetrics();
    const int around = box->minimumSizeHint().width() - metrics.maxWidth();
    constexpr int caretMargins = 4;
    return metrics.horizontalAdvance(box->text()) <= box->width() - around - caretMargins;
}

// The box is not scrolled past its first character, which stands inside it.
bool showsFirstCharacter(const QLineEdit* box)
{
    const QString text = box->text();
    if (text.isEmpty())
        return true;
    const QFontMetrics metrics = box->fontMetrics();
    // The caret's rectangle stands centred on it.
    const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int start = caret.x() + caret.width() / 2 - metrics.horizontalAdvance(text.left(box->cursorPosition()));
    const QRect inside = box->contentsRect();
    return start >= inside.left() && start + metrics.horizontalAdvance(text.at(0)) <= inside.right();
}

} // namespace

// A value the reader takes, however long, widens no editor past the screen
// (a box scrolls it, a list shows an entry), and so no such width is stored.
TEST_F(WindowSize, AValueOfFiveThousandCharactersLeavesTheWindowsWidthAsItWas)
{
    makeTabs = EditorTabs;
    startOn(datFile("plain.dat"));
    main->showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    const int plainWidth = main->width();
    main.reset();

    const QString digits(5000, u'1');
    startOn(datFile("long.dat", {{"Unlock", "DTMFSpeech", digits},
                                 {"Unlock", "CommandPrefix", digits},
                                 {"Timers", "InActivityMacro(1)", QString(4999, u'0') + u'1'},
                                 {"Remote", "RemoteBasePrefix", digits},
                                 {"Remote", "CTCSS(1)", digits},
                                 {"Alarms", "RouteAuxPort(1)", digits},
                                 {"Autopatch", "AutoDial(1)", digits},
                                 {"DTMF", "DTMF(1)", QString(2500, u'1').split(QString()).join(u' ').trimmed()}}));
    main->showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    EXPECT_EQ(main->width(), plainWidth);
    for (int tab = 0; tab < main->tabBar()->count(); ++tab) {
        SCOPED_TRACE(main->tabBar()->tabText(tab).toStdString());
        main->selectTab(tab);
        QApplication::processEvents();
        EXPECT_EQ(main->width(), plainWidth);
        EXPECT_LE(main->minimumSizeHint().width(), screenArea().width());
    }
    // No entry of the list: it is kept, named by its start.
    auto* speech = main->findChild<QComboBox*>("DTMFSpeechSet");
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->currentText(), QString(20, u'1') + QChar(0x2026) + " (as stored)");
    EXPECT_LT(speech->width(), screenArea().width() / 2);
    EXPECT_LE(main->currentGeometry().width.value_or(0), screenArea().width() * TwipsPerPixel) << "what Exit stores";
}

// Run on a desktop's screen, and by ctest on a laptop's 1366x768 and 1024x600
// ones: no page makes the window larger than the screen, nor grows it as
// its tab is chosen.
TEST_F(WindowSize, AFirstStartOpensInsideTheScreenShowingEveryTabItCanAndAStoredSizeThatFitsStillWins)
{
    SCOPED_TRACE(QStringLiteral("screen %1x%2").arg(screenArea().width()).arg(screenArea().height()).toStdString());
    makeTabs = EditorTabs;
    startOn(datFile("a.dat"));
    main->showAsStored();
    ASSERT_TRUE(WaitForFrame(*main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenArea().contains(FramedRect(*main)); }))
        << testing::PrintToString(FramedRect(*main));
    const QSize opened = main->size();
    QTabBar* tabs = main->tabBar();
    if (tabs->sizeHint().width() <= screenArea().width()) {
        EXPECT_EQ(tabs->tabRect(0).left(), 0) << "not scrolled";
        EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width()) << "\"Port Switches\" is in view";
    } else {
        EXPECT_EQ(FramedRect(*main).width(), screenArea().width()) << "as many tabs as the screen shows";
    }
    for (int tab = 0; tab < tabs->count(); ++tab) {
        main->selectTab(tab);
        QApplication::processEvents();
        EXPECT_EQ(main->size(), opened) << tabs->tabText(tab).toStdString();
    }
    main.reset();

    const QSize fits = screenArea().size() * 3 / 4;
    setIniKey("Window Width", QString::number(fits.width() * TwipsPerPixel));
    setIniKey("Window Height", QString::number(fits.height() * TwipsPerPixel));
    startOn(datFile("a.dat"));
    main->showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    EXPECT_EQ(main->size(), fits);
}

// As the program stored it on a 1366x768 screen, started on a smaller one:
// the window opens inside the screen's free area, its title bar and window
// buttons in reach, also where a window manager frames it once it is shown.
TEST_F(WindowSize, ASizeStoredOnALargerScreenOpensInsideThisOneFrameAndAll)
{
    SCOPED_TRACE(QStringLiteral("screen %1x%2").arg(screenArea().width()).arg(screenArea().height()).toStdString());
    setIniKey("Window Width", QString::number(1087 * TwipsPerPixel));
    setIniKey("Window Height", QString::number(743 * TwipsPerPixel));
    setIniKey("Window Left", "0");
    setIniKey("Window Top", "0");
    startOn(datFile("a.dat"));
    main->showAsStored();
    ASSERT_TRUE(WaitForFrame(*main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenArea().contains(FramedRect(*main)); }))
        << testing::PrintToString(FramedRect(*main));
    const WindowGeometry kept = main->currentGeometry();
    EXPECT_EQ(QPoint(int(kept.left.value_or(-1)), int(kept.top.value_or(-1))),
              FramedRect(*main).topLeft() * TwipsPerPixel)
        << "Exit keeps the frame's corner";
}

// Run by ctest on a laptop's 1366x768 screen too: there the window opens
// with room for a voice ID of 22 words and a message macro of nine, and their
// boxes show them whole; on any screen they show their first character, and
// grow with the window, while the word lists beside them show their widest word.
TEST_F(WindowSize, AFirstStartGivesTheMessageBoxesTheWidthOfThePage)
{
    const ProfileEntry messages[] = {
        {"ID", "VoiceID1(1)",
         "THIS IS THE W A ONE X Y Z REPEATER ON FOUR FOUR SIX POINT NINE FIVE ZERO MEGA HERTZ PORT ONE"},
        {"ID", "CWID1(1)", "T A R V E X T A R V E X T A R"},
        {"MessageMacros", "MessageMacro(1)", "GOOD MORNING THIS IS THE REPEATER GOOD MORNING AGAIN"},
    };
    makeTabs = EditorTabs;
    startOn(datFile("long.dat", {std::begin(messages), std::end(messages)}));
    main->showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    const bool laptop = screenArea().width() >= 1366;
    const struct {
        int tab;
        const char* box;
    } shown[] = {{IdTab, "VoiceID1Set(1)"}, {IdTab, "CWID1Set(1)"}, {MessagesTab, "MessageSet(1)"}};
    // A page scrolled sideways takes a wider window as less scrolling first.
    const auto scrollsSideways = [](const QWidget* box) {
        for (const QWidget* w = box; w; w = w->parentWidget())
            if (const auto* area = qobject_cast<const QScrollArea*>(w))
                return area->horizontalScrollBar()->maximum() > 0;
        return false;
    };
    std::vector<int> opened;
    std::vector<bool> scrolled;
    for (const auto& s : shown) {
        SCOPED_TRACE(s.box);
        main->selectTab(s.tab);
        QApplication::processEvents();
        const auto* box = main->findChild<QLineEdit*>(s.box);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(showsFirstCharacter(box));
        if (laptop) {
            EXPECT_TRUE(showsWholeText(box)) << box->width();
        }
        opened.push_back(box->width());
        scrolled.push_back(scrollsSideways(box));
        for (const QListWidget* list : main->editors().editor(s.tab)->findChildren<QListWidget*>()) {
            EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << list->objectName().toStdString();
        }
    }
    const int wider = main->width() + 100;
    main->resize(wider, main->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->width() == wider; })); // a window manager takes its time
    for (std::size_t i = 0; i < std::size(shown); ++i) {
        main->selectTab(shown[i].tab);
        QApplication::processEvents();
        const int now = main->findChild<QLineEdit*>(shown[i].box)->width();
        if (scrolled[i])
            EXPECT_GE(now, opened[i]) << shown[i].box;
        else
            EXPECT_EQ(now, opened[i] + 100) << shown[i].box;
    }
}

// Smaller than the window's first size: every control of every page, on
// every page of an editor's own, keeps at least its least size, can be
// scrolled into view, and a text box shows its whole value.
TEST_F(WindowSize, AtEightHundredBySixHundredEveryControlKeepsItsSizeAndScrollsIntoView)
{
    ASSERT_NO_FATAL_FAILURE(showAt(QSize(800, 600)));
    int checked = 0;
    for (int tab = 0; tab < main->tabBar()->count(); ++tab) {
        QScrollArea* page = pageOf(tab);
        ASSERT_NE(page, nullptr) << "the editor stands on a page that scrolls";
        EditorWindow* editor = main->editors().editor(tab);
        const auto checkShown = [&](const QString& where) {
            for (QWidget* w : controlsShown(editor)) {
                SCOPED_TRACE((where + u' ' + describe(w)).toStdString());
                ++checked;
                const QSize least = leastSize(w);
                EXPECT_GE(w->width(), least.width());
                EXPECT_GE(w->height(), least.height());
                if (auto* box = qobject_cast<QLineEdit*>(w)) {
                    EXPECT_TRUE(showsWholeText(box)) << box->text().toStdString();
                }
                if (w->width() > page->viewport()->width() || w->height() > page->viewport()->height())
                    continue; // a frame larger than the page: its controls are checked one by one
                page->ensureWidgetVisible(w, 0, 0);
                const QRect shown(w->mapTo(page->viewport(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(page->viewport()->rect().contains(shown)) << testing::PrintToString(shown);
            }
        };
        const QString caption = main->tabBar()->tabText(tab);
        checkShown(caption);
        for (QTabWidget* pages : editor->findChildren<QTabWidget*>())
            for (int p = 0; p < pages->count(); ++p) {
                pages->setCurrentIndex(p);
                QApplication::processEvents();
                checkShown(caption + u'/' + pages->tabText(p));
            }
    }
    EXPECT_GT(checked, 1000) << "every editor's controls were walked";
}

// Every number of the sample written with leading zeros to 16 digits, and
// long codes, numbers to dial, messages and macros: at 800x600 every text
// box of every editor shows its value from the first character, and whole
// where it is no longer than a box is made for.
TEST_F(WindowSize, AtEightHundredBySixHundredEveryBoxShowsItsFirstCharacterAfterLoad)
{
    QFile sample(QStringLiteral(SAMPLE_DAT));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(sample.readAll()).split(u'\n');
    static const QRegularExpression number(QStringLiteral("^([^=]+)=(\\d{1,15})(\r?)$"));
    for (QString& line : lines)
        if (const QRegularExpressionMatch m = number.match(line); m.hasMatch())
            line = m.captured(1) + u'=' + m.captured(2).rightJustified(16, u'0') + m.captured(3);
    const QString text = lines.join(u'\n');
    const QString path = dir.path("long.dat");
    QFile padded(path);
    ASSERT_TRUE(padded.open(QIODevice::WriteOnly));
    padded.write(text.toLatin1());
    padded.close();
    const QString nineWords = QStringLiteral("GOOD MORNING THIS IS THE REPEATER GOOD MORNING AGAIN");
    const QString idWords = QStringList(11, QStringLiteral("HELLO REPEATER")).join(u' ');
    const ProfileEntry longer[] = {
        {"Unlock", "CurrentPortUnlock(1)", "12345678"},
        {"Autopatch", "AutoDial(1)", "011441234567890"},
        {"MessageMacros", "MessageMacro(1)", nineWords},
        {"ID", "VoiceID1(1)", idWords},
        {"ID", "CWID1(1)", "T A R V E X T A R V E X T A R"},
        {"Macros", "Macro(1)", "001 002 003 004 005 006 007 008 009 010 011 012 013 014 015"},
        {"DTMF", "DTMF(1)", "1 2 3 4 5 6 7 8 9 0"},
        {"Remote", "FreqString(1)", "1465201"},
    };
    for (const ProfileEntry& e : longer)
        ASSERT_TRUE(profile.write(path, e.section, e.key, e.value).ok());

    makeTabs = EditorTabs;
    startOn(path);
    main->showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    ASSERT_TRUE(ResizeAndSettle(*main, QSize(800, 600)));
    int longValues = 0, tabsWithBoxes = 0;
    for (int tab = 0; tab < main->tabBar()->count(); ++tab) {
        const QString caption = main->tabBar()->tabText(tab);
        SCOPED_TRACE(caption.toStdString());
        main->selectTab(tab);
        QApplication::processEvents();
        EditorWindow* editor = main->editors().editor(tab);
        ASSERT_NE(editor, nullptr);
        int boxes = 0;
        const auto checkBoxes = [&](const QString& where) {
            for (QWidget* w : controlsShown(editor)) {
                const auto* box = qobject_cast<const QLineEdit*>(w);
                if (!box)
                    continue;
                SCOPED_TRACE((where + u' ' + describe(w) + u' ' + box->text()).toStdString());
                ++boxes;
                longValues += box->text().size() > 10;
                EXPECT_TRUE(showsFirstCharacter(box));
                if (box->text().size() <= 16) {
                    EXPECT_TRUE(showsWholeText(box));
                }
            }
        };
        checkBoxes(caption);
        for (QTabWidget* pages : editor->findChildren<QTabWidget*>())
            for (int p = 0; p < pages->count(); ++p) {
                pages->setCurrentIndex(p);
                QApplication::processEvents();
                checkBoxes(caption + u'/' + pages->tabText(p));
            }
        tabsWithBoxes += boxes > 0;
    }
    EXPECT_EQ(tabsWithBoxes, 10) << "the port switches have none";
    EXPECT_GT(longValues, 100) << "long values were loaded";
}

// As an earlier version stored it after a long value had stretched the window.
TEST_F(WindowSize, AStoredPlaceAndSizeBeyondTheScreenAreBroughtBackOntoIt)
{
    const struct {
        const char *width, *height, *left, *top;
    } stored[] = {
        {"491505", "9600", "0", "0"},
        {"491505", "491505", "-300000", "90000"},
        {"15000", "9000", "18000", "15000"}, // fits, but would stand past the right and bottom edges
    };
    for (const auto& g : stored) {
        SCOPED_TRACE(g.width);
        setIniKey("Window Width", g.width);
        setIniKey("Window Height", g.height);
        setIniKey("Window Left", g.left);
        setIniKey("Window Top", g.top);
        startOn(datFile("a.dat"));
        const QRect placed(main->pos(), main->size());
        EXPECT_TRUE(screenArea().contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width()
                                                   << "x" << placed.height();
    }
}
