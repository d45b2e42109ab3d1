#include "DtmfRig.h"
#include "QtPrinters.h"
#include "RecordingTransport.h"
#include "StoreFixture.h"
#include "download/DownloadProgress.h"
#include "download/MemoryDownload.h"
#include "link/AtOnce.h"
#include "link/CommandCatalogue.h"
#include "link/CompleteUpload.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every serial line is answered "+".
struct GuardRig : DtmfRig {
    explicit GuardRig(bool dtmf)
    {
        tables.ComPortValue = dtmf ? "0" : "2";
        port.setResponder([this](const QByteArray& written) {
            if (written.endsWith('\r'))
                port.queueReply("+");
        });
    }

    QString told() const { return dialogs.untitledTexts().join(u'\n'); }
};

// Escape was pressed once the start command went, before the first line came.
struct CanceledOnceStarted final : DownloadProgress {
    explicit CanceledOnceStarted(const FakeSerialPort& port) : port(port) {}
    void start(const QString&, int) override {}
    void setValue(int) override {}
    void finish() override {}
    bool canceled() const override { return !port.written().isEmpty(); }
    const FakeSerialPort& port;
};

} // namespace

// A value that never went through an editor reaches the guard on the way out:
// nothing of its line or of its DTMF frame goes out, and the user is told the
// line and the character. What went before it, and what closes the run, still do.
TEST(LineGuard, NoSenderGetsACharacterOutsideTheKeysToTheTarvex)
{
    struct Case {
        const char* sender;
        bool dtmf;
        std::function<void(SettingsTables&)> spoil;
        std::function<Status(GuardRig&)> send; // gives what the sender returned
        QByteArray written;                    // all that reached the port
        QString heard;                         // all the keys played
        QString told;                          // in a message, or in what was returned
    };
    // The settings are checked before an upload or a command sent at once
    // starts; the guard stands behind that check, in the transports.
    const auto hangTimeThenPrefix = [](SettingsTables& t) {
        t.HangTime[1] = "50";
        t.CommandPrefix = "4a315";
    };
    const auto throughTransport = [](int port, Framing framing) {
        return [port, framing](GuardRig& rig) {
            CommandTransport& transport = rig.controller.transport();
            if (const Status begun = transport.begin(); !begun)
                return begun;
            TransportEnding ending(transport);
            Outcome last = transport.send(BuildCommand(CommandId::HangTime, rig.tables, port), port, framing);
            if (last == Outcome::Accepted && framing == Framing::NoLock)
                last = transport.lock();
            if (last == Outcome::Accepted)
                last = transport.send(BuildCommand(CommandId::CommandPrefix, rig.tables), 1, framing);
            (void)ending.end();
            return last == Outcome::Accepted ? Status::success() : Status::failure("stopped");
        };
    };
    const auto atOnce = [](ControllerCommand command) {
        return [command](GuardRig& rig) {
            AtOnce request;
            request.commands = {command};
            return rig.controller.sendAtOnce(request);
        };
    };
    const Case cases[] = {
        {"the serial transport", false, hangTimeThenPrefix, throughTransport(1, Framing::Full), "1*100050\r", "",
         "\"1*21044a315\" was not sent to the Tarvex: \"a\" is in none of its commands."},
        {"the DTMF transport", true, hangTimeThenPrefix, throughTransport(1, Framing::Full), "", "123D*100050D0D",
         "The command 1*21044a315 (\"4a315\") was not sent to the Tarvex: \"a\" is in none of its commands."},
        {"an unlock code in a DTMF frame", true,
         [](SettingsTables& t) { t.CurrentPortUnlock[2] = QString::fromLatin1("4\xFF" "6"); },
         throughTransport(2, Framing::Full), "", "",
         QString::fromLatin1("The unlock code of port 2 (\"4\xFF" "6\") was not sent to the Tarvex: \"\xFF\" is in "
                             "none of its commands.")},
        {"the serial lock line", false, [](SettingsTables& t) { t.CurrentLock = QString::fromLatin1("\xFF"); },
         [](GuardRig& rig) { return rig.link.SendSerialLock(); }, "", "",
         QString::fromLatin1("\"1\xFF" "D\" was not sent to the Tarvex: \"\xFF\" is in none of its commands.")},
        {"the give-up's lock line", false, [](SettingsTables& t) { t.CurrentLock = QString::fromLatin1("\xFF"); },
         [](GuardRig& rig) {
             rig.port.setResponder({}); // a silent controller
             (void)rig.link.OpenSerialPort();
             for (int i = 0; i <= SerialLink::TimeoutsToGiveUp; ++i)
                 (void)rig.command();
             return Status::success();
         },
         QByteArray("1*100050\r").repeated(4), "", ""},
        {"a command sent at once, serial", false, {}, atOnce(LockChangeCommand("5;")), "", "",
         "\"1*90105;\" was not sent to the Tarvex: \";\" is in none of its commands."},
        {"a lock code closing an open DTMF frame", true,
         [](SettingsTables& t) {
             t.HangTime[1] = "50";
             t.CurrentLock = "0\n";
         },
         throughTransport(1, Framing::NoLock), "", "123D*100050D",
         "The lock code (\"0<0A>\") was not sent to the Tarvex: \"<0A>\" is in none of its commands."},
        {"the option board download's lock line", false, {},
         [](GuardRig& rig) {
             const TempDir dir;
             CanceledOnceStarted progress(rig.port);
             MemoryDownload download(rig.controller.port(), rig.clock, progress, rig.link.transfers());
             (void)rig.link.OpenSerialPort();
             return download.receiveOptionBoard(dir.path("Tempfile.dat"), "9Z\r").failure;
         },
         "1SendAPEram\r", "", "\"9Z\" was not sent to the Tarvex: \"Z\" is in none of its commands."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        GuardRig rig(c.dtmf);
        if (c.spoil)
            c.spoil(rig.tables);
        const Status returned = c.send(rig);
        EXPECT_EQ(rig.port.written(), c.written);
        EXPECT_EQ(rig.heard(), c.heard);
        EXPECT_TRUE((rig.told() + u'\n' + returned.reason()).contains(c.told))
            << rig.told().toStdString() << "\n" << returned.reason().toStdString();
    }
}

// The editors' own values pass the guard: the default configuration (the
// shipped sample) goes out whole, line for line, frame for frame.
TEST(LineGuard, TheDefaultConfigurationGoesOutWhole)
{
    for (const bool dtmf : {false, true}) {
        SCOPED_TRACE(dtmf ? "DTMF" : "serial");
        StoreFixture store;
        SettingsTables expected;
        store.readDefaults(expected);
        RecordingTransport recorded(dtmf);
        store.dialogs.answer(Dialogs::Answer::Yes);
        ASSERT_EQ(CompleteUpload(expected, recorded, store.dialogs).run(), UploadRunner::Result::Completed);

        GuardRig rig(dtmf);
        store.readDefaults(rig.tables);
        rig.tables.ComPortValue = dtmf ? "0" : "2";
        rig.tables.DTMFDelayValue = "0";
        rig.dialogs.answer(Dialogs::Answer::Yes);
        EXPECT_EQ(CompleteUpload(rig.tables, rig.controller.transport(), rig.dialogs).run(),
                  UploadRunner::Result::Completed);
        EXPECT_EQ(rig.dialogs.untitledTexts().size(), 2) << rig.told().toStdString(); // the question, the end
        if (dtmf)
            continue;
        // The reset that ends it goes out after the end message.
        const QStringList lines = recorded.lines() + BuildCommand(CommandId::Reset, expected).serialLines;
        EXPECT_EQ(QString::fromLatin1(rig.port.written()), lines.join(u'\r') + u'\r');
    }
}
