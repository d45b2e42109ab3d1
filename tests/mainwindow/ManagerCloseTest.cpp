#include "FramedWindow.h"
#include "MainFixture.h"
#include "link/ControllerLink.h"
#include "link/KeyingWatch.h"
#include "link/SerialLink.h"
#include "platform/XcbAtom.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <ostream>
#include <utility>

namespace {

const QString InterruptQuestion = "Interrupt Update: Are you sure you want to interrupt the update?";
const QString WaitMessage = "Wait: Please wait while I finish the current operation";
const QString UploadDone = "Tarvex Programmer: Update Complete";

// As the window manager asks a window to close when its frame's close button
// is clicked: WM_DELETE_WINDOW through the X server, from a client of its own.
bool AskToClose(const QWidget& window)
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    bool sent = !xcb_connection_has_error(x);
    if (sent) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(window.internalWinId());
        message.type = InternAtom(x, "WM_PROTOCOLS");
        message.data.data32[0] = InternAtom(x, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_generic_error_t* error = xcb_request_check(
            x, xcb_send_event_checked(x, false, message.window, XCB_EVENT_MASK_NO_EVENT,
                                      reinterpret_cast<const char*>(&message)));
        sent = !error;
        std::free(error);
    }
    xcb_disconnect(x);
    return sent;
}

struct CloseCase {
    const char* name;
    bool dtmf;
    Dialogs::Answer answer;

    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

// The main window under openbox with an upload of three hang times running in
// the upload window, which blocks it; the window manager asks the main window
// to close once the first line is out (in DTMF mode, while it is keyed).
class ManagerClose : public MainFixture, public testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs on the framed screens";
        makeTabs = [] { return EditorTabs(); };
        startOn(datFile("first.dat"));
        if (GetParam().dtmf) {
            tables.ComPortValue = "0";
            tables.DTMFComPortValue = "3";
            tables.PTTLine = "1";
            tables.KeyUpDelayValue = "100";
        } else {
            tables.ComPortValue = "3";
            serial.setResponder([this](const QByteArray& written) {
                if (written.endsWith('\r'))
                    answerDue = true;
            });
        }
        for (int p = 1; p <= 3; ++p)
            tables.HangTimeChanged[p] = true;
        main->show();
        ASSERT_TRUE(WaitForFrame(*main));
    }
    int keyings() const { return static_cast<int>(serial.log().count("dtr 1")); }

    bool answerDue = false; // in serial mode, a line waits for its "+"
};

} // namespace

// Taken as the upload window's Close: in serial mode the interrupt question at
// once; in DTMF mode nothing while keyed (a box would fail the test), the
// question at the end of the command. Yes stops the upload there and closes
// the upload window, No lets the upload run to its end; the program goes on.
TEST_P(ManagerClose, DuringAnUploadIsTheUploadWindowsClose)
{
    const CloseCase& c = GetParam();
    KeyingWatch& keying = main->controller().serialLink().keying();
    bool asked = false;
    const auto askOnce = [&] {
        if (asked || !(c.dtmf ? serial.keyed() : answerDue))
            return;
        asked = true;
        dialogs.answer(c.answer);
        ASSERT_TRUE(AskToClose(*main));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown().empty() || keying.requested(); }))
            << "the close was not taken";
        EXPECT_EQ(dialogs.shown().empty(), c.dtmf) << "asked at once in serial mode only";
    };
    // The controller answers a line once the program has waited a moment for it.
    clock.onEvents([&] {
        askOnce();
        if (std::exchange(answerDue, false))
            serial.queueReply("+");
    });
    clock.onSleep([&](int) { askOnce(); });
    // The window is modal: its upload starts inside its showing.
    QTimer::singleShot(0, main.get(), [this] { main->uploadWindow()->findChild<QPushButton*>("Update")->click(); });
    menus().upload->trigger();
    clock.onEvents(nullptr);
    clock.onSleep(nullptr);

    ASSERT_TRUE(asked);
    const bool stopped = c.answer == Dialogs::Answer::Yes;
    EXPECT_EQ(dialogs.messageTexts(), (QStringList{InterruptQuestion, stopped ? WaitMessage : UploadDone}));
    EXPECT_EQ(tables.HangTimeChanged[3], stopped);
    if (c.dtmf && stopped) {
        EXPECT_EQ(keyings(), 1);
    }
    EXPECT_FALSE(serial.keyed());
    EXPECT_FALSE(main->uploadWindow()->isVisible());
    if (stopped) {
        EXPECT_FALSE(serial.isOpen());
    }
    EXPECT_FALSE(main->hasEnded());
    EXPECT_TRUE(main->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, ManagerClose,
                         testing::Values(CloseCase{"serial_Yes", false, Dialogs::Answer::Yes},
                                         CloseCase{"serial_No", false, Dialogs::Answer::No},
                                         CloseCase{"DTMF_Yes", true, Dialogs::Answer::Yes},
                                         CloseCase{"DTMF_No", true, Dialogs::Answer::No}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });
