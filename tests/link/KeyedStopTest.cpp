#include "DtmfDecoder.h"
#include "KeyedHangTimes.h"
#include "QtPrinters.h"
#include "UploadWire.h"
#include "WindowRig.h"
#include "link/UpdateWindow.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The upload window over the fake port in DTMF mode, the transmitter keyed
// by the DTR line of COM3, with three hang times to send. It counts the
// sound played with the transmitter down (all time passes in the sound here),
// and acts once, as a user would, at a time into the upload.
struct KeyedUploadRig : WindowRig {
    KeyedUploadRig()
    {
        KeyedHangTimes(tables);
        tables.KeyUpDelayValue = "100";
        clock.onSleep([this](int ms) {
            if (!port.keyed())
                unkeyedMs += ms;
            if (act && clock.elapsedMs() >= actAtMs)
                std::exchange(act, nullptr)();
        });
    }

    QPushButton* button(const char* name) { return window.findChild<QPushButton*>(name); }
    // The keys heard in everything played so far.
    QString heard() const
    {
        QString keys;
        for (const DtmfTone& tone : FindDtmfTones(sound.wav()))
            keys += QChar::fromLatin1(tone.key);
        return keys;
    }
    int keyings() const { return static_cast<int>(port.log().count("dtr 1")); }

    UpdateWindow window{context, controller};
    std::function<void()> act;
    std::int64_t actAtMs = 300; // within the first command
    int unkeyedMs = 0;
};

// The keys of an upload of the first `ports` hang times, undisturbed.
QString Undisturbed(int ports)
{
    KeyedUploadRig rig;
    for (int p = ports + 1; p <= 3; ++p)
        rig.tables.HangTimeChanged[p] = false;
    rig.window.show();
    rig.button("Update")->click();
    return rig.heard();
}

} // namespace

// A request to stop a keyed upload, whichever way it comes, waits for the end
// of the command in progress: its lock code played, the transmitter released,
// and only then the question. No keys again and goes on with the next
// command, its own unlock code first; Yes ends the upload with nothing keyed.
TEST(KeyedUploadStop, EachWayIsAskedAtTheEndOfTheCommandWithTheTransmitterDown)
{
    enum class Way { Interrupt, CloseButton, Escape, Frame };
    struct Case {
        const char* name;
        Way way;
        Dialogs::Answer answer;
    };
    const Case cases[] = {
        {"Interrupt, No", Way::Interrupt, Dialogs::Answer::No},
        {"Interrupt, Yes", Way::Interrupt, Dialogs::Answer::Yes},
        {"Close, No", Way::CloseButton, Dialogs::Answer::No},
        {"Close, Yes", Way::CloseButton, Dialogs::Answer::Yes},
        {"Escape, No", Way::Escape, Dialogs::Answer::No},
        {"Escape, Yes", Way::Escape, Dialogs::Answer::Yes},
        {"frame, No", Way::Frame, Dialogs::Answer::No},
        {"frame, Yes", Way::Frame, Dialogs::Answer::Yes},
    };
    const QString whole = Undisturbed(3);
    const QString first = Undisturbed(1);
    ASSERT_EQ(whole.size(), 3 * first.size()) << whole.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedUploadRig rig;
        rig.window.show();
        const int keysBefore = static_cast<int>(FindDtmfTones(rig.sound.wav()).size());
        EXPECT_EQ(keysBefore, 0);
        rig.act = [&] {
            switch (c.way) {
            case Way::Interrupt: rig.button("Interrupt")->click(); break;
            case Way::CloseButton: rig.button("Close")->click(); break;
            case Way::Escape: QTest::keyClick(&rig.window, Qt::Key_Escape); break;
            case Way::Frame: rig.window.close(); break;
            }
            EXPECT_TRUE(rig.dialogs.shown().empty()); // nothing asked while keyed
        };
        QString heardAtQuestion;
        rig.dialogs.onMessage([&](const ScriptedDialogs::Shown& shown) {
            if (shown.title == "Interrupt Update")
                heardAtQuestion = rig.heard();
        });
        rig.dialogs.answer(c.answer);
        rig.button("Update")->click();

        EXPECT_EQ(heardAtQuestion, first); // the first command whole, its lock code included
        EXPECT_EQ(rig.unkeyedMs, 0);
        EXPECT_FALSE(rig.port.keyed());
        EXPECT_FALSE(rig.window.isVisible());
        if (c.answer == Dialogs::Answer::No) {
            EXPECT_EQ(rig.heard(), whole);
            EXPECT_EQ(rig.keyings(), 2);
            EXPECT_EQ(rig.dialogs.messageTexts(), (QStringList{InterruptQuestion, Done}));
            EXPECT_FALSE(rig.tables.HangTimeChanged[3]);
        } else {
            EXPECT_EQ(rig.heard(), first);
            EXPECT_EQ(rig.keyings(), 1);
            EXPECT_EQ(rig.dialogs.messageTexts(), (QStringList{InterruptQuestion, PleaseWait}));
            EXPECT_TRUE(rig.tables.HangTimeChanged[2]);
            // Interrupt leaves the window's Close to clear the flag; a close has done so.
            EXPECT_EQ(rig.tables.UpdateInterrupted, c.way == Way::Interrupt);
        }
    }
}

// Clicks during the complete upload's first command, whose frame stays open
// (the terminator goes out without the lock code), and a second request in
// the same command: asked once, after the next command's lock code.
TEST(KeyedUploadStop, RequestsWaitForAnOpenFrameToCloseAndAreAskedOnce)
{
    KeyedUploadRig rig;
    rig.window.show();
    rig.actAtMs = 150; // the first key of the terminator's frame
    rig.act = [&] {
        rig.button("Interrupt")->click();
        rig.button("Interrupt")->click();
        rig.button("Close")->click();
    };
    QString heardAtQuestion;
    rig.dialogs.onMessage([&](const ScriptedDialogs::Shown& shown) {
        if (shown.title == "Interrupt Update")
            heardAtQuestion = rig.heard();
    });
    rig.dialogs.answer(Dialogs::Answer::Yes); // the complete upload's question
    rig.dialogs.answer(Dialogs::Answer::Yes);
    rig.button("Complete")->click();
    EXPECT_EQ(rig.dialogs.messageTexts(), (QStringList{CompleteQuestion, InterruptQuestion, PleaseWait}));
    EXPECT_TRUE(heardAtQuestion.startsWith("123D*9020DD123D*1000")) << heardAtQuestion.toStdString();
    EXPECT_TRUE(heardAtQuestion.endsWith("D0D")) << heardAtQuestion.toStdString();
    EXPECT_EQ(heardAtQuestion.count("123D"), 2);
    EXPECT_EQ(rig.heard(), heardAtQuestion);
    EXPECT_FALSE(rig.window.isVisible());
    EXPECT_FALSE(rig.tables.UpdateInterrupted); // the Close finished once the upload ended
    EXPECT_FALSE(rig.port.isOpen());
}

// The sound output failing mid-run: the run stops, the transmitter is
// released, and only then is the reason shown.
TEST(KeyedUploadStop, ASoundOutputFailingIsToldAfterTheRelease)
{
    KeyedUploadRig rig;
    rig.window.show();
    rig.act = [&] { rig.sound.breakRun("The sound server went away"); };
    rig.button("Update")->click();
    EXPECT_EQ(rig.dialogs.untitledTexts(), QStringList{"The sound server went away"});
    EXPECT_FALSE(rig.port.keyed());
    EXPECT_EQ(rig.unkeyedMs, 0);
    EXPECT_EQ(rig.keyings(), 1);
}

// A keying port that will not open again after No stops the upload there,
// with the port's message; nothing more is played or called complete.
TEST(KeyedUploadStop, AKeyingPortLostWhileAskedStopsTheUpload)
{
    KeyedUploadRig rig;
    rig.window.show();
    rig.act = [&] { rig.button("Interrupt")->click(); };
    rig.dialogs.onMessage([&](const ScriptedDialogs::Shown&) { rig.port.setOpenFailure("Device or resource busy"); });
    rig.dialogs.answer(Dialogs::Answer::No);
    rig.button("Update")->click();
    const QStringList texts = rig.dialogs.untitledTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("COM3 is in use by another program")) << texts[1].toStdString();
    EXPECT_EQ(rig.keyings(), 1);
    EXPECT_TRUE(rig.tables.HangTimeChanged[2]);
    EXPECT_FALSE(rig.port.keyed());
}
