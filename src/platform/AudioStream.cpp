#include "platform/AudioStream.h"

namespace {

// How far the server is asked to play behind what it has taken. A
// stream the server holds less of ahead runs dry whenever the program or the
// server is held up for longer (100 ms is common on a busy or virtual
// machine); the server then plays a gap, and a DTMF tone split by a gap
// reaches the controller as two keys. The server gives the stream about half
// of it and keeps the rest as its own latency.
constexpr qint64 ServerLatencyUs = 500 * 1000;
// Silence beyond that latency before the stream closes.
constexpr qint64 FlushMarginMs = 100;
// How much longer than its own length a piece may take to be taken.
constexpr qint64 StallMs = 2000;

QString ErrorText(PulseStream::Fault fault)
{
    switch (fault) {
    case PulseStream::Fault::OpenRefused:
        return QStringLiteral("it could not be opened");
    case PulseStream::Fault::WriteFailed:
        return QStringLiteral("writing to it failed");
    case PulseStream::Fault::ServerGone:
        return QStringLiteral("the sound server is not available");
    case PulseStream::Fault::Ended:
    case PulseStream::Fault::None:
        break;
    }
    return QStringLiteral("it stopped");
}

} // namespace

bool WaitWithEvents(Clock& clock, qint64 timeoutMs, const std::function<bool()>& done)
{
    const qint64 deadline = clock.elapsedMs() + timeoutMs;
    for (;;) {
        clock.processEvents();
        if (done())
            return true;
        if (clock.elapsedMs() >= deadline)
            return false;
        clock.sleep(1);
    }
}

AudioStream::AudioStream(Clock& clock) : m_clock(clock) {}

AudioStream::~AudioStream() { close(); }

Status AudioStream::open(const QAudioFormat& format)
{
    auto server = std::make_unique<PulseStream>(m_clock);
    if (!server->connect())
        return Status::failure(QStringLiteral(
            "No audio output device is available (no sound server or sound card), so no sound "
            "can be played."));
    m_deviceName = server->deviceName();
    if (!PulseStream::canPlay(format))
        return Status::failure(QStringLiteral("The audio output device \"%1\" cannot play %2 Hz "
                                              "sound in %3 channels.")
                                   .arg(m_deviceName)
                                   .arg(format.sampleRate())
                                   .arg(format.channelCount()));
    m_format = format;
    m_server = std::move(server);
    if (!m_server->start(format, ServerLatencyUs)) {
        const QString reason = deviceFailure();
        m_server.reset();
        return Status::failure(reason);
    }
    m_open = true;
    return Status::success();
}

Status AudioStream::play(const QByteArray& samples)
{
    if (!m_open)
        return Status::failure(QStringLiteral("The sound was stopped."));
    m_queue.append(samples);
    return waitTaken(m_queue.appended());
}

Status AudioStream::playSilence(qint64 ms)
{
    if (ms <= 0)
        return Status::success();
    return play(QByteArray(m_format.bytesForDuration(ms * 1000), '\0'));
}

Status AudioStream::finish(int minimumMs)
{
    qint64 ms = minimumMs;
    if (m_open) {
        // Silence that pushes the last sound through the server's latency: the
        // one asked for, or the buffer granted where that is longer (the
        // server grants the stream only its share of the latency).
        const qint64 latencyUs = qMax(ServerLatencyUs, m_format.durationForBytes(m_server->bufferBytes()));
        const qint64 flushMs = latencyUs / 1000 + FlushMarginMs;
        m_heardAt = m_queue.appended() + m_format.bytesForDuration(flushMs * 1000);
        ms = qMax(ms, flushMs);
    }
    m_cutSilence = false;
    const Status played = playSilence(ms);
    m_heardAt = -1;
    close();
    return played;
}

void AudioStream::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_server.reset();
}

Status AudioStream::waitTaken(qint64 target)
{
    const qint64 budgetMs = m_format.durationForBytes(target - m_queue.taken()) / 1000 + StallMs;
    const bool taken = WaitWithEvents(m_clock, budgetMs, [&] {
        const qint64 enough = m_cutSilence && m_heardAt >= 0 ? qMin(target, m_heardAt) : target;
        return !m_open || !feed() || m_queue.taken() >= enough;
    });
    if (!m_open)
        return Status::failure(QStringLiteral("The sound was stopped."));
    if (m_server->fault() != PulseStream::Fault::None || !taken) {
        const QString reason = taken ? deviceFailure()
                                     : QStringLiteral("The audio output device \"%1\" stopped "
                                                      "taking sound.")
                                           .arg(m_deviceName);
        close();
        return Status::failure(reason);
    }
    return Status::success();
}

// As much of the queue as the server takes now, in whole frames; false once
// the stream broke.
bool AudioStream::feed()
{
    if (!m_server->service())
        return false;
    const qint64 frame = m_format.bytesPerFrame();
    const qint64 size = qMin(m_server->writable(), m_queue.available()) / frame * frame;
    return size <= 0 || m_server->write(m_queue.take(size));
}

QString AudioStream::deviceFailure() const
{
    return QStringLiteral("The audio output device \"%1\" cannot play sound: %2.")
        .arg(m_deviceName, ErrorText(m_server->fault()));
}
