#pragma once

#include <functional>

// Whether a transfer the controller drives is on, and the program's ending
// that waits for it. Cut off by the ending, a transfer would skip what its own
// cancel sends (the option board's lock line): told to end, the transfer
// stops as its cancel stops it, and the ending runs once it has.
class TransferWatch {
public:
    // One transfer, on while it lives; its end runs the ending that waits.
    class [[nodiscard]] Running {
    public:
        explicit Running(TransferWatch& watch);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        TransferWatch& m_watch;
    };

    // The transfer on is to stop as its cancel does.
    bool stopAsked() const { return static_cast<bool>(m_ending); }
    // At once when no transfer is on; otherwise once it has stopped.
    void endWhenStopped(std::function<void()> ending);

private:
    int m_running = 0;
    std::function<void()> m_ending;
};
