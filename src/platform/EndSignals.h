#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP while one lives: the handler only writes the
// signal's number into a pipe; the event loop, which the long operations let
// through, reads it, calls `release`, and the program then ends as the signal
// would have ended it. Nothing else of the program runs after the release.
class EndSignals final : public QObject {
public:
    explicit EndSignals(std::function<void()> release);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void onSignal();

    std::function<void()> m_release;
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
