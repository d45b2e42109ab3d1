#include "link/KeyingWatch.h"

#include "platform/Dialogs.h"

#include <algorithm>
#include <utility>

void KeyingWatch::begin()
{
    if (m_runs++ == 0)
        m_dialogs.holdMessages();
}

void KeyingWatch::end()
{
    if (m_runs == 0 || --m_runs > 0)
        return;
    if (m_ending)
        std::exchange(m_ending, nullptr)();
    m_dialogs.showHeldMessages();
    // A request taken may key a run again, whose release takes the ones come meanwhile.
    while (!m_requests.empty() && !on()) {
        Request next = std::move(m_requests.front());
        m_requests.erase(m_requests.begin());
        if (next.owner)
            next.take();
    }
}

void KeyingWatch::whenReleased(QObject* owner, std::function<void()> request)
{
    if (!on()) {
        request();
        return;
    }
    const auto waiting = std::ranges::find_if(m_requests, [owner](const Request& r) { return r.owner == owner; });
    if (waiting != m_requests.end())
        waiting->take = std::move(request);
    else
        m_requests.push_back({owner, std::move(request)});
}

void KeyingWatch::endWhenReleased(std::function<void()> ending)
{
    if (on())
        m_ending = std::move(ending);
    else
        ending();
}
