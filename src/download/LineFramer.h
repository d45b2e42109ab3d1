#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <deque>
#include <optional>

// The option board's side of its transfer, in whatever reads the port
// delivers it. The board sends one line and waits for its "o", so all that
// comes before that "o" belongs to the line it acknowledges. A line end, where
// the board sends one, ends a line; a line without one is whole once the board
// has been quiet for `WholeAfterMs` since its last byte and since the last
// "o", on every board and for every line: longer than a board pauses inside a
// line (up to 3 s), short of the time-out. Each "o" goes `AckDelayMs` after
// its line's last byte, and never sooner than that after the one before. The
// controller's echo of the start command before the first line is no line;
// control characters, which no setting can hold, are dropped as they come and
// count as nothing the board sent.
class LineFramer {
public:
    static constexpr int AckDelayMs = 1000;
    static constexpr int WholeAfterMs = 4000;
    static constexpr int TimeOutMs = 5000;
    // Bytes that make no line hold the time-out off no longer than this after
    // the line stored last (or the start).
    static constexpr int NoLineLimitMs = 15000;
    static constexpr char Echo[] = "+SendAPEram";

    struct Step {
        enum class Kind {
            Line,        // a whole line, to be stored
            Acknowledge, // the "o" of the line stored last is due
            End,         // the board's end marker, "RICom...": no "o"
        };
        Kind kind;
        QByteArray text; // of a line or the end marker
    };

    // The start command went at `startedAtMs`.
    explicit LineFramer(std::int64_t startedAtMs);

    // One read of the port, and when it came.
    void take(QByteArrayView bytes, std::int64_t atMs);
    // What is due at `nowMs`; next() until nothing is.
    std::optional<Step> next(std::int64_t nowMs);
    // When the board has fallen silent: `TimeOutMs` after its last byte that
    // can belong to a line (the echo too), and as long after the "o" it waits
    // for, less that o's own delay, as a line sent ahead waits for it; yet no
    // later than `NoLineLimitMs` after the line stored last.
    std::int64_t timeOutAt() const;

private:
    struct Whole {
        QByteArray text;
        std::int64_t endedAt; // when its line end came
    };

    void append(char c);
    std::optional<Step> line(QByteArray text, std::int64_t ackAt, std::int64_t nowMs);

    std::deque<Whole> m_whole; // lines ended by their line end, not yet given
    QByteArray m_open;         // the line still coming
    std::int64_t m_lastByteAt;  // of the board's bytes that can belong to a line
    std::int64_t m_lastLineAt;  // when the line stored last was given
    std::int64_t m_lastAckAt = -AckDelayMs; // none yet
    std::optional<std::int64_t> m_ackDueAt; // of the line given last
    bool m_echoMayCome = true; // nothing but a beginning of the echo came yet
};
