#include "CoreApplication.h"
#include "DtmfDecoder.h"
#include "TempDir.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

struct ChildRun {
    QByteArray said;
    QString heard;
    QProcess::ExitStatus exit = QProcess::NormalExit;
    int code = -1;
};

// Starts the child's upload, sends it the signals `told` once its first command's keys
// have begun, and lets it end.
ChildRun RunChild(const std::vector<int>& told, bool hangUpIgnored = false)
{
    EnsureCoreApplication();
    TempDir dir;
    const QString wav = dir.path(QStringLiteral("played.wav"));
    QProcess child;
    if (hangUpIgnored)
        child.setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
    child.start(QStringLiteral(SIGNAL_CHILD), {wav});
    ChildRun run;
    while (!run.said.contains("playing\n") && child.waitForReadyRead(10000))
        run.said += child.readAllStandardOutput();
    EXPECT_TRUE(run.said.contains("playing\n")) << run.said.toStdString();
    for (const int signal : told)
        ::kill(static_cast<pid_t>(child.processId()), signal);
    EXPECT_TRUE(child.waitForFinished(30000));
    run.said += child.readAllStandardOutput();
    run.heard = DecodeDtmf(TempDir::read(wav)).join(QString());
    run.exit = child.exitStatus();
    run.code = child.exitCode();
    return run;
}

} // namespace

// Told to end during a keyed upload, the program finishes the command on the
// air with its lock code, releases the transmitter and ends as the signal
// ends a program, keying nothing more; a second signal ends it at once, and
// a signal ignored by whoever started it (nohup) stays ignored.
TEST(SignalEnding, TheCommandOnTheAirEndsWithItsLockCodeBeforeTheProgramEnds)
{
    const ChildRun ignored = RunChild({SIGHUP}, true);
    EXPECT_TRUE(ignored.said.contains("done\n")) << ignored.said.toStdString();
    EXPECT_EQ(ignored.exit, QProcess::NormalExit);
    const QString whole = ignored.heard;
    ASSERT_EQ(whole.count(QStringLiteral("D0D")), 3) << whole.toStdString();
    const QString first = whole.left(whole.indexOf(QStringLiteral("D0D")) + 3);
    ASSERT_TRUE(first.startsWith(QStringLiteral("123D"))) << first.toStdString();

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const ChildRun run = RunChild({signal});
        EXPECT_EQ(run.heard, first);
        EXPECT_EQ(run.said.count("dtr 1"), 1) << run.said.toStdString();
        EXPECT_GT(run.said.lastIndexOf("dtr 0"), run.said.indexOf("playing")) << run.said.toStdString();
        EXPECT_TRUE(run.said.endsWith("close\n")) << run.said.toStdString();
        EXPECT_EQ(run.exit, QProcess::CrashExit);
        EXPECT_EQ(run.code, signal);
    }

    // Two kinds, since the system merges a signal sent again before it was taken.
    const ChildRun twice = RunChild({SIGTERM, SIGINT});
    EXPECT_LT(twice.heard.size(), first.size());
    EXPECT_TRUE(first.startsWith(twice.heard)) << twice.heard.toStdString();
    EXPECT_TRUE(twice.said.endsWith("close\n")) << twice.said.toStdString();
    EXPECT_EQ(twice.exit, QProcess::CrashExit);
    EXPECT_TRUE(twice.code == SIGTERM || twice.code == SIGINT) << twice.code;
}
