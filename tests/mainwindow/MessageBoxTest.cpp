#include "FramedWindow.h"
#include "QtPrinters.h"
#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// What the user finds in the box shown.
struct Shown {
    QRect area, frame, button, label, viewport;
    QString text;
    int width = 0, layoutWidth = 0, labelLeast = 0;
    bool scrolls = false, wheelScrolls = false;
};

// Shows `text` under `title` through the program's dialogs, and runs `look`
// on the box while it is up.
void WhileShown(const QString& title, const QString& text, Dialogs::Icon icon,
                const std::function<void(QMessageBox&)>& look)
{
    QtDialogs real;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(*box);
        box->accept();
    });
    EXPECT_EQ(real.message(title, text, Dialogs::Buttons::Ok, icon), Dialogs::Answer::Ok);
}

Shown ShowMessage(const QString& text)
{
    Shown shown;
    WhileShown("Tarvex Programmer", text, Dialogs::Icon::Warning, [&](QMessageBox& box) {
        EXPECT_TRUE(WaitForFrame(box));
        shown.area = box.screen()->availableGeometry();
        shown.frame = FramedRect(box);
        shown.width = box.width();
        shown.layoutWidth = box.layout()->totalMinimumSize().width();
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        shown.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown.text = label->isVisible() ? label->text() : QString();
        shown.label = QRect(label->mapTo(&box, QPoint(0, 0)), label->size());
        shown.labelLeast = label->minimumSizeHint().width();
        const auto* scroll = box.findChild<QScrollArea*>();
        shown.scrolls = scroll && scroll->widget() == label;
        shown.viewport = shown.scrolls ? QRect(scroll->viewport()->mapTo(&box, QPoint(0, 0)), scroll->viewport()->size())
                                       : box.rect();
        shown.viewport &= box.rect();
        if (shown.scrolls) {
            const QPointF at(label->rect().center());
            QWheelEvent wheel(at, label->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // As the mouse's: Qt passes only those on to the label's parents.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(label, &wheel);
            shown.wheelScrolls = scroll->verticalScrollBar()->value() > 0;
        }
    });
    return shown;
}

// The window's title bar once the window manager has drawn it and it holds
// still; null when it never does.
QImage SettledTitleBar(const QWidget& window, const QImage& unlike)
{
    QImage last, now;
    const bool settled = QTest::qWaitFor([&] {
        last = std::exchange(now, TitleBar(window));
        return now == last && now != unlike;
    });
    return settled ? now : QImage();
}

// The columns in which two bars differ; null where they do not.
QImage Differing(const QImage& blank, const QImage& drawn)
{
    if (blank.isNull() || drawn.size() != blank.size())
        return {};
    int first = drawn.width(), last = -1;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixel(x, y) != blank.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? QImage() : drawn.copy(first, 0, last - first + 1, drawn.height());
}

// The title as the window manager draws it on a frame with room to spare:
// what it adds to the bar of a blank title. Taken again while the frame is
// drawn anew meanwhile (as it becomes active), which the whole bar differs by.
QImage DrawnTitle(const QString& title)
{
    QWidget wide;
    wide.setWindowTitle(" ");
    wide.resize(wide.screen()->availableGeometry().width() * 3 / 4, 100);
    wide.show();
    if (!WaitForFrame(wide) || !QTest::qWaitForWindowActive(&wide))
        return {};
    QImage titled, drawn;
    QTest::qWaitFor([&] {
        wide.setWindowTitle(" ");
        const QImage blank = SettledTitleBar(wide, titled);
        wide.setWindowTitle(title);
        titled = SettledTitleBar(wide, blank);
        drawn = Differing(blank, titled);
        return !drawn.isNull() && drawn.width() < wide.width() / 2;
    });
    return drawn;
}

bool Holds(const QImage& bar, const QImage& part)
{
    if (bar.height() != part.height())
        return false;
    for (int x = 0; x + part.width() <= bar.width(); ++x)
        if (bar.copy(x, 0, part.width(), part.height()) == part)
            return true;
    return false;
}

QString ErasedRefusal()
{
    QFile file(qEnvironmentVariable("TARVEX_TEST_DATA") + "/erased-refusal.txt");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// A message longer than the screen is tall (an upload refusing every value of
// an erased controller's memory, on a small screen) keeps its frame and its
// buttons on the screen: its text scrolls, whole, under the wheel too, and no
// line is cut off on the right.
TEST(MessageBox, ATextTallerThanTheScreenScrollsAndItsButtonsStayInReach)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Setting %1 (Tab): \"\u00FF\" is no whole number").arg(i);
    const QString erased = ErasedRefusal();
    ASSERT_FALSE(erased.isEmpty());
    const struct {
        const char* name;
        QString text;
    } messages[] = {{"120 short lines", lines.join(u'\n')},
                    {"an erased controller's refusal", erased},
                    {"a refusal six times as long", QStringList(6, erased).join(u'\n')}};
    for (const auto& m : messages) {
        SCOPED_TRACE(m.name);
        const Shown shown = ShowMessage(m.text);
        SCOPED_TRACE("screen " + testing::PrintToString(shown.area));
        EXPECT_TRUE(shown.area.contains(shown.frame)) << testing::PrintToString(shown.frame);
        EXPECT_TRUE(shown.area.contains(shown.button)) << testing::PrintToString(shown.button);
        EXPECT_EQ(shown.text, m.text);
        EXPECT_GE(shown.width, shown.layoutWidth) << "the box is as wide as its layout";
        EXPECT_LE(shown.labelLeast, shown.label.width()) << "every line fits the label's width";
        EXPECT_TRUE(shown.viewport.contains(shown.label.adjusted(0, 0, 0, -shown.label.height() + 1)))
            << testing::PrintToString(shown.label) << " in " << testing::PrintToString(shown.viewport);
        if (shown.scrolls) {
            EXPECT_TRUE(shown.wheelScrolls);
        }
    }
}

// A box as narrow as its text still has its title drawn whole by the window
// manager: under openbox "Tarvex Programmer" over "Update Complete" read
// "Tar…mer". The title as drawn on a wide frame is found, pixel for
// pixel, on the box's own.
TEST(MessageBox, TheWindowManagerDrawsTheTitleWhole)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the framed screens";
    const struct {
        QString title, text;
    } messages[] = {{"Tarvex Programmer", "Update Complete"}, {"Send Complete Configuration", "Update Complete"}};
    for (const auto& m : messages) {
        SCOPED_TRACE(m.title.toStdString());
        const QImage drawn = DrawnTitle(m.title);
        ASSERT_FALSE(drawn.isNull());
        WhileShown(m.title, m.text, Dialogs::Icon::None, [&](QMessageBox& box) {
            ASSERT_TRUE(WaitForFrame(box));
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            EXPECT_TRUE(QTest::qWaitFor([&] { return Holds(TitleBar(box), drawn); }))
                << "a box " << box.width() << " wide; the title alone is " << drawn.width() << " wide";
        });
    }
}
