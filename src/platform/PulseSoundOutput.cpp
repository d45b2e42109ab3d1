/*
 * Sounds and silences play on one AudioStream per run. beginRun and endRun nest by a depth count,
 * so only the outermost pair opens and finishes the stream. The first failure in a run is kept in
 * m_runStatus and returned by every later play in that run. A sound played outside a run opens a
 * run of its own, and stop closes everything at once and resets the depth.
 */
#include "platform/PulseSoundOutput.h"

#include "platform/AudioStream.h"
#include "platform/WavImage.h"

#include <QAudioFormat>

namespace {

QAudioFormat FormatOf(int sampleRate, int channels, int bitsPerSample, bool isFloat)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    switch (bitsPerSample) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    default:
        // Any other bit depth maps to 32-bit integer or float, though playWav refuses everything
        // but the run format.
        format.setSampleFormat(isFloat ? QAudioFormat::Float : QAudioFormat::Int32);
        break;
    }
    return format;
}

QAudioFormat RunFormat()
{
    return FormatOf(SoundOutput::RunSampleRate, SoundOutput::RunChannels,
                    SoundOutput::RunBitsPerSample, false);
}

bool IsRunFormat(const WavSound& sound)
{
    return sound.sampleRate == SoundOutput::RunSampleRate
        && sound.channels == SoundOutput::RunChannels
        && sound.bitsPerSample == SoundOutput::RunBitsPerSample && !sound.isFloat;
}

} // namespace

PulseSoundOutput::PulseSoundOutput(Clock& clock) : m_clock(clock) {}

Status PulseSoundOutput::beginRun()
{
    // A nested begin opens nothing and returns the outer run's status; a failed open still counts,
    // so each begin needs its endRun.
    if (m_runDepth++ > 0)
        return m_runStatus;
    auto stream = std::make_shared<AudioStream>(m_clock);
    m_runStatus = stream->open(RunFormat());
    if (m_runStatus)
        m_run = std::move(stream);
    return m_runStatus;
}

Status PulseSoundOutput::playWav(const QByteArray& wavImage)
{
    WavSound sound;
    if (const Status parsed = ParseWav(wavImage, sound); !parsed)
        return Status::failure(QStringLiteral("The sound cannot be played: %1.").arg(parsed.reason()));
    if (!IsRunFormat(sound))
        return Status::failure(QStringLiteral(
            "The sound cannot be played: it is not 8000 Hz, two-channel, 16-bit sound."));
    if (m_runDepth == 0) {
        const Status begun = beginRun();
        // A failed begin still gets its endRun, which brings the depth back to zero.
        const Status played = begun ? playInRun(sound.samples, 0) : begun;
        const Status ended = endRun();
        return played ? ended : played;
    }
    return playInRun(sound.samples, 0);
}

Status PulseSoundOutput::playSilence(int ms)
{
    if (ms <= 0)
        return Status::success();
    if (m_runDepth == 0) {
        // Outside a run no stream is open, so the silence is only waited out in full, with events
        // let through.
        WaitWithEvents(m_clock, ms, [] { return false; });
        return Status::success();
    }
    return playInRun({}, ms);
}

Status PulseSoundOutput::playInRun(const QByteArray& samples, qint64 silenceMs)
{
    if (!m_runStatus)
        return m_runStatus;
    // This copy keeps the stream alive if stop resets m_run while play lets events through; the
    // check below then leaves the status stop reset alone.
    const std::shared_ptr<AudioStream> stream = m_run;
    const Status played = samples.isEmpty() ? stream->playSilence(silenceMs) : stream->play(samples);
    // A device that failed mid-run stays failed for the rest of it.
    if (!played && m_run == stream)
        m_runStatus = played;
    return played;
}

Status PulseSoundOutput::endRun()
{
    // An unmatched endRun, or an inner one, does nothing and succeeds.
    if (m_runDepth == 0 || --m_runDepth > 0)
        return Status::success();
    const std::shared_ptr<AudioStream> stream = std::move(m_run);
    m_run.reset();
    const Status status = m_runStatus;
    m_runStatus = Status::success();
    // A stream that never opened was reported by beginRun.
    if (!stream)
        return Status::success();
    // m_ending lets stop, called while finish waits, cut the trailing silence instead of dropping
    // the last sound.
    m_ending = status ? stream : nullptr;
    // A run that already failed is not finished; its status is returned, and the stream closes
    // when its last reference goes.
    const Status ended = status ? stream->finish(TrailingSilenceMs) : status;
    m_ending.reset();
    return ended;
}

void PulseSoundOutput::stop()
{
    // Closed now, the stream would drop the end of the run's sound that the
    // server still holds.
    if (m_ending)
        m_ending->cutSilence();
    if (m_run)
        m_run->close();
    m_run.reset();
    // With the depth at zero, any endRun still to come from the interrupted run does nothing.
    m_runDepth = 0;
    m_runStatus = Status::success();
}
