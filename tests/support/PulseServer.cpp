/*
 * Runs a private PulseAudio server for tests in a scratch folder, with a null sink and a native
 * unix socket open to anonymous clients. It records the sink's monitor with parec into a raw file,
 * which stopRecording returns as a mono 8000 Hz WAV. clientEnvironment points clients at that
 * socket and gives them home, runtime and config folders inside the scratch folder, plus a client
 * config that forbids spawning a server. deadEnvironment points at a socket this code never
 * creates. start must succeed before startRecording, and readiness is judged by polling pactl
 * until it answers.
 */
#include "PulseServer.h"

#include "WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int RecordRate = 8000;
// 16-bit mono at 8000 Hz is 16 bytes per millisecond.
constexpr int RecordBytesPerMs = RecordRate * 2 / 1000;

void Finish(QProcess& process)
{
    // Asks first with terminate, then kills if the process has not exited within 5 s.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

QString LogOf(const QString& path)
{
    QFile log(path);
    // An unreadable log gives an empty string, so the failure message still forms.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed()
                                         : QString();
}

// A client that must never start a server of its own.
QProcessEnvironment ClientBase(const QString& folder, const QString& server)
{
    QFile config(QDir(folder).filePath(QStringLiteral("client.conf")));
    // A failed write is not reported; the environment still names the file.
    if (config.open(QIODevice::WriteOnly))
        config.write("autospawn = no\n");
    // Starts from the test process's environment, then overrides the server, client config, home,
    // runtime and config folders so they all lie inside `folder`.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), server);
    env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), config.fileName());
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

} // namespace

PulseServer::~PulseServer()
{
    Finish(m_recorder);
    Finish(m_server);
}

bool PulseServer::start(QString* why)
{
    // A missing tool is reported by name before anything starts; `why` must point to a string.
    for (const char* tool : {"pulseaudio", "pactl", "parec"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            *why = QStringLiteral("%1 is not installed (packages pulseaudio, pulseaudio-utils)")
                       .arg(QString::fromLatin1(tool));
            return false;
        }
    }
    if (!m_dir.isValid()) {
        *why = QStringLiteral("no scratch folder: %1").arg(m_dir.errorString());
        return false;
    }
    // The server shares the client folders but gets no PULSE_SERVER, and its runtime path lies
    // inside the scratch folder.
    QProcessEnvironment env = ClientBase(m_dir.path(), QString());
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
    m_server.setProcessEnvironment(env);
    // To a file: a pipe nobody reads could fill and stall the server.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")));
    // The server runs in the foreground as this child, never exits on idle or request, and loads a
    // null sink plus a socket at "native" in the scratch folder.
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                    QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=false"), QStringLiteral("--disallow-exit"),
                    QStringLiteral("--log-target=stderr"),
                    QStringLiteral("--load=module-null-sink sink_name=tarvex"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1")
                        .arg(m_dir.filePath(QStringLiteral("native")))});
    if (!m_server.waitForStarted(5000)) {
        *why = QStringLiteral("pulseaudio did not start: %1").arg(m_server.errorString());
        return false;
    }
    // A successful "pactl info" means the socket answers; on timeout the server is ended and its
    // log becomes the reason.
    if (!waitUntil({QStringLiteral("info")}, false, 10000)) {
        Finish(m_server);
        *why = QStringLiteral("pulseaudio did not come up: %1")
                   .arg(LogOf(m_dir.filePath(QStringLiteral("server.log"))));
        return false;
    }
    return true;
}

void PulseServer::stop()
{
    Finish(m_recorder);
    // Kills the server outright instead of asking it to terminate first.
    m_server.kill();
    m_server.waitForFinished(5000);
}

QProcessEnvironment PulseServer::clientEnvironment() const
{
    return ClientBase(m_dir.path(),
                      QStringLiteral("unix:%1").arg(m_dir.filePath(QStringLiteral("native"))));
}

// Points at a socket file named "none" in the caller's folder, which this code never creates.
QProcessEnvironment PulseServer::deadEnvironment(const QString& folder)
{
    return ClientBase(folder,
                      QStringLiteral("unix:%1").arg(QDir(folder).filePath(QStringLiteral("none"))));
}

bool PulseServer::startRecording(QString* why)
{
    m_recorder.setProcessEnvironment(clientEnvironment());
    // Raw samples stream into the recording file; parec's stderr goes to its own log for the
    // failure message.
    m_recorder.setStandardOutputFile(recordingPath());
    m_recorder.setStandardErrorFile(m_dir.filePath(QStringLiteral("parec.log")));
    // Little latency keeps the null sink close to real time, as a sound card
    // is. Asked for more, the sink runs that far ahead, and the start of a
    // stream played with a long server latency is missing from the monitor.
    m_recorder.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=tarvex.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(RecordRate),
                      QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    // This confirms only that the process started; the connection is confirmed next, when "pactl
    // list short source-outputs" prints something.
    if (!m_recorder.waitForStarted(5000)) {
        *why = QStringLiteral("parec did not start: %1").arg(m_recorder.errorString());
        return false;
    }
    // Nothing may be played before the recorder listens.
    if (!waitUntil({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")},
                   true, 10000)) {
        *why = QStringLiteral("parec did not connect: %1")
                   .arg(LogOf(m_dir.filePath(QStringLiteral("parec.log"))));
        return false;
    }
    return true;
}

QByteArray PulseServer::stopRecording()
{
    // The server may still hold the end of the sound; wait for 300 ms more
    // of recording than there is now.
    const qint64 wanted = QFileInfo(recordingPath()).size() + 300 * RecordBytesPerMs;
    // Polls every 10 ms for at most 500 passes; if the file stops growing, the recording simply
    // ends short of the target.
    for (int i = 0; i < 500 && QFileInfo(recordingPath()).size() < wanted; ++i)
        QThread::msleep(10);
    Finish(m_recorder);
    QFile file(recordingPath());
    // A missing or unreadable file gives a WAV with no samples.
    if (!file.open(QIODevice::ReadOnly))
        return MakeWav({}, RecordRate, 1);
    QByteArray samples = file.readAll();
    // An odd trailing byte is dropped, so only whole 16-bit samples reach the WAV.
    samples.chop(samples.size() % 2);
    return MakeWav(samples, RecordRate, 1);
}

bool PulseServer::waitUntil(const QStringList& pactlArguments, bool wantOutput, int timeoutMs) const
{
    // Each pass also spends the pactl run's own time, so the real wait can exceed timeoutMs; a
    // server that has stopped ends the wait at once.
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        if (m_server.state() != QProcess::Running)
            return false;
        QProcess pactl;
        pactl.setProcessEnvironment(clientEnvironment());
        pactl.start(QStringLiteral("pactl"), pactlArguments);
        // Success needs exit code 0 and, when wantOutput is set, some non-blank output; a pactl
        // still running after 5 s is killed before the next try.
        if (pactl.waitForFinished(5000) && pactl.exitCode() == 0
            && (!wantOutput || !pactl.readAllStandardOutput().trimmed().isEmpty()))
            return true;
        if (pactl.state() != QProcess::NotRunning) {
            pactl.kill();
            pactl.waitForFinished(1000);
        }
        QThread::msleep(100);
    }
    return false;
}
