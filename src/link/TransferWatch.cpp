/*
 * Counts running transfers; the last Running to end calls the waiting ending.
 */
#include "link/TransferWatch.h"

#include <utility>

TransferWatch::Running::Running(TransferWatch& watch) : m_watch(watch) { ++m_watch.m_running; }

TransferWatch::Running::~Running()
{
    if (--m_watch.m_running == 0 && m_watch.m_ending)
        std::exchange(m_watch.m_ending, nullptr)();
}

void TransferWatch::endWhenStopped(std::function<void()> ending)
{
    if (m_running > 0)
        m_ending = std::move(ending);
    else
        ending();
}
