#include "FakeClock.h"
#include "FakeSerialPort.h"
#include "ProgressProbe.h"
#include "TempDir.h"
#include "download/MemoryDownload.h"
#include "link/TransferWatch.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>

// The two transfers over an in-process port on the program's clock, so the
// board's pauses and the time-out fall exactly where a case puts them.

namespace {

struct Piece {
    int pauseMs; // after the piece before it (the first: after the "o", or the echo)
    QByteArray bytes;
};
using Line = std::vector<Piece>;

// The option board behind the port. After "1SendAPEram" it sends the echo and
// its first line; each further line once an "o" came after the last piece of
// the one before (an "o" that comes while it still sends a line is lost on
// it); after its lines the end marker or, when it has none, `noise` every
// 0.7 s for ever.
class TimedBoard {
public:
    static constexpr int NoiseEveryMs = 700;

    TimedBoard(FakeSerialPort& port, FakeClock& clock, std::vector<Line> lines, QByteArray endMarker,
               QByteArray noise)
        : m_port(port), m_clock(clock), m_lines(std::move(lines)), m_endMarker(std::move(endMarker)),
          m_noise(std::move(noise))
    {
        m_port.setResponder([this](const QByteArray& written) { heard(written); });
        m_clock.onSleep([this](int) { deliver(); });
    }
    ~TimedBoard()
    {
        m_port.setResponder({});
        m_clock.onSleep({});
    }
    TimedBoard(const TimedBoard&) = delete;
    TimedBoard& operator=(const TimedBoard&) = delete;

    std::int64_t startedAt() const { return m_startedAt; }

private:
    void heard(const QByteArray& written)
    {
        if (written == "1SendAPEram\r") {
            m_startedAt = m_clock.elapsedMs();
            send({{0, "+SendAPEram\r\n"}});
            sendNext();
        } else if (written == "o\r" && m_due.empty()) {
            sendNext();
        }
    }
    void sendNext()
    {
        if (m_next < m_lines.size())
            send(m_lines[m_next++]);
        else if (!m_endMarker.isEmpty())
            send({{0, std::exchange(m_endMarker, {})}});
        else if (!m_noise.isEmpty())
            m_noiseAt = m_clock.elapsedMs() + NoiseEveryMs;
    }
    void send(const Line& line)
    {
        std::int64_t at = m_due.empty() ? m_clock.elapsedMs() : m_due.back().first;
        for (const Piece& piece : line)
            m_due.emplace_back(at += piece.pauseMs, piece.bytes);
        deliver();
    }
    void deliver()
    {
        const std::int64_t now = m_clock.elapsedMs();
        for (; !m_due.empty() && m_due.front().first <= now; m_due.pop_front())
            m_port.queueReply(m_due.front().second);
        for (; m_noiseAt && *m_noiseAt <= now; *m_noiseAt += NoiseEveryMs)
            m_port.queueReply(m_noise);
    }

    FakeSerialPort& m_port;
    FakeClock& m_clock;
    std::vector<Line> m_lines;
    QByteArray m_endMarker;
    QByteArray m_noise;
    std::size_t m_next = 0;
    std::deque<std::pair<std::int64_t, QByteArray>> m_due;
    std::optional<std::int64_t> m_noiseAt;
    std::int64_t m_startedAt = -1;
};

// An open in-process port on a fake clock, and the transfers over it.
struct Rig {
    Rig() { EXPECT_TRUE(port.open()); }

    FakeClock clock;
    FakeSerialPort port{&clock};
    ProgressProbe progress;
    TempDir dir;
    TransferWatch transfers;
    MemoryDownload download{port, clock, progress, transfers};
};

} // namespace

// The board's line ends at their edges, pauses inside its lines, a slow
// start, a board that stops and leaves noise, and one far ahead: what came is
// stored with one "o" a line, and the time-out comes only once the board can
// have nothing more to send.
TEST(OptionBoardTransfer, EveryLineThatCameIsStoredAndAcknowledgedOnce)
{
    const QByteArray nul(1, '\0');
    struct Case {
        const char* what;
        std::vector<Line> lines;
        QByteArray endMarker; // none: the board stops, sending `noise`
        QByteArray file;
        int acks;
        // Since the start command; none: the end marker ends it.
        std::optional<std::int64_t> timedOutAt = {};
        QByteArray noise = {};
    };
    const Case cases[] = {
        {"a CR LF board's last line without a line end",
         {{{0, "RA007555\r\n"}}, {{0, "RT012911\r\n"}}, {{0, "RS1234\r\n"}}, {{0, "RR4"}}}, "RIComplete\r\n",
         "RA007555\r\nRT012911\r\nRS1234\r\nRR4\r\nComplete\r\n", 4},
        {"a stray CR from a board without line ends",
         {{{0, "RA00\r"}, {1500, "8666"}}, {{0, "RT012911"}}, {{0, "RS1234"}}, {{0, "RR4"}}}, "RIComplete",
         "RA00\r\n8666\r\nRT012911\r\nRS1234\r\nRR4\r\nComplete\r\n", 5},
        {"pauses of 1.5 s and 3 s inside lines of a CR LF board",
         {{{0, "RA0"}, {1500, "07555\r\n"}}, {{0, "RT012"}, {3000, "911"}, {3000, "\r\n"}}, {{3000, "RS1234\r\n"}}},
         "RIComplete\r\n", "RA007555\r\nRT012911\r\nRS1234\r\nComplete\r\n", 3},
        {"a first line 4.5 s after the start, CR LF", {{{4500, "RA007555\r\n"}}}, "RIComplete\r\n",
         "RA007555\r\nComplete\r\n", 1},
        {"a first line 4.5 s after the start, no line ends", {{{4500, "RA007555"}}}, "RIComplete",
         "RA007555\r\nComplete\r\n", 1},
        {"a NUL every 0.7 s after one line", {{{0, "RA007555\r\n"}}}, {}, "RA007555\r\n", 1, 5000, nul},
        {"line ends alone every 0.7 s after one line", {{{0, "RA007555\r\n"}}}, {}, "RA007555\r\n", 1, 15000,
         "\r\n"},
        {"eight lines sent ahead at once",
         {{{0, "RA001111\r\nRA002222\r\nRA003333\r\nRA004444\r\nRT001911\r\nRT002411\r\nRS1234\r\nRR4\r\n"}}},
         "RIComplete\r\n",
         "RA001111\r\nRA002222\r\nRA003333\r\nRA004444\r\nRT001911\r\nRT002411\r\nRS1234\r\nRR4\r\nComplete\r\n", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        const TimedBoard board(rig.port, rig.clock, c.lines, c.endMarker, c.noise);
        const QString file = rig.dir.path("Tempfile.dat");
        const TransferEnd end = rig.download.receiveOptionBoard(file, "9D\r");

        EXPECT_EQ(end.way, c.timedOutAt ? TransferEnd::Way::TimedOut : TransferEnd::Way::Complete);
        EXPECT_TRUE(end.written);
        EXPECT_EQ(TempDir::read(file), c.file);
        EXPECT_EQ(rig.port.written().count("o\r"), c.acks);
        if (c.timedOutAt) {
            // Polled every 10 ms.
            EXPECT_GE(rig.clock.elapsedMs() - board.startedAt(), *c.timedOutAt);
            EXPECT_LE(rig.clock.elapsedMs() - board.startedAt(), *c.timedOutAt + 20);
        }
    }
}

// The bar counts each line as it is stored, against the most lines a board
// sends (every autodial slot and toll entry, its answer code and its rings):
// it moves with every line, as the image's does with every record, and a
// full board fills it with its last line.
TEST(OptionBoardTransfer, TheBarCountsEachLineAsItComes)
{
    std::vector<Line> lines;
    for (const auto& [tag, count] : {std::pair{"RA", 200}, std::pair{"RT", 100}})
        for (int n = 1; n <= count; ++n)
            lines.push_back({{0, tag + QByteArray::number(n).rightJustified(3, '0') + "555\r\n"}});
    lines.push_back({{0, "RS1234\r\n"}});
    lines.push_back({{0, "RR4\r\n"}});
    Rig rig;
    const TimedBoard board(rig.port, rig.clock, lines, "RIComplete\r\n", {});
    // Whenever events go through, the bar shows every line acknowledged so far.
    int behind = 0;
    rig.clock.onEvents([&] {
        const int shown = rig.progress.values.isEmpty() ? 0 : rig.progress.values.back();
        behind += shown < rig.port.written().count("o\r");
    });
    const TransferEnd end = rig.download.receiveOptionBoard(rig.dir.path("Tempfile.dat"), "9D\r");

    ASSERT_EQ(end.way, TransferEnd::Way::Complete);
    QList<int> counted;
    for (int n = 1; n <= int(lines.size()); ++n)
        counted << n;
    EXPECT_EQ(rig.progress.values, counted);
    EXPECT_EQ(rig.progress.maxima, QList<int>{int(lines.size())});
    EXPECT_EQ(behind, 0);
}

// The Escape of the progress window during the wait for a quiet line before
// a start command, at its first pass or half-way through a noisy second:
// nothing is written to the port and no file is made. The wait lets events
// through at every pass, Escape among them.
TEST(StartCommand, EscapeDuringTheQuietWaitSendsNothing)
{
    struct Case {
        const char* what;
        bool board;
        bool noisy;
        int escapeAtMs; // -1: none
    };
    const Case cases[] = {
        {"the image, a quiet line, Escape at once", false, false, 0},
        {"the image, a noisy line, Escape after 0.5 s", false, true, 500},
        {"the board, a quiet line, Escape at once", true, false, 0},
        {"the board, a noisy line, Escape after 0.5 s", true, true, 500},
        {"the image, a noisy line, no Escape", false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        if (c.noisy)
            rig.clock.onSleep([&](int) {
                if (rig.port.written().isEmpty())
                    rig.port.queueReply("12,0");
            });
        int passesBeforeStart = -1;
        rig.port.setResponder([&](const QByteArray&) {
            if (passesBeforeStart < 0)
                passesBeforeStart = rig.clock.eventPasses();
        });
        rig.clock.onEvents([&] {
            if (c.escapeAtMs >= 0 && rig.clock.elapsedMs() >= c.escapeAtMs)
                rig.progress.escaped = true;
        });
        const QString file = rig.dir.path("transfer");
        const TransferEnd end =
            c.board ? rig.download.receiveOptionBoard(file, "9D\r") : rig.download.receiveImage(file);

        if (c.escapeAtMs >= 0) {
            EXPECT_EQ(end.way, TransferEnd::Way::Canceled);
            EXPECT_EQ(rig.port.written(), "");
            EXPECT_FALSE(end.written);
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_GE(rig.clock.elapsedMs(), c.escapeAtMs);
            EXPECT_LT(rig.clock.elapsedMs(), c.escapeAtMs + MemoryDownload::QuietMs);
        } else {
            // The controller never answers; the noise kept the wait going to its end.
            EXPECT_EQ(end.way, TransferEnd::Way::TimedOut);
            EXPECT_EQ(rig.port.written(), "1SendEram\r");
            EXPECT_GE(passesBeforeStart, MemoryDownload::DiscardLimitMs / 10);
        }
        EXPECT_FALSE(rig.progress.shown);
    }
}
