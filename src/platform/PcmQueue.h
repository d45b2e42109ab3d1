#pragma once

#include <QByteArray>

// Samples appended in order and handed to the sound server as it takes them.
// An empty queue is a pause, never the end, so the stream stays open between
// the sounds of a run.
class PcmQueue {
public:
    void append(const QByteArray& samples);
    // Takes out at most maxSize bytes, the oldest first.
    QByteArray take(qint64 maxSize);

    qint64 available() const { return m_pending.size() - m_readAt; }
    // Bytes appended and bytes taken, since the queue was made.
    qint64 appended() const { return m_appended; }
    qint64 taken() const { return m_taken; }

private:
    QByteArray m_pending;
    qsizetype m_readAt = 0;
    qint64 m_appended = 0;
    qint64 m_taken = 0;
};
