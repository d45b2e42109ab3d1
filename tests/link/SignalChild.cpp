// Runs a DTMF upload of three hang times, its transmitter keyed by COM3's DTR
// line, and ends as the program does when a signal tells it to. Time is real
// and events pass while the tones play, as with the real sound output. Says
// "dtr 1", "dtr 0" and "close" on its standard output as the keying port
// sees them, "playing" once the first command's keys have begun and "done"
// after an upload that ran to its end; writes everything played into the WAV
// file its argument names whenever a run ends or the sound is stopped.
#include "CaptureSound.h"
#include "FakeSerialPort.h"
#include "ScriptedDialogs.h"
#include "KeyedHangTimes.h"
#include "link/ChangesUpload.h"
#include "link/ControllerLink.h"
#include "link/SignalEnding.h"
#include "platform/ForwardingPort.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Lets events through while it sleeps, as the real sound output's waits do.
class EventClock final : public Clock {
public:
    void sleep(int ms) override
    {
        const std::int64_t until = elapsedMs() + ms;
        do {
            processEvents();
            QThread::msleep(1);
        } while (elapsedMs() < until);
    }
    void processEvents() override { m_system.processEvents(); }
    std::int64_t elapsedMs() const override { return m_system.elapsedMs(); }
    QDateTime now() const override { return m_system.now(); }

private:
    SystemClock m_system;
};

class TellingPort final : public ForwardingPort {
public:
    using ForwardingPort::ForwardingPort;
    Status setDtr(bool on) override
    {
        const Status set = ForwardingPort::setDtr(on);
        Say(on ? "dtr 1" : "dtr 0");
        return set;
    }
    void close() override
    {
        ForwardingPort::close();
        Say("close");
    }
};

class SavingSound final : public SoundOutput {
public:
    SavingSound(Clock& clock, QString path) : m_capture(&clock), m_path(std::move(path)) {}

    Status beginRun() override { return m_capture.beginRun(); }
    Status playWav(const QByteArray& wavImage) override
    {
        if (++m_keys == 5)
            Say("playing");
        return m_capture.playWav(wavImage);
    }
    Status playSilence(int ms) override { return m_capture.playSilence(ms); }
    Status endRun() override
    {
        const Status ended = m_capture.endRun();
        save();
        return ended;
    }
    void stop() override
    {
        m_capture.stop();
        save();
    }

private:
    void save() const
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(m_capture.wav());
    }

    CaptureSound m_capture;
    QString m_path;
    int m_keys = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    EventClock clock;
    FakeSerialPort fake(&clock);
    TellingPort port(fake);
    SavingSound sound(clock, QString::fromLocal8Bit(argv[1]));
    ScriptedDialogs dialogs;
    SettingsTables tables;
    KeyedHangTimes(tables);

    ControllerLink controller(tables, port, sound, dialogs, clock);
    const SignalEnding ending(port, sound, controller.serialLink());
    (void)ChangesUpload(tables, controller.transport(), dialogs).run();
    Say("done");
    return 0;
}
