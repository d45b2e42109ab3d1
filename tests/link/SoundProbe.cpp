// Plays one framed DTMF command (unlock code "12" of port 1, the keys, the
// terminator "D", lock code "0") through the real sound output, as the DTMF
// transport of the uploads does, with no keying port. In a process of its own
// so that each test chooses the sound server it sees. Usage:
//   sound_probe <DTMF delay ms> <command keys> [<hold-up ms>]
// With a hold-up, the program is held up that long 300 ms into the command,
// as by a slow event handler. With "-" for the keys, it plays one command for
// each line read from standard input, each as an upload of its own through
// the same sound output, as one program run uploads again and again.
// Prints "begun" once the run has opened, one line per failure, and "done"
// after each command read from standard input; exits 1 when a command given
// as an argument failed.
#include "FakeSerialPort.h"
#include "ScriptedDialogs.h"
#include "link/DtmfPlayer.h"
#include "link/DtmfTransport.h"
#include "link/SerialLink.h"
#include "platform/PulseSoundOutput.h"
#include "platform/SystemClock.h"
#include "store/SettingsTables.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4)
        return 2;

    SettingsTables tables;
    tables.ComPortValue = "0";
    tables.DTMFDelayValue = args[1];
    tables.CurrentPortUnlock[1] = "12";
    tables.CurrentLock = "0";
    tables.Terminator = "D";
    SystemClock clock;
    PulseSoundOutput sound(clock);
    FakeSerialPort port;
    ScriptedDialogs dialogs;
    SerialLink link(port, tables, dialogs, clock);
    DtmfPlayer player(tables, sound, link);
    DtmfTransport transport(tables, sound, link, player);

    QTextStream out(stdout);
    const auto play = [&](const QString& keys, unsigned long holdUpMs) {
        dialogs.clear();
        if (const Status begun = transport.begin(); !begun) {
            out << "begin: " << begun.reason() << Qt::endl;
            return false;
        }
        out << "begun" << Qt::endl;
        if (holdUpMs > 0)
            QTimer::singleShot(300, [holdUpMs] { QThread::msleep(holdUpMs); });
        const ControllerCommand command{{}, {{Player::String, keys}, {Player::Terminator, {}}}, {}};
        const bool played = transport.send(command, 1, Framing::Full) == Outcome::Accepted;
        const bool ended = transport.end().ok();
        if (!played)
            out << "send: not played" << Qt::endl;
        for (const QString& message : dialogs.messageTexts())
            out << "message: " << message << Qt::endl;
        return played && ended && dialogs.shown().empty();
    };

    if (args[2] == QStringLiteral("-")) {
        QTextStream in(stdin);
        for (QString keys; in.readLineInto(&keys);) {
            play(keys, 0);
            out << "done" << Qt::endl;
        }
        return 0;
    }
    return play(args[2], args.size() == 4 ? args[3].toULong() : 0) ? 0 : 1;
}
