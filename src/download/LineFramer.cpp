#include "download/LineFramer.h"

#include "store/TextHelpers.h"

#include <algorithm>
#include <utility>

namespace {

bool endsTransfer(const QByteArray& text) { return text.startsWith("RICom"); }

} // namespace

LineFramer::LineFramer(std::int64_t startedAtMs) : m_lastByteAt(startedAtMs), m_lastLineAt(startedAtMs) {}

void LineFramer::take(QByteArrayView bytes, std::int64_t atMs)
{
    for (const char c : bytes) {
        if (IsLineEnd(c)) {
            m_lastByteAt = atMs;
            if (!m_open.isEmpty()) {
                m_whole.push_back({std::exchange(m_open, {}), atMs});
                m_echoMayCome = false;
            }
        } else if (!IsControlCode(static_cast<unsigned char>(c))) {
            m_lastByteAt = atMs;
            append(c);
        }
    }
}

void LineFramer::append(char c)
{
    m_open += c;
    if (!m_echoMayCome)
        return;
    const QByteArrayView echo(Echo);
    if (m_open == echo) {
        // What follows it, in the same read or the next, is the first line.
        m_open.clear();
        m_echoMayCome = false;
    } else if (!echo.startsWith(m_open)) {
        m_echoMayCome = false;
    }
}

std::optional<LineFramer::Step> LineFramer::line(QByteArray text, std::int64_t ackAt, std::int64_t nowMs)
{
    m_lastLineAt = nowMs;
    m_ackDueAt = std::max(ackAt, m_lastAckAt + AckDelayMs);
    return Step{Step::Kind::Line, std::move(text)};
}

std::optional<LineFramer::Step> LineFramer::next(std::int64_t nowMs)
{
    if (m_ackDueAt) {
        if (nowMs < *m_ackDueAt)
            return std::nullopt;
        m_ackDueAt.reset();
        m_lastAckAt = nowMs;
        return Step{Step::Kind::Acknowledge, {}};
    }
    if (!m_whole.empty()) {
        Whole whole = std::move(m_whole.front());
        m_whole.pop_front();
        if (endsTransfer(whole.text))
            return Step{Step::Kind::End, std::move(whole.text)};
        return line(std::move(whole.text), whole.endedAt + AckDelayMs, nowMs);
    }
    // The end marker needs no line end: nothing of the board follows it.
    if (endsTransfer(m_open))
        return Step{Step::Kind::End, std::exchange(m_open, {})};
    // A beginning of the echo waits for the rest of it.
    const bool echoComing = m_echoMayCome && !m_open.isEmpty();
    if (m_open.isEmpty() || echoComing || nowMs < std::max(m_lastByteAt, m_lastAckAt) + WholeAfterMs)
        return std::nullopt;
    return line(std::exchange(m_open, {}), nowMs, nowMs);
}

std::int64_t LineFramer::timeOutAt() const
{
    // A line the board sent ahead counts as come when the "o" before its own went.
    const std::int64_t heard = std::max(m_lastByteAt, m_lastAckAt - AckDelayMs);
    return std::min(heard + TimeOutMs, m_lastLineAt + NoLineLimitMs);
}
