#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP while one lives: the handler only writes the
// signal's number into a pipe; the event loop, which the long operations let
// through, reads it. The first signal hands the program's ending to
// `whenSafe`, which runs it at once or once what is under way has come to an
// end that leaves the controller locked (a command on the air complete, a
// transfer stopped as its cancel stops it); a second signal, or none given,
// ends at once. The ending calls `release`, then the
// program ends as the signal would have ended it: nothing else of the program
// runs after the release. A signal ignored when the program started (nohup)
// stays ignored.
class EndSignals final : public QObject {
public:
    using Ending = std::function<void()>;

    explicit EndSignals(std::function<void()> release, std::function<void(Ending)> whenSafe = {});
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    static constexpr std::array Handled{SIGTERM, SIGINT, SIGHUP};

    void onSignal();
    void end(int signal);

    std::function<void()> m_release;
    std::function<void(Ending)> m_whenSafe;
    bool m_ending = false;
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    // What each handled signal did before, restored when this one goes.
    std::array<struct sigaction, Handled.size()> m_previous{};
    std::array<bool, Handled.size()> m_installed{};
};
