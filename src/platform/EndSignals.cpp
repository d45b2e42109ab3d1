#include "platform/EndSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array Handled{SIGTERM, SIGINT, SIGHUP};
int WriteEnd = -1;

void OnSignal(int signal)
{
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    (void)!::write(WriteEnd, &number, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> release) : m_release(std::move(release))
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    WriteEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::onSignal);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Handled)
        ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals()
{
    for (const int signal : Handled)
        std::signal(signal, SIG_DFL);
    WriteEnd = -1;
    for (const int fd : m_pipe)
        if (fd >= 0)
            ::close(fd);
}

void EndSignals::onSignal()
{
    unsigned char number = 0;
    if (::read(m_pipe[0], &number, 1) != 1)
        return;
    m_release();
    std::signal(number, SIG_DFL);
    std::raise(number);
}
