/*
 * Drives SerialLink against a controller simulator on a wire fixture, checking the exact bytes
 * each command writes and how each reply, silence, late answer, hang-up or missing device is
 * judged. The fixture sets the current lock code after the base SetUp. open() must succeed before
 * any command is sent. command() sends a line, records it as the last command and then checks the
 * input against that same line. Besides the Reply each check returns, the dialog texts and the
 * flags in m_tables (UpdateError, UpdateInterrupted, SerialReplyOK) show the outcome.
 */
#include "LinkMessages.h"
#include "QtPrinters.h"
#include "WireFixture.h"

#include <gtest/gtest.h>

using Answer = ControllerSimulator::Answer;
using Reply = SerialLink::Reply;

namespace {

class SerialLinkWire : public WireFixture {
protected:
    void SetUp() override
    {
        WireFixture::SetUp();
        // Set after WireFixture::SetUp, so this value is the one in force rather than anything the
        // base sets.
        m_tables.CurrentLock = "9";
    }

    // ASSERT_TRUE inside a helper only leaves the helper, so every caller wraps open() in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void open()
    {
        ASSERT_TRUE(m_link.OpenSerialPort());
        ASSERT_TRUE(m_link.isPortOpen());
    }

    // The send result is ignored. The verdict comes only from CheckInput, which is given the same
    // line after LastCommand has been set to it.
    Reply command(const QString& line = "1*100050\r")
    {
        (void)m_link.SendStr(line);
        m_tables.LastCommand = line;
        return m_link.CheckInput(line);
    }
};

} // namespace

TEST_F(SerialLinkWire, TheLineGoesOutExactlyAndEachReplyIsJudged)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Three answers are used in order, one per command: a plain accept, a reply text "\r\n+" that
    // must also count as accepted, and a refusal.
    m_sim.script({Answer::accept(), Answer::text("\r\n+"), Answer::refuse()});

    EXPECT_EQ(command(), Reply::Accepted);
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(command(), Reply::Accepted);
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(command(), Reply::Refused);
    // Only the refusal shows a dialog, and it also sets UpdateError.
    EXPECT_EQ(m_dialogs.messageTexts(), QStringList{RefusalMessage});
    EXPECT_TRUE(m_tables.UpdateError);

    // The simulator reads on its own, so the test waits until all three lines have arrived before
    // comparing the exact bytes.
    ASSERT_TRUE(m_sim.waitForLines(3));
    EXPECT_EQ(m_sim.received(), QByteArray("1*100050\r").repeated(3));
}

TEST_F(SerialLinkWire, ThreeTimeOutsThenTheFourthCommandGivesUp)
{
    ASSERT_NO_FATAL_FAILURE(open());
    m_sim.setDefaultAnswer(Answer::silence());
    std::int64_t toldAt = -1;
    // Notes the clock time at which each message dialog appears, so the wait before and after it
    // can be measured from the command's start.
    m_dialogs.onMessage([&](const ScriptedDialogs::Shown&) { toldAt = m_clock.elapsedMs(); });
    for (int i = 0; i < SerialLink::TimeoutsToGiveUp; ++i) {
        const auto started = m_clock.elapsedMs();
        EXPECT_EQ(command(), Reply::TimedOut);
        // The time-out after three ticks, then three more listened out.
        EXPECT_GE(toldAt - started, 3000);
        EXPECT_LE(toldAt - started, 3000 + MsPerEventPass);
        EXPECT_GE(m_clock.elapsedMs() - toldAt, 3000);
        EXPECT_LE(m_clock.elapsedMs() - toldAt, 3000 + MsPerEventPass);
    }
    EXPECT_EQ(m_dialogs.messageTexts(), QStringList(3, TimeoutMessage));

    // The command after TimeoutsToGiveUp time-outs gives up: it sets both error flags, closes the
    // port, and the simulator sees exactly one close.
    EXPECT_EQ(command(), Reply::GaveUp);
    EXPECT_EQ(m_dialogs.messageTexts().back(), GiveUpMessage);
    EXPECT_TRUE(m_tables.UpdateError);
    EXPECT_TRUE(m_tables.UpdateInterrupted);
    EXPECT_FALSE(m_link.isPortOpen());
    ASSERT_TRUE(m_sim.waitForCloses(1));
    // Five lines in all: the four commands plus one more written at the give-up, whose text is
    // checked next.
    ASSERT_EQ(m_sim.lines().size(), 5u);
    EXPECT_EQ(m_sim.lines().back().text, "19");
}

TEST_F(SerialLinkWire, ALatePlusIsNotTakenForTheNextReply)
{
    ASSERT_NO_FATAL_FAILURE(open());
    m_msPerPass = 1000; // the wait is over long before the late answer
    m_sim.script({Answer::accept(600), Answer::refuse()});
    EXPECT_EQ(command(), Reply::TimedOut);
    ASSERT_TRUE(m_port.waitForData(5000)); // the late "+" is in

    // The second command must be judged on the refusal and not on the stale "+" still waiting in
    // the port, so SerialReplyOK stays false.
    EXPECT_EQ(command(), Reply::Refused);
    EXPECT_FALSE(m_tables.SerialReplyOK);
}

TEST_F(SerialLinkWire, AMissingDeviceGivesOneMessageAndNothingIsWritten)
{
    // Port 5 has no device. Opening it gives exactly one message and marks the port failed, and a
    // later send writes nothing and opens nothing.
    m_tables.ComPortValue = "5";
    EXPECT_FALSE(m_link.OpenSerialPort());
    EXPECT_TRUE(m_link.PortFailed());
    EXPECT_EQ(m_dialogs.messageTexts(),
              QStringList{"Tarvex Programmer: COM5 does not exist on this machine. Choose another port and try again"});
    EXPECT_FALSE(m_link.SendStr("1*100050\r"));
    EXPECT_EQ(m_sim.opensSeen(), 0);
    EXPECT_TRUE(m_sim.received().isEmpty());
}

TEST_F(SerialLinkWire, ALineHungUpMidRunStillEndsInTheGiveUp)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(command(), Reply::Accepted);
    // After the hang-up nothing answers, so the same count of time-outs still leads to the
    // give-up.
    m_sim.hangUp();
    for (int i = 0; i < SerialLink::TimeoutsToGiveUp; ++i)
        EXPECT_EQ(command(), Reply::TimedOut);
    EXPECT_EQ(command(), Reply::GaveUp);
    EXPECT_TRUE(m_tables.UpdateError);
    EXPECT_TRUE(m_tables.UpdateInterrupted);
    EXPECT_FALSE(m_link.isPortOpen());
}

// The simulator's line has no modem lines, so neither line can be set: the
// message names the line chosen to key the transmitter, and nothing stays open.
TEST_F(SerialLinkWire, KeyingOnAPortWithoutModemLinesNamesTheLineInUse)
{
    // pttLine "2" must name RTS in the reason and "1" must name DTR, and the other line's name
    // must not appear.
    struct Case {
        const char* pttLine;
        const char* named;
        const char* other;
    };
    for (const Case c : {Case{"2", "RTS", "DTR"}, Case{"1", "DTR", "RTS"}}) {
        SCOPED_TRACE(c.named);
        // ComPortValue "0" selects the DTMF mode, as in the upload rig, so DoComPort keys the port
        // given by DTMFComPortValue.
        m_tables.ComPortValue = "0";
        m_tables.DTMFComPortValue = "3";
        m_tables.PTTLine = c.pttLine;
        // The returned Status must be false, carry the message as its reason, and leave no port
        // open.
        const Status keyed = m_link.DoComPort(true);
        EXPECT_FALSE(keyed);
        EXPECT_TRUE(keyed.reason().contains(QStringLiteral("cannot set %1").arg(c.named))) << keyed.reason().toStdString();
        EXPECT_FALSE(keyed.reason().contains(c.other)) << keyed.reason().toStdString();
        EXPECT_FALSE(m_link.isPortOpen());
    }
}
