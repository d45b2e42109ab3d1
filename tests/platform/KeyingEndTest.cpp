#include "ControllerSimulator.h"
#include "CoreApplication.h"
#include "platform/QtSerialPort.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// The system drops the keying lines whenever the program ends, a crash or a
// kill included: the port is opened with HUPCL, even on a device set to -hupcl.
TEST(KeyingEnd, ThePortIsOpenedWithHangUpOnClose)
{
    EnsureCoreApplication();
    ControllerSimulator line;
    ASSERT_FALSE(line.devicePath().isEmpty()) << line.error().toStdString();
    const int fd = ::open(QFile::encodeName(line.devicePath()).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(fd, &settings), 0);
    settings.c_cflag &= ~tcflag_t{HUPCL};
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &settings), 0);

    QtSerialPort port([&line](int) { return line.devicePath(); });
    port.setPortNumber(3);
    const Status opened = port.open();
    ASSERT_TRUE(opened) << opened.reason().toStdString();
    ASSERT_EQ(::tcgetattr(fd, &settings), 0);
    EXPECT_NE(settings.c_cflag & HUPCL, 0u);
    port.close();
    ::close(fd);
}

// A program keyed on a line and told to end by a signal drops the line, then
// ends as the signal ends a program.
TEST(KeyingEnd, EachSignalToEndReleasesTheTransmitterFirst)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        QProcess child;
        child.start(QStringLiteral(KEYED_CHILD), {QString::fromLocal8Bit(::ptsname(master))});
        QByteArray said;
        while (!said.contains("keyed\n") && child.waitForReadyRead(10000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.endsWith("dtr 1\nkeyed\n")) << said.toStdString();

        ::kill(static_cast<pid_t>(child.processId()), signal);
        ASSERT_TRUE(child.waitForFinished(10000));
        said += child.readAllStandardOutput();
        EXPECT_TRUE(said.endsWith("keyed\ndtr 0\n")) << said.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(child.exitCode(), signal);
        ::close(master);
    }
}
