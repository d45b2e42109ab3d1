#include "DtmfDecoder.h"
#include "ProgramRun.h"
#include "PulseServer.h"
#include "TempDir.h"
#include "WavFile.h"
#include "platform/PulseSoundOutput.h"
#include "platform/SystemClock.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

ProgramRun RunProbe(const QProcessEnvironment& env, int dtmfDelayMs, const QString& keys, int holdUpMs = 0)
{
    QStringList args{QString::number(dtmfDelayMs), keys};
    if (holdUpMs > 0)
        args << QString::number(holdUpMs);
    return RunProgram(QStringLiteral(SOUND_PROBE), args, env);
}

// What a probe reading commands from standard input printed, up to and with
// `last`, one line after the other with "|" between them; all it printed
// when `last` did not come within a minute.
std::string LinesUntil(QProcess& probe, const QString& last)
{
    QStringList lines;
    for (int waitedS = 0; waitedS < 60; ++waitedS) {
        while (probe.canReadLine()) {
            lines << QString::fromLocal8Bit(probe.readLine()).trimmed();
            if (lines.last() == last)
                return lines.join(u'|').toStdString();
        }
        if (!probe.waitForReadyRead(1000) && probe.state() != QProcess::Running)
            break;
    }
    return lines.join(u'|').toStdString();
}

} // namespace

// Unlock code, a command with a repeated key, lock code, each with its
// terminator, played as one keyed run with no DTMF delay. Also with the
// program held up mid-run for as long as a tone with its gap, as by a slow
// event handler: the server holds enough ahead to play on without a gap, which
// would split a tone into two keys.
TEST(RealSound, FramedRunComesOutOfTheServerWholeAndInOrder)
{
    for (const int holdUpMs : {0, 100}) {
        SCOPED_TRACE(testing::Message() << "program held up " << holdUpMs << " ms");
        PulseServer server;
        QString why;
        if (!server.start(&why))
            GTEST_SKIP() << "No PulseAudio server can run here, so the real sound path is not tested: "
                         << why.toStdString();
        ASSERT_TRUE(server.startRecording(&why)) << why.toStdString();

        const ProgramRun probe = RunProbe(server.clientEnvironment(), 0, QStringLiteral("*5509"), holdUpMs);
        const QByteArray recorded = server.stopRecording();
        ASSERT_TRUE(probe.finished) << probe.errors.toStdString();
        ASSERT_EQ(probe.exitCode, 0) << probe.output.toStdString() << probe.errors.toStdString();

        const QString keys = QStringLiteral("12D*5509D0D");
        EXPECT_EQ(DecodeDtmf(recorded).join(QString()), keys);
        const QList<DtmfTone> tones = FindDtmfTones(recorded);
        ASSERT_EQ(tones.size(), keys.size());
        for (qsizetype i = 0; i < tones.size(); ++i) {
            EXPECT_EQ(tones[i].key, keys[i].toLatin1()) << i;
            EXPECT_NEAR(tones[i].lengthMs, 60, 5) << i;
            if (i > 0) {
                EXPECT_NEAR(tones[i].startMs - tones[i - 1].startMs, 60 + 40, 5) << i;
            }
        }
    }
}

TEST(RealSound, WithoutASoundServerTheRunFailsAtOnceWithItsReason)
{
    TempDir dir;
    const ProgramRun probe = RunProbe(PulseServer::deadEnvironment(dir.root()), 0, QStringLiteral("123"));
    ASSERT_TRUE(probe.finished) << "the sound output hung without a server";
    EXPECT_EQ(probe.exitCode, 1);
    // Reported once, by the beginning of the run.
    EXPECT_EQ(probe.output.trimmed().count(u'\n'), 0) << probe.output.toStdString();
    EXPECT_TRUE(probe.output.startsWith(QStringLiteral("begin: No audio output device")))
        << probe.output.toStdString();
}

// A sound server killed during an upload and started again later, all in one
// run of the program: the upload it broke fails with the reason, one while
// there is no server fails at once, and once the server is back the next
// upload reaches it afresh and is heard.
TEST(RealSound, AfterTheSoundServerIsBackTheNextUploadIsHeard)
{
    PulseServer server;
    QString why;
    if (!server.start(&why))
        GTEST_SKIP() << "No PulseAudio server can run here, so the real sound path is not tested: "
                     << why.toStdString();
    QProcess probe;
    probe.setProcessEnvironment(server.clientEnvironment());
    probe.start(QStringLiteral(SOUND_PROBE), {QStringLiteral("0"), QStringLiteral("-")});
    ASSERT_TRUE(probe.waitForStarted(5000)) << probe.errorString().toStdString();
    const auto upload = [&](const QString& keys) { probe.write(keys.toLatin1() + '\n'); };
    const QString begun = QStringLiteral("begun"), done = QStringLiteral("done");

    upload(QStringLiteral("123"));
    EXPECT_EQ(LinesUntil(probe, done), "begun|done");

    upload(QStringLiteral("*5509").repeated(4)); // tones for a good two seconds
    ASSERT_EQ(LinesUntil(probe, begun), "begun");
    server.stop();
    const std::string broken = LinesUntil(probe, done);
    ASSERT_TRUE(broken.ends_with("|done")) << "the upload hung on the server gone: " << broken;
    EXPECT_NE(broken.find("cannot play sound: the sound server is not available."), std::string::npos) << broken;

    upload(QStringLiteral("123"));
    EXPECT_EQ(LinesUntil(probe, done), "begin: No audio output device is available (no sound server or "
                                       "sound card), so no sound can be played.|done");

    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    ASSERT_TRUE(server.startRecording(&why)) << why.toStdString();
    upload(QStringLiteral("*5509"));
    const std::string heard = LinesUntil(probe, done);
    const QByteArray recorded = server.stopRecording();
    EXPECT_EQ(heard, "begun|done");
    EXPECT_EQ(DecodeDtmf(recorded).join(QString()).toStdString(), "12D*5509D0D");

    probe.closeWriteChannel();
    EXPECT_TRUE(probe.waitForFinished(10000));
    EXPECT_EQ(probe.exitCode(), 0);
}

// Serial mode plays the chosen file through the same sound output: what the
// server's sink heard lasts as long as the file.
TEST(RealSound, ARecordedFileComesOutOfTheServerAsLongAsItIs)
{
    PulseServer server;
    QString why;
    if (!server.start(&why))
        GTEST_SKIP() << "No PulseAudio server can run here, so the real sound path is not tested: "
                     << why.toStdString();
    TempDir dir;
    constexpr int FileMs = 600;
    const QString file = dir.write(QStringLiteral("voice.wav"), SineWav(44100, 1, FileMs, 1000));
    ASSERT_TRUE(server.startRecording(&why)) << why.toStdString();
    const ProgramRun probe = RunProgram(QStringLiteral(RECORD_PROBE), {file}, server.clientEnvironment());
    const QByteArray recorded = server.stopRecording();
    ASSERT_TRUE(probe.finished) << probe.errors.toStdString();
    ASSERT_EQ(probe.exitCode, 0) << probe.output.toStdString() << probe.errors.toStdString();
    EXPECT_EQ(probe.output.trimmed(), QStringLiteral("message: Tarvex Programmer: Wav File Upload Complete."));

    // From the first to the last sample above a tenth of the tone's level.
    const Pcm16 heard = ReadPcm16(recorded);
    qsizetype first = -1, last = -1;
    for (qsizetype f = 0; f < heard.frames(); ++f)
        if (std::abs(heard.at(f, 0)) > 1600) {
            if (first < 0)
                first = f;
            last = f;
        }
    ASSERT_GE(first, 0) << "nothing was heard";
    const double heardMs = (last - first + 1) * 1000.0 / heard.sampleRate;
    EXPECT_NEAR(heardMs, FileMs, 10) << "the start of a stream that begins with sound is lost";
    std::printf("recorded file: %d ms, heard %.1f ms\n", FileMs, heardMs);
}
