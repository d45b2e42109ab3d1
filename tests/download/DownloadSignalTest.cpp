#include "ControllerSimulator.h"
#include "CoreApplication.h"
#include "DownloadServer.h"
#include "TempDir.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Where the controller falls silent, the child waiting for more when told
// to end: after the image's first records, or at the option board's start.
enum class Stage { Image, OptionBoard };

constexpr int ImageRecordsSent = 100;

struct ChildRun {
    QByteArray said;
    QByteArrayList heard; // by the controller, after the transfer's start command
    QStringList files;    // in the child's folder
    QProcess::ExitStatus exit = QProcess::NormalExit;
    int code = -1;
};

// Runs a download in a child process over the simulator's line, sends it the
// signals `told` once it waits in the transfer of `stage`, and lets it end.
ChildRun RunChild(Stage stage, const std::vector<int>& told, const TempDir& dir)
{
    EnsureCoreApplication();
    ControllerSimulator sim;
    EXPECT_FALSE(sim.devicePath().isEmpty()) << sim.error().toStdString();
    DownloadServer server;
    server.silentAfter = stage == Stage::Image ? ImageRecordsSent : -1;
    server.boardSilentAfter = 0;
    server.serve(sim);
    dir.write("download.mem", "earlier");

    QProcess child;
    child.start(QStringLiteral(DOWNLOAD_SIGNAL_CHILD), {sim.devicePath(), dir.root()});
    // The start command and the acknowledgements so far; the board's after the whole image's.
    const std::size_t start = stage == Stage::Image ? 0 : 1 + MemoryImageSize;
    const std::size_t waiting = stage == Stage::Image ? 1 + ImageRecordsSent : start + 1;
    EXPECT_TRUE(sim.waitForLines(waiting, 60000));
    for (const int signal : told)
        ::kill(static_cast<pid_t>(child.processId()), signal);
    EXPECT_TRUE(child.waitForFinished(30000));
    EXPECT_TRUE(sim.waitForCloses(1));

    ChildRun run;
    run.said = child.readAllStandardOutput();
    const auto lines = sim.lines();
    if (lines.size() > start)
        EXPECT_EQ(lines[start].text, stage == Stage::Image ? "1SendEram" : "1SendAPEram");
    for (std::size_t i = start + 1; i < lines.size(); ++i)
        run.heard << lines[i].text;
    run.files = QDir(dir.root()).entryList(QDir::Files);
    run.exit = child.exitStatus();
    run.code = child.exitCode();
    return run;
}

} // namespace

// Told to end during a transfer, the program stops it as the user's Escape
// does, the option board's lock line included, and then ends as the signal
// ends a program, before the cancel's message; the files are as the cancel
// leaves them. A second signal ends it at once, the lock line unsent.
TEST(DownloadSignal, TheTransferStopsAsItsCancelDoesBeforeTheProgramEnds)
{
    const QByteArrayList acknowledgements(ImageRecordsSent, "OK");
    const QStringList imageOnly{"download.mem"};
    const QStringList both{"download.mem", "Tempfile.dat"};
    struct Case {
        const char* what;
        Stage stage;
        int signal;
        QByteArrayList heard;
        QStringList files; // no temporary file among them
        bool memoryFileKept;
    };
    const Case cases[] = {
        // The image's cancel sends nothing and leaves the memory file as it was.
        {"the image, SIGTERM", Stage::Image, SIGTERM, acknowledgements, imageOnly, true},
        {"the option board, SIGINT", Stage::OptionBoard, SIGINT, {"9D"}, both, false},
        {"the option board, SIGHUP", Stage::OptionBoard, SIGHUP, {"9D"}, both, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const ChildRun run = RunChild(c.stage, {c.signal}, dir);
        EXPECT_EQ(run.heard, c.heard);
        EXPECT_EQ(run.exit, QProcess::CrashExit) << run.said.toStdString();
        EXPECT_EQ(run.code, c.signal);
        EXPECT_FALSE(run.said.contains("Canceled")) << run.said.toStdString();
        EXPECT_EQ(run.files, c.files);
        EXPECT_EQ(TempDir::read(dir.path("download.mem")) == "earlier", c.memoryFileKept);
    }

    // Two kinds, since the system merges a signal sent again before it was taken.
    const TempDir dir;
    const ChildRun twice = RunChild(Stage::OptionBoard, {SIGTERM, SIGINT}, dir);
    EXPECT_EQ(twice.heard, QByteArrayList());
    EXPECT_EQ(twice.exit, QProcess::CrashExit);
    EXPECT_TRUE(twice.code == SIGTERM || twice.code == SIGINT) << twice.code;
}
