/*
 * Checks that sending a batch of lock-change commands at once over the serial port to the
 * controller simulator succeeds only when every line gets a plus. The request's adopt callback,
 * which puts the last new code into use, runs only on that success. The port's open state is
 * restored afterward. Each case resets the shared fixture state, scripts the simulator's answers
 * and calls sendAtOnce. It then compares the status, the adopt count, the lock in use, the
 * dialogs, the port state and the exact lines the simulator received.
 */
#include "LinkMessages.h"
#include "QtPrinters.h"
#include "WireFixture.h"
#include "link/CommandCatalogue.h"
#include "link/ControllerLink.h"

#include <gtest/gtest.h>

using Answer = ControllerSimulator::Answer;

namespace {

// Commands sent at once over the real port to the controller simulator.
class AtOnceWire : public WireFixture {
protected:
    void SetUp() override
    {
        WireFixture::SetUp();
        // A known lock in use lets the failing cases show it was left untouched.
        m_tables.CurrentLock = "9";
    }

    // New lock codes, taken into use once the controller has them all.
    AtOnce newLocks(const QStringList& codes)
    {
        AtOnce request;
        for (const QString& code : codes)
            request.commands.push_back(LockChangeCommand(code));
        // The codes are captured by value and only the last one is adopted, so {"5", "6"} leaves
        // CurrentLock at "6".
        request.adopt = [this, codes](SettingsTables& t) {
            ++m_adopted;
            t.CurrentLock = codes.last();
        };
        return request;
    }

    // Counts adopt calls, and is reset before each case so exactly one call can be asserted on
    // success.
    int m_adopted = 0;
};

} // namespace

// Only "+" to every line is success; the serial port is left as it was found.
TEST_F(AtOnceWire, OnlyAPlusToEveryLineIsSuccess)
{
    struct Case {
        const char* name;
        QStringList codes;
        std::vector<Answer> answers;
        bool portOpenBefore;
        QString reason; // empty: success
        QStringList messages;
    };
    const Case cases[] = {
        {"plus", {"5"}, {Answer::accept()}, false, "", {}},
        {"plus, the port open before", {"5"}, {Answer::accept()}, true, "", {}},
        {"plus to both lines", {"5", "6"}, {Answer::accept(), Answer::accept()}, false, "", {}},
        {"minus", {"5"}, {Answer::refuse()}, false, "The Tarvex refused 1*90105", {RefusalMessage}},
        {"minus to the second line", {"5", "6"}, {Answer::accept(), Answer::refuse()}, true,
         "The Tarvex refused 1*90106", {RefusalMessage}},
        {"silence", {"5"}, {Answer::silence()}, true, "The Tarvex did not answer 1*90105", {TimeoutMessage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulator keeps every line across cases, so only lines after this index belong to
        // the current case.
        const std::size_t before = m_sim.lines().size();
        m_dialogs.clear();
        m_adopted = 0;
        m_tables.CurrentLock = "9";
        m_tables.UpdateError = true; // left by an earlier command
        // Each case starts with the port closed unless it asks for an open one, so the check after
        // the send shows the link restored whichever state it found.
        m_link.closePort();
        if (c.portOpenBefore) {
            ASSERT_TRUE(m_link.OpenSerialPort());
        }
        m_sim.script(c.answers);

        const Status sent = m_controller.sendAtOnce(newLocks(c.codes));
        EXPECT_EQ(sent.ok(), c.reason.isEmpty());
        EXPECT_EQ(sent.reason(), c.reason);
        EXPECT_EQ(m_adopted, c.reason.isEmpty() ? 1 : 0);
        EXPECT_EQ(m_tables.CurrentLock, c.reason.isEmpty() ? c.codes.last() : "9");
        EXPECT_EQ(m_dialogs.messageTexts(), c.messages);
        EXPECT_EQ(m_link.isPortOpen(), c.portOpenBefore);
        EXPECT_FALSE(m_controller.busy());
        // Waits for one received line per scripted answer, so "minus to the second line" needs two
        // new lines even though it fails.
        ASSERT_TRUE(m_sim.waitForLines(before + c.answers.size()));
        QStringList lines;
        for (std::size_t i = before; i < m_sim.lines().size(); ++i)
            lines << QString::fromLatin1(m_sim.lines()[i].text);
        QStringList expected;
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            expected << "1*9010" + c.codes[static_cast<int>(i)];
        EXPECT_EQ(lines, expected); // no unlock or lock line in serial mode
    }
}

TEST_F(AtOnceWire, APortThatWillNotOpenIsNamedAndNothingIsSent)
{
    m_tables.ComPortValue = "5"; // no device behind it
    const Status sent = m_controller.sendAtOnce(newLocks({"5"}));
    ASSERT_FALSE(sent);
    // The reason names the port built from ComPortValue "5" and is returned without any line
    // written.
    EXPECT_EQ(sent.reason(), "COM5 does not exist on this machine. Choose another port and try again");
    ASSERT_EQ(m_dialogs.messageTexts().size(), 1);
    // The dialog shows the same reason behind a fixed title prefix.
    EXPECT_EQ(m_dialogs.messageTexts()[0], "Tarvex Programmer: " + sent.reason());
    EXPECT_EQ(m_adopted, 0);
    // No open reached the simulator, so the failure came from the port itself.
    EXPECT_EQ(m_sim.opensSeen(), 0);
    EXPECT_FALSE(m_controller.busy());
}
