// Runs Download from Tarvex over the serial device its first argument names
// (COM3), the memory file and the option board file in the folder its second
// argument names, and ends as the program does when a signal tells it to.
// The user answers Yes to the confirmation and to the option board question.
// Says each message shown on its standard output, and "done" after a
// download that ran to its end.
#include "CaptureSound.h"
#include "MemoryProfile.h"
#include "ProgressProbe.h"
#include "ScriptedDialogs.h"
#include "download/LoadEram.h"
#include "download/TarvexDownload.h"
#include "link/ControllerLink.h"
#include "link/SignalEnding.h"
#include "platform/ComPorts.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "store/AppContext.h"
#include "store/ErrorLog.h"
#include "store/SettingsNotices.h"
#include "store/SettingsTables.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

void Say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString device = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));

    SystemClock clock;
    SettingsTables tables;
    tables.ComPortValue = "3";
    tables.CurrentLock = "9";
    tables.Terminator = "D";
    MemoryProfile profile;
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.onMessage([](const ScriptedDialogs::Shown& shown) { Say(shown.title + ": " + shown.text); });
    ErrorLog log;
    const ComPorts ports([&device](const QString& key) { return key == u"COM3" ? device : QString(); },
                         [] { return QStringList(); });
    QtSerialPort port([&ports](int n) { return ports.deviceFor(n); });
    CaptureSound sound(&clock);
    SettingsNotices notices;
    AppContext context{tables, profile, dialogs, clock, log, folder.filePath("zarn.ini"), port, ports, sound,
                       notices};

    ControllerLink controller(tables, port, sound, dialogs, clock);
    const SignalEnding ending(port, sound, controller.serialLink());
    ProgressProbe progress;
    TarvexDownload download(context, controller, progress,
                            {[] { return true; }, [](bool) {},
                             [&tables](const QString& path) { return LoadEramFile(tables, path); },
                             [](const OptionBoardFile&) {}, [](const std::vector<Setting>&) { return QStringList(); }});
    download.run();
    Say("done");
    return 0;
}
