/*
 * Checks UpdateWindow on a WindowRig through its buttons and its frame's close and show. Loading
 * opens the port. Close releases the port, clears an interrupt and keeps the window's place in the
 * profile. Interrupt asks before it stops the upload. The reply check drives the progress bar and
 * percent label. Every result is read from the rig's port, tables, dialogs and profile, or from
 * the window's named child controls. The last test compares the geometry of every control after an
 * upload and after a failed keying against the first layout.
 */
#include "QtPrinters.h"
#include "WindowRig.h"
#include "link/UpdateWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Finds a button by its object name. The result is null when there is none, which the first test
// checks for each name before any click.
QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }

} // namespace

TEST(UpdateWindow, LoadingOpensThePortAndCloseClosesItAndKeepsThePlace)
{
    WindowRig rig;
    // The stored width is 6000, yet the window opens 400 wide, and after Close the profile still
    // reads 6000.
    rig.profile.setBytes("zarn.ini", "[Update]\nWindow Width=6000\nWindow Height=3000\n");
    UpdateWindow window(rig.context, rig.controller);
    EXPECT_EQ(window.windowTitle(), "Send To Tarvex");
    for (const char* name : {"Interrupt", "Close", "Complete", "Update"})
        EXPECT_NE(button(window, name), nullptr) << name;
    // The progress controls start hidden and are shown only while an upload runs.
    EXPECT_TRUE(window.findChild<QProgressBar*>("ProgressBar1")->isHidden());
    EXPECT_TRUE(window.findChild<QLabel*>("PercentProgress")->isHidden());
    EXPECT_TRUE(window.findChild<QLabel*>("ProgressLabel")->isHidden());
    EXPECT_EQ(window.width(), 400);
    EXPECT_TRUE(rig.port.isOpen());

    window.show();
    // Close clears a pending interrupt flag as well as closing the port.
    rig.tables.UpdateInterrupted = true;
    button(window, "Close")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(rig.tables.UpdateInterrupted);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_EQ(rig.read("Update", "Window Width"), "6000");
}

TEST(UpdateWindow, AFailedPortIsNotTriedAgainAndWritesNoPlace)
{
    WindowRig rig;
    // The open fails once, at construction. Showing the window again after a close from the frame
    // must not retry it, so there is one message, no profile write and no port call.
    rig.port.setOpenFailure("Device or resource busy");
    UpdateWindow window(rig.context, rig.controller);
    EXPECT_TRUE(rig.link.PortFailed());
    window.show();
    window.close(); // from the frame: unloaded
    window.show();  // loaded again
    EXPECT_EQ(rig.dialogs.messages().size(), 1u);
    EXPECT_EQ(rig.profile.writeCount(), 0);
    EXPECT_TRUE(rig.port.log().isEmpty());
}

TEST(UpdateWindow, CloseDuringAWaitInterruptsThenCloses)
{
    WindowRig rig;
    UpdateWindow window(rig.context, rig.controller);
    window.show();
    // Each clock sleep, as in the reply wait, clicks Close, so the command is interrupted from
    // inside its own wait with no dialog shown.
    rig.clock.onSleep([&](int) { button(window, "Close")->click(); });
    rig.script({{}});
    EXPECT_EQ(rig.command(), SerialLink::Reply::Interrupted);
    EXPECT_TRUE(rig.tables.UpdateInterrupted); // the upload stops on it
    EXPECT_TRUE(rig.dialogs.shown().empty());
    EXPECT_FALSE(window.isVisible());

    // The port close, the flag reset and the place write happen only when the queued events run
    // after the wait has returned.
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.tables.UpdateInterrupted);
    EXPECT_FALSE(rig.read("Update", "Window Width").isEmpty());
}

TEST(UpdateWindow, InterruptAsksThenStopsAndResetsTheProgress)
{
    WindowRig rig;
    UpdateWindow window(rig.context, rig.controller);
    window.show();
    rig.script({{}});
    (void)rig.command();
    // A progress value set mid-upload, so that the reset to 0 can be seen.
    rig.link.setProgressValue(362);

    // No leaves the upload running. Yes sets UpdateInterrupted, hides the window, zeroes the
    // time-out count and the progress, and ends with the wait message.
    rig.dialogs.answer(Dialogs::Answer::No);
    button(window, "Interrupt")->click();
    EXPECT_FALSE(rig.tables.UpdateInterrupted);

    rig.dialogs.answer(Dialogs::Answer::Yes);
    button(window, "Interrupt")->click();
    EXPECT_TRUE(rig.tables.UpdateInterrupted);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rig.link.TimeoutCount(), 0);
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
    EXPECT_EQ(window.findChild<QLabel*>("PercentProgress")->text(), "0% Complete");
    EXPECT_EQ(rig.dialogs.messageTexts().mid(1).last(), "Wait: Please wait while I finish the current operation");
}

TEST(UpdateWindow, TheReplyCheckShowsThePercentAndTheGiveUpHidesTheWindow)
{
    WindowRig rig;
    UpdateWindow window(rig.context, rig.controller);
    window.show();
    // With the value at 362, the check of the accepted reply shows "50% Complete" and leaves the
    // bar at 362.
    rig.link.setProgressValue(362);
    rig.script({{"+"}});
    EXPECT_EQ(rig.command(), SerialLink::Reply::Accepted);
    EXPECT_EQ(window.findChild<QLabel*>("PercentProgress")->text(), "50% Complete");
    EXPECT_EQ(window.findChild<QProgressBar*>("ProgressBar1")->value(), 362);

    // After the one scripted reply, the commands go unanswered, and TimeoutsToGiveUp plus one of
    // them end in the give-up. The give-up hides the window and resets the percent.
    for (int i = 0; i <= SerialLink::TimeoutsToGiveUp; ++i)
        (void)rig.command();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.findChild<QLabel*>("PercentProgress")->text(), "0% Complete");
}

namespace {

// Where the window's controls stand, and its size.
QList<QRect> Layout(const QWidget& window)
{
    // The window's own rect comes first, then each named control's geometry in a fixed order, so
    // two layouts compare element by element.
    QList<QRect> places{window.rect()};
    for (const char* name : {"Update", "Complete", "ProgressLabel", "ProgressBar1", "PercentProgress", "Interrupt",
                             "Close"})
        places << window.findChild<QWidget*>(name)->geometry();
    return places;
}

} // namespace

// An upload shows its progress and hides it again, and a keying that fails
// shows none: the window opens again as it first did, its place kept.
TEST(UpdateWindow, KeepsOneLayoutAfterAnUploadAndAFailedKeying)
{
    WindowRig rig;
    // Every written line ending in a carriage return is answered "+", so each serial command of
    // the upload is accepted.
    rig.port.setResponder([&](const QByteArray& written) {
        if (written.endsWith('\r'))
            rig.port.queueReply("+");
    });
    UpdateWindow window(rig.context, rig.controller);
    window.show();
    const QList<QRect> first = Layout(window);
    // Closes the window from its frame, shows it again and returns the layout after that reload.
    const auto reopened = [&] {
        window.close(); // from the frame: its place is written, and read at the next loading
        window.show();
        return Layout(window);
    };

    // Yes answers the complete upload's confirmation.
    rig.dialogs.answer(Dialogs::Answer::Yes);
    button(window, "Complete")->click();
    ASSERT_EQ(rig.dialogs.untitledTexts().last(), "Complete Upload Is Complete. The Tarvex will now reset.");
    EXPECT_EQ(reopened(), first) << "after a complete upload";

    // ComPortValue "0" with DTMFComPortValue "3" switches to keying on COM3. Its open is then made
    // to fail, so the second complete upload stops at the keying with the in-use message.
    window.close();
    rig.tables.ComPortValue = "0";
    rig.tables.DTMFComPortValue = "3";
    rig.port.setOpenFailure("Device or resource busy");
    rig.dialogs.answer(Dialogs::Answer::Yes);
    window.show();
    button(window, "Complete")->click();
    ASSERT_TRUE(rig.dialogs.untitledTexts().last().startsWith("COM3 is in use"));
    // The failed keying must leave no progress control showing and move nothing, both at once and
    // after a reload.
    EXPECT_EQ(Layout(window), first) << "after a failed keying";
    EXPECT_EQ(reopened(), first) << "opened again after a failed keying";
}
