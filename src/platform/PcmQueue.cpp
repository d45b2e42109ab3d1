/*
 * Bytes are read from an offset into one buffer, which is cleared once fully taken; the two totals
 * only ever grow.
 */
#include "platform/PcmQueue.h"

void PcmQueue::append(const QByteArray& samples)
{
    m_pending.append(samples);
    m_appended += samples.size();
}

QByteArray PcmQueue::take(qint64 maxSize)
{
    const qint64 count = qMin(maxSize, available());
    // A maxSize of zero or less, or an empty queue, takes nothing.
    if (count <= 0)
        return {};
    const QByteArray taken = m_pending.mid(m_readAt, count);
    m_readAt += count;
    m_taken += count;
    if (m_readAt == m_pending.size()) {
        m_pending.clear();
        m_readAt = 0;
    }
    return taken;
}
