/*
 * Plays sound through a PulseAudio server over a private, non-threaded main loop that only ever
 * advances inside these calls. The order is connect(), then start(), then repeated service(),
 * writable() and write(). connect() brings a context to the ready state and resolves the default
 * sink to its real name. start() turns the Qt format into a server sample spec and opens a
 * playback stream on that sink. Waits while opening are polled in 1 ms sleeps bounded by AnswerMs.
 * Once fail() records a fault, service(), writable() and write() stop touching the stream.
 */
#include "platform/PulseStream.h"

#include <QCoreApplication>

#include <pulse/pulseaudio.h>

#include <limits>

namespace {

// How long the server is given to answer each step of opening. A server on
// this machine answers within milliseconds; this only bounds one that hangs.
constexpr qint64 AnswerMs = 2000;

// Qt's sample formats map to the server's native-endian ones; any other format is refused. For
// example, 8000 Hz, 2 channels, Int16 becomes S16NE at rate 8000 with 2 channels. The channel
// count must fit the spec's uint8_t field, and pa_sample_spec_valid then applies the server's own
// limits.
bool ServerFormatOf(const QAudioFormat& format, pa_sample_spec& serverFormat)
{
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        serverFormat.format = PA_SAMPLE_U8;
        break;
    case QAudioFormat::Int16:
        serverFormat.format = PA_SAMPLE_S16NE;
        break;
    case QAudioFormat::Int32:
        serverFormat.format = PA_SAMPLE_S32NE;
        break;
    case QAudioFormat::Float:
        serverFormat.format = PA_SAMPLE_FLOAT32NE;
        break;
    default:
        return false;
    }
    if (format.sampleRate() <= 0 || format.channelCount() <= 0
        || format.channelCount() > std::numeric_limits<uint8_t>::max())
        return false;
    serverFormat.rate = static_cast<uint32_t>(format.sampleRate());
    serverFormat.channels = static_cast<uint8_t>(format.channelCount());
    return pa_sample_spec_valid(&serverFormat) != 0;
}

struct SinkLookup {
    QByteArray name;
    QString description;
    bool answered = false;
};

// The by-name query calls back once with the sink and then with a nonzero last. On an error last
// is also nonzero and info is null, so the wait ends with an empty name.
void OnSinkInfo(pa_context*, const pa_sink_info* info, int last, void* userdata)
{
    auto* lookup = static_cast<SinkLookup*>(userdata);
    if (info) {
        lookup->name = info->name;
        lookup->description = QString::fromUtf8(info->description);
    }
    if (last != 0)
        lookup->answered = true;
}

} // namespace

PulseStream::PulseStream(Clock& clock) : m_clock(clock) {}

// Whatever the server still holds of the stream is dropped with it.
PulseStream::~PulseStream()
{
    // The stream goes before the context, and the context before the loop both run on.
    if (m_stream) {
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_mainloop_free(m_loop);
}

bool PulseStream::connect()
{
    m_loop = pa_mainloop_new();
    if (!m_loop)
        return false;
    m_context = pa_context_new(pa_mainloop_get_api(m_loop),
                               QCoreApplication::applicationName().toUtf8().constData());
    if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return false;
    if (!waitFor([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; }))
        return false;

    SinkLookup lookup;
    pa_operation* operation =
        pa_context_get_sink_info_by_name(m_context, "@DEFAULT_SINK@", OnSinkInfo, &lookup);
    if (!operation)
        return false;
    // The result is not checked: an unanswered or failed lookup leaves the name empty, which is
    // caught below.
    waitFor([&] { return lookup.answered; });
    // An answer that comes later must not reach the lookup gone by then.
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    if (lookup.name.isEmpty())
        return false;
    // The resolved name, rather than "@DEFAULT_SINK@", is what start() connects to, so the stream
    // opens on the output found here.
    m_sinkName = lookup.name;
    m_deviceName = lookup.description;
    return true;
}

bool PulseStream::canPlay(const QAudioFormat& format)
{
    pa_sample_spec serverFormat;
    return ServerFormatOf(format, serverFormat);
}

bool PulseStream::start(const QAudioFormat& format, qint64 latencyUs)
{
    pa_sample_spec serverFormat;
    if (!ServerFormatOf(format, serverFormat))
        return fail(Fault::OpenRefused);
    m_stream = pa_stream_new(m_context, "Transmitted sound", &serverFormat, nullptr);
    if (!m_stream)
        return fail(Fault::OpenRefused);
    // Only the stream's target length is asked for; the server splits it
    // between the stream's buffer and its own latency.
    pa_buffer_attr wanted;
    // A value of -1 leaves that field to the server's default.
    wanted.maxlength = static_cast<uint32_t>(-1);
    // For example, 100000 µs at 8000 Hz, 2 channels, 16 bits gives 800 frames of 4 bytes, which is
    // 3200 bytes.
    wanted.tlength = static_cast<uint32_t>(pa_usec_to_bytes(static_cast<pa_usec_t>(latencyUs), &serverFormat));
    wanted.prebuf = static_cast<uint32_t>(-1);
    wanted.minreq = static_cast<uint32_t>(-1);
    wanted.fragsize = static_cast<uint32_t>(-1);
    if (pa_stream_connect_playback(m_stream, m_sinkName.constData(), &wanted,
                                   PA_STREAM_ADJUST_LATENCY, nullptr, nullptr)
        < 0)
        return fail(Fault::OpenRefused);
    // Any state after CREATING other than READY is a refusal, unless the context itself has died,
    // which means the server is gone.
    if (!waitFor([this] { return pa_stream_get_state(m_stream) != PA_STREAM_CREATING; })
        || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return fail(PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) ? Fault::OpenRefused
                                                                        : Fault::ServerGone);
    // The length the server granted, which may differ from the one asked for.
    m_bufferBytes = pa_stream_get_buffer_attr(m_stream)->tlength;
    return true;
}

bool PulseStream::service()
{
    if (m_fault != Fault::None)
        return false;
    // A timeout of 0 handles only the events already pending and never blocks.
    pa_mainloop_iterate(m_loop, 0, nullptr);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        return fail(Fault::ServerGone);
    // The context is still good here, so a stream that is no longer ready was ended by the server
    // alone.
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return fail(Fault::Ended);
    return true;
}

qint64 PulseStream::writable() const
{
    if (m_fault != Fault::None)
        return 0;
    const size_t size = pa_stream_writable_size(m_stream);
    // The call returns (size_t)-1 on error, which is reported as nothing writable.
    return size == static_cast<size_t>(-1) ? 0 : static_cast<qint64>(size);
}

bool PulseStream::write(const QByteArray& samples)
{
    if (m_fault != Fault::None)
        return false;
    // With no free callback, the library copies the samples, so the caller's array may go once
    // this returns.
    if (pa_stream_write(m_stream, samples.constData(), static_cast<size_t>(samples.size()), nullptr,
                        0, PA_SEEK_RELATIVE)
        < 0)
        return fail(Fault::WriteFailed);
    // Sent now: the caller may not come back before the server needs it.
    pa_mainloop_iterate(m_loop, 0, nullptr);
    return true;
}

// Without letting events through: the caller is opening the stream, and a
// stop asked meanwhile would find nothing to stop.
bool PulseStream::waitFor(const std::function<bool()>& settled)
{
    // Each wait gets its own AnswerMs, counted from its start.
    const qint64 deadline = m_clock.elapsedMs() + AnswerMs;
    for (;;) {
        pa_mainloop_iterate(m_loop, 0, nullptr);
        if (settled())
            return true;
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) || m_clock.elapsedMs() >= deadline)
            return false;
        // This keeps the non-blocking polling from spinning the CPU.
        m_clock.sleep(1);
    }
}

// Returns false so that callers can write return fail(...).
bool PulseStream::fail(Fault fault)
{
    m_fault = fault;
    return false;
}
