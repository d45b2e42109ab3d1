#pragma once

#include "platform/Clock.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

#include <functional>

struct pa_context;
struct pa_mainloop;
struct pa_stream;

// One playback stream on the sound server's default output, over a server
// connection of its own that lives as long as the stream. Qt Multimedia keeps
// one connection for the whole program, and once its server has gone and is
// not back at its single retry it never connects again: the sound stays
// failed until the program is restarted. A connection per stream reaches
// whichever server is there when the stream opens.
//
// Single-threaded: the connection moves only inside the calls below, so
// nothing of it runs behind the caller's back.
class PulseStream {
public:
    // Why the stream broke; Ended is the server ending it while it still
    // serves others (its output removed, say).
    enum class Fault { None, OpenRefused, WriteFailed, ServerGone, Ended };

    explicit PulseStream(Clock& clock);
    ~PulseStream();

    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Reaches the server and finds its default output; false where there is
    // no server or no output.
    bool connect();
    // The default output's name, once connect() found it.
    const QString& deviceName() const { return m_deviceName; }
    static bool canPlay(const QAudioFormat& format);
    // Opens the stream, asking the server to hold latencyUs of it ahead;
    // false, with fault(), when the server refuses it.
    bool start(const QAudioFormat& format, qint64 latencyUs);
    // What the server holds of the stream ahead, as granted.
    qint64 bufferBytes() const { return m_bufferBytes; }

    // Takes in what the server has sent; false from the moment the stream
    // broke, with fault().
    bool service();
    // Bytes the server takes now.
    qint64 writable() const;
    bool write(const QByteArray& samples);
    Fault fault() const { return m_fault; }

private:
    bool waitFor(const std::function<bool()>& settled);
    bool fail(Fault fault);

    Clock& m_clock;
    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    QByteArray m_sinkName;
    QString m_deviceName;
    qint64 m_bufferBytes = 0;
    Fault m_fault = Fault::None;
};
