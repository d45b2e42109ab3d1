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

namespace {

// What the user finds in the box shown.
struct Shown {
    QRect area, frame, button, label, viewport;
    QString text;
    int width = 0, layoutWidth = 0, labelLeast = 0;
    bool scrolls = false, wheelScrolls = false;
};

Shown ShowMessage(const QString& text)
{
    QtDialogs real;
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(WaitForFrame(*box));
        shown.area = box->screen()->availableGeometry();
        shown.frame = FramedRect(*box);
        shown.width = box->width();
        shown.layoutWidth = box->layout()->totalMinimumSize().width();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        shown.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown.text = label->isVisible() ? label->text() : QString();
        shown.label = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
        shown.labelLeast = label->minimumSizeHint().width();
        const auto* scroll = box->findChild<QScrollArea*>();
        shown.scrolls = scroll && scroll->widget() == label;
        shown.viewport = shown.scrolls ? QRect(scroll->viewport()->mapTo(box, QPoint(0, 0)), scroll->viewport()->size())
                                       : box->rect();
        shown.viewport &= box->rect();
        if (shown.scrolls) {
            const QPointF at(label->rect().center());
            QWheelEvent wheel(at, label->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // As the mouse's: Qt passes only those on to the label's parents.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(label, &wheel);
            shown.wheelScrolls = scroll->verticalScrollBar()->value() > 0;
        }
        box->accept();
    });
    EXPECT_EQ(real.message("Tarvex Programmer", text, Dialogs::Buttons::Ok, Dialogs::Icon::Warning),
              Dialogs::Answer::Ok);
    return shown;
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
