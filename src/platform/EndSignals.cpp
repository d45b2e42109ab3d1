/*
 * The constructor opens a non-blocking pipe, points the file-wide WriteEnd at its write end and
 * installs OnSignal for each handled signal that was not already ignored. The notifier wakes
 * onSignal on the event loop, which reads one byte and either ends at once or defers the ending
 * through whenSafe. end runs release, restores the default action and raises the signal again, and
 * the destructor puts back whatever each signal did before.
 */
#include "platform/EndSignals.h"

#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int WriteEnd = -1;

void OnSignal(int signal)
{
    // The handler saves and restores errno because write may change it under the code the signal
    // interrupted.
    const int saved = errno;
    // One byte carries the number, and SIGTERM, SIGINT and SIGHUP all fit in an unsigned char.
    const auto number = static_cast<unsigned char>(signal);
    (void)!::write(WriteEnd, &number, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> release, std::function<void(Ending)> whenSafe)
    : m_release(std::move(release)), m_whenSafe(std::move(whenSafe))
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
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        ::sigaction(Handled[i], nullptr, &m_previous[i]);
        // Whoever started the program asked that this signal not end it.
        if (m_previous[i].sa_handler == SIG_IGN)
            continue;
        m_installed[i] = ::sigaction(Handled[i], &action, nullptr) == 0;
    }
}

EndSignals::~EndSignals()
{
    for (std::size_t i = 0; i < Handled.size(); ++i)
        if (m_installed[i])
            ::sigaction(Handled[i], &m_previous[i], nullptr);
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
    if (m_ending || !m_whenSafe) {
        end(number);
        return;
    }
    m_ending = true;
    // The QPointer makes a deferred ending do nothing if this object is gone by the time it runs.
    m_whenSafe([self = QPointer(this), number] {
        if (self)
            self->end(number);
    });
}

void EndSignals::end(int signal)
{
    m_release();
    // With the default action back, raise ends the process just as the signal would have.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
