/*
 * Exercises QtSerialPort against a controller simulator on a pseudo-terminal, the ComPorts mapping
 * from COM numbers to device paths, and FakeSerialPort with its fake clock. In the SimulatedLine
 * fixture a ComPorts answers only the settings key "COM3" with the simulator's device path, and
 * the QtSerialPort resolves its port number through that ComPorts. The simulator is scripted with
 * one answer per command written and records what arrived, every open and every close. The tests
 * cover exact bytes and replies, silence, modem lines a pseudo-terminal lacks, reopening, and a
 * hang-up noticed by a wait, a write or the event loop alone. They also cover missing or forbidden
 * devices and how ComPorts orders and filters the machine's devices.
 */
#include "ControllerSimulator.h"
#include "CoreApplication.h"
#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "MemoryProfile.h"
#include "QtPrinters.h"
#include "TempDir.h"
#include "UnprivilegedUser.h"
#include "platform/ComPorts.h"
#include "platform/QtSerialPort.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the simulator answered, gathered across chunks.
QByteArray readReply(SerialPort& port, qsizetype size)
{
    QByteArray reply;
    // Stops once size bytes have gathered or a 5000 ms wait sees nothing, so a short reply fails
    // the comparison instead of hanging; bytes beyond size are kept too.
    while (reply.size() < size && port.waitForData(5000))
        reply += port.readAvailable();
    return reply;
}

// COM 3 is the simulator's side of the pseudo-terminal, through [Ports].
class SimulatedLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureCoreApplication();
        // An empty device path means the simulator has no pseudo-terminal, so the test stops here
        // and prints the simulator's own error.
        ASSERT_FALSE(m_sim.devicePath().isEmpty()) << m_sim.error().toStdString();
        // Port 3 reaches the simulator only because m_ports maps the key "COM3" to its device
        // path.
        m_port.setPortNumber(3);
    }

    // An ASSERT in a helper only leaves the helper, so callers wrap open() in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void open()
    {
        const Status opened = m_port.open();
        ASSERT_TRUE(opened) << opened.reason().toStdString();
    }

    // Members are built in declaration order: m_sim before m_ports reads its path, and m_ports
    // before m_port resolves through it.
    ControllerSimulator m_sim;
    // The machine's device list is empty, so every number other than 3 resolves to an empty path.
    ComPorts m_ports{[this](const QString& key) { return key == "COM3" ? m_sim.devicePath() : QString(); },
                     [] { return QStringList(); }};
    QtSerialPort m_port{[this](int n) { return m_ports.deviceFor(n); }};
};

} // namespace

TEST_F(SimulatedLine, ExactBytesGoOutAndEachKindOfReplyComesBack)
{
    EXPECT_TRUE(m_port.deviceExists());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(m_port.deviceName(), m_sim.devicePath());
    // One answer per command, taken in order: accept, refuse, two raw texts including control
    // bytes and a 0xff, and an accept given the argument 50.
    m_sim.script({ControllerSimulator::Answer::accept(),
                  ControllerSimulator::Answer::refuse(),
                  ControllerSimulator::Answer::text("\r\n+"),
                  ControllerSimulator::Answer::text("\x01?#garbage\xff"),
                  ControllerSimulator::Answer::accept(50)});
    // Same order as the script; the test expects "+" back for an accept and "-" for a refusal.
    const QByteArray expected[] = {"+", "-", "\r\n+", "\x01?#garbage\xff", "+"};

    // Each round writes the same command and reads only as many bytes as the expected reply has.
    for (const QByteArray& reply : expected) {
        ASSERT_TRUE(m_port.write("1*100050\r"));
        EXPECT_EQ(readReply(m_port, reply.size()), reply);
    }
    // Waits until the simulator has seen all five lines before its log is checked.
    ASSERT_TRUE(m_sim.waitForLines(5));
    // The raw bytes keep each carriage return, while the line's text at the next check has it
    // stripped.
    EXPECT_EQ(m_sim.received(), QByteArray("1*100050\r").repeated(5));
    EXPECT_EQ(m_sim.lines().front().text, "1*100050");
    EXPECT_TRUE(m_port.lineStatus());
}

TEST_F(SimulatedLine, SilenceTimesOutAndReadingDiscardsAStaleReply)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The first command gets no answer; the second gets an accept.
    m_sim.script({ControllerSimulator::Answer::silence(), ControllerSimulator::Answer::accept()});
    ASSERT_TRUE(m_port.write("1*1001\r"));
    // A 30 ms timeout leaves the port open and nothing buffered.
    EXPECT_FALSE(m_port.waitForData(30));
    EXPECT_TRUE(m_port.readAvailable().isEmpty());
    EXPECT_TRUE(m_port.isOpen());

    // A reply that came while nobody waited is taken in by readAvailable alone.
    ASSERT_TRUE(m_port.write("1*1002\r"));
    // The simulator has seen both commands, but its reply may still be in flight, so the loop
    // polls readAvailable for up to 500 tries 1 ms apart without calling waitForData.
    ASSERT_TRUE(m_sim.waitForLines(2));
    QByteArray stale;
    for (int tries = 0; stale.isEmpty() && tries < 500; ++tries) {
        stale = m_port.readAvailable();
        if (stale.isEmpty())
            usleep(1000);
    }
    EXPECT_EQ(stale, "+");
    // A zero-ms wait finds nothing left, so the late reply was taken in whole by readAvailable.
    EXPECT_FALSE(m_port.waitForData(0));
}

TEST_F(SimulatedLine, APseudoTerminalOpensThoughItHasNoModemLines)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // A pseudo-terminal has no DTR or RTS, so both setters fail with a reason that starts with the
    // device path, yet the port stays open.
    for (const Status& set : {m_port.setDtr(true), m_port.setRts(false)}) {
        ASSERT_FALSE(set);
        EXPECT_TRUE(set.reason().startsWith(m_sim.devicePath() + ": cannot set ")) << set.reason().toStdString();
    }
    EXPECT_TRUE(m_port.isOpen());
    m_port.close();
    // Once closed, the refusal names the closed port instead of the missing line.
    const Status closed = m_port.setDtr(true);
    EXPECT_EQ(closed.reason(), m_sim.devicePath() + ": cannot set DTR: the port is not open");
}

TEST_F(SimulatedLine, TheFarEndSeesEachCloseAndThePortReopens)
{
    ASSERT_NO_FATAL_FAILURE(open());
    m_port.close();
    // At this point the simulator has counted one open and one close, and a write on the closed
    // port fails.
    EXPECT_TRUE(m_sim.waitForCloses(1));
    EXPECT_EQ(m_sim.opensSeen(), 1);
    EXPECT_FALSE(m_port.write("1*1001\r"));

    // The same QtSerialPort object opens again and carries traffic; the simulator counts the
    // second close.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(m_port.write("1*1001\r"));
    EXPECT_EQ(readReply(m_port, 1), "+");
    m_port.close();
    EXPECT_TRUE(m_sim.waitForCloses(2));
}

TEST_F(SimulatedLine, ALineClosedByTheFarEndMidRunIsNoticedAndReported)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The second answer makes the simulator drop its side of the line once the second command
    // arrives.
    m_sim.script({ControllerSimulator::Answer::accept(), ControllerSimulator::Answer::closeLine()});
    ASSERT_TRUE(m_port.write("1*1001\r"));
    EXPECT_EQ(readReply(m_port, 1), "+");
    ASSERT_TRUE(m_port.write("1*1002\r"));

    // The wait fails and the port closes itself; lineStatus then holds the hang-up reason, and a
    // later write repeats exactly that reason.
    EXPECT_FALSE(m_port.waitForData(5000));
    EXPECT_FALSE(m_port.isOpen());
    const Status lost = m_port.lineStatus();
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.reason(), m_sim.devicePath() + ": the device was disconnected (the line was hung up)");
    const Status written = m_port.write("1*1003\r");
    EXPECT_EQ(written.reason(), lost.reason());
    // Only the device-path prefix is checked, since the rest of the reason comes from the failed
    // open.
    const Status reopened = m_port.open();
    EXPECT_FALSE(reopened);
    EXPECT_TRUE(reopened.reason().startsWith(m_sim.devicePath() + ": ")) << reopened.reason().toStdString();
}

TEST_F(SimulatedLine, AWriteIsWhereAVanishedLineCanFirstShow)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // No read happens between the hang-up and the write, so the write is the first call that can
    // notice it.
    m_sim.hangUp();
    const Status written = m_port.write("1*1001\r");
    EXPECT_EQ(written.reason(), m_sim.devicePath() + ": the device was disconnected (the line was hung up)");
    EXPECT_FALSE(m_port.isOpen());
}

TEST_F(SimulatedLine, ALineLostWhileEventsRunIsNoticedWithoutACallOfOurs)
{
    ASSERT_NO_FATAL_FAILURE(open());
    m_sim.hangUp();
    // Only Qt's event loop runs here, for up to about a second, so the port must notice the
    // hang-up from an event it handles itself.
    for (int pass = 0; pass < 1000 && m_port.isOpen(); ++pass) {
        QCoreApplication::processEvents();
        usleep(1000);
    }
    EXPECT_FALSE(m_port.isOpen());
    EXPECT_FALSE(m_port.lineStatus());
}

TEST_F(SimulatedLine, ADeviceTheUserMayNotUseNamesTheGroupToJoin)
{
    const QByteArray path = m_sim.devicePath().toLocal8Bit();
    // Mode 0 removes every permission from the device node.
    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    // The lambda keeps the UnprivilegedUser alive only for the open call.
    const Status opened = [this] {
        const UnprivilegedUser user;
        return m_port.open();
    }();

    ASSERT_FALSE(opened);
    // The group named in the message is read from the device file's owner group.
    EXPECT_EQ(opened.reason(), QStringLiteral("%1: Permission denied. Your user must belong to the group \"%2\""
                                              " that owns the device; log in again after joining it")
                                   .arg(m_sim.devicePath(), QFileInfo(m_sim.devicePath()).group()));
}

TEST(QtSerialPort, AMissingDeviceGivesOneFailureWithItsNameAndReason)
{
    EnsureCoreApplication();
    TempDir dir;
    const QString absent = dir.path("ttyUSB0");
    // Two cases: a path that does not exist in a temporary directory, and an empty path, for which
    // the reason names the COM number instead of a device.
    struct Case {
        QString device;
        QString reason;
    } cases[] = {
        {absent, absent + ": No such file or directory"},
        {QString(), "COM5: no such serial device on this machine"},
    };
    for (const Case& c : cases) {
        // The resolver ignores the number and gives the case's device.
        QtSerialPort port([&](int) { return c.device; });
        port.setPortNumber(5);
        // Whichever way the device is missing, open fails with the case's reason, and write and
        // waitForData then fail on the port that never opened.
        EXPECT_FALSE(port.deviceExists());
        const Status opened = port.open();
        EXPECT_EQ(opened.reason(), c.reason);
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.write("1*1001\r"));
        EXPECT_FALSE(port.waitForData(1000));
    }
}

TEST(ComPorts, SettingsKeyWinsOtherwiseTheMachinesDevicesInOrder)
{
    const QStringList machine = {"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0"};
    // COM2's settings value carries blanks around it, which deviceFor trims.
    const ComPorts ports([](const QString& key) { return key == "COM2" ? QString(" /dev/ttyS9 ") : QString(); },
                         [&] { return machine; });
    const struct {
        int com;
        QString device;
    } cases[] = {{1, "/dev/ttyUSB0"}, {2, "/dev/ttyS9"}, {3, "/dev/ttyS0"}, {4, ""}, {0, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ports.deviceFor(c.com), c.device) << "COM" << c.com;

    // The menu lists eight COM numbers, with "no device" where a number resolves to nothing.
    EXPECT_EQ(ports.menuDevices(), QStringList({"/dev/ttyUSB0", "/dev/ttyS9", "/dev/ttyS0", "no device",
                                                "no device", "no device", "no device", "no device"}));
}

TEST(ComPorts, ReadsTheKeyOfThePortsSection)
{
    MemoryProfile profile;
    // Only the [Ports] section counts, so COM1 under [Main] is ignored; COM2 finds nothing, as the
    // machine list holds one device.
    profile.setBytes("zarn.ini", "[Main]\r\nCOM1=/dev/wrong\r\n[Ports]\r\nCOM1=/dev/ttyACM3\r\n");
    const ComPorts ports(ComPorts::portsSection(profile, "zarn.ini"), [] { return QStringList{"/dev/ttyS0"}; });
    EXPECT_EQ(ports.deviceFor(1), "/dev/ttyACM3");
    EXPECT_EQ(ports.deviceFor(2), "");
}

TEST(ComPorts, AdaptersComeFirstThenBuiltInPortsEachByNumber)
{
    const QStringList found = {"/dev/ttyS10", "/dev/ttyAMA0", "/dev/ttyS2", "/dev/ttyUSB10", "/dev/ttyACM1",
                               "/dev/ttyS0", "/dev/ttyUSB2", "/dev/ttyACM0", "/dev/ttyUSB2"};
    // USB adapters come first, then ACM, then ttyS, then ttyAMA, each ordered by number (USB2
    // before USB10), with the repeated USB2 listed once.
    EXPECT_EQ(ComPorts::inComOrder(found),
              QStringList({"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyS0",
                           "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyAMA0"}));
    EXPECT_TRUE(ComPorts::inComOrder({}).isEmpty());
}

TEST(ComPorts, BuiltInPortsWithoutAUartAreDropped)
{
    // A directory for each tty under sys.root(), holding a type file.
    TempDir sys;
    for (const char* tty : {"ttyS0", "ttyS1", "ttyUSB1"})
        ASSERT_TRUE(QDir(sys.root()).mkpath(tty));
    sys.write("ttyS0/type", "4\n"); // 16550A
    sys.write("ttyS1/type", "0\n"); // nothing there
    sys.write("ttyUSB1/type", "0\n");
    // ttyS1 is dropped for its type 0, but ttyUSB1 with type 0 stays, and ttyS2, which has no
    // directory, stays too.
    EXPECT_EQ(ComPorts::withoutAbsentUarts({"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyUSB1"}, sys.root()),
              QStringList({"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB1"}));
}

TEST(FakeSerialPort, LogsWhatTheLinkDoesAndCanVanish)
{
    FakeClock clock;
    // Waits advance the FakeClock instead of sleeping, so the time a wait took can be read from
    // sleptMs.
    FakeSerialPort port(&clock);
    // Each write queues two replies, and each readAvailable hands out one of them.
    port.setResponder([&](const QByteArray&) {
        port.queueReply("+");
        port.queueReply("\r\n");
    });
    EXPECT_FALSE(port.waitForData(1000)); // closed: at once
    EXPECT_EQ(clock.sleptMs(), 0);
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(port.setDtr(true));
    ASSERT_TRUE(port.setRts(false));
    clock.sleep(5);
    ASSERT_TRUE(port.write("1*100050\r"));
    // A wait that finds data adds no time.
    EXPECT_TRUE(port.waitForData(1000));
    EXPECT_EQ(port.readAvailable(), "+");
    EXPECT_EQ(port.readAvailable(), "\r\n");
    EXPECT_FALSE(port.waitForData(1000));
    // 5 ms from the sleep plus 1000 ms from the wait that found nothing.
    EXPECT_EQ(clock.sleptMs(), 1005);
    port.close();
    EXPECT_EQ(port.log(), QStringList({"open", "dtr 1", "rts 0", "write 1*100050\r", "close"}));
    // Event 3 is the write, stamped after the 5 ms sleep.
    EXPECT_EQ(port.events().at(3).atMs, 5);

    ASSERT_TRUE(port.open());
    ASSERT_TRUE(port.setRts(true));
    // vanish closes the port and drops RTS; a write then reports a hang-up, and open reports the
    // device as missing.
    port.vanish();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.rts());
    EXPECT_EQ(port.write("x").reason(), "/dev/ttyFAKE0: the device was disconnected (the line was hung up)");
    EXPECT_EQ(port.open().reason(), "/dev/ttyFAKE0: No such file or directory");
}
