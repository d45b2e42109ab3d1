#pragma once

#include "download/LineFramer.h"
#include "platform/Status.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class Clock;
class DownloadProgress;
class SerialPort;
class TransferWatch;

// How a transfer ended.
struct TransferEnd {
    enum class Way {
        Complete,   // the end marker after every record (the option board: after its lines)
        Incomplete, // the end marker came short of a whole image
        TimedOut,   // the controller or the board fell silent
        Canceled,   // the user's Escape
        Failed,     // a file, a port or a record that went wrong: `failure` says which
    };
    Way way = Way::Failed;
    int count = 0; // records or lines stored
    Status failure = Status::success(); // Canceled: why the lock line did not go
    bool written = false; // the file holds what this transfer stored
};

// The two transfers the controller drives over an open serial port: its
// memory image into the memory file, and the option board's memory into the
// option board file. Each shows the progress window for its length, lets
// events through at every poll and stops at the user's Escape; the program
// told to end by a signal stops it the same way, on `transfers`, and ends
// once it has.
class MemoryDownload {
public:
    // Since the start command or the last record acknowledged, as for the board.
    static constexpr int TimeOutMs = LineFramer::TimeOutMs;
    static constexpr int QuietMs = 100;
    static constexpr int DiscardLimitMs = 1000;

    MemoryDownload(SerialPort& port, Clock& clock, DownloadProgress& progress, TransferWatch& transfers);

    // Each start command goes out once the port, emptied, stayed quiet for
    // `QuietMs` (at most `DiscardLimitMs` in all), so nothing sent before the
    // program asked, bytes still on their way included, enters the transfer.
    // An Escape during that wait ends the transfer with nothing sent.
    //
    // "1SendEram", then each record acknowledged once with "OK" as soon as
    // its first value digit came, and checked as the record of the next
    // address (as far as it came, and whole); the file is written only once
    // all 4096 arrived whole, so any other end leaves it as it was.
    TransferEnd receiveImage(const QString& path);
    // "1SendAPEram", then each line stored and acknowledged with "o" a second
    // after it came, and its time-out, as LineFramer has them; "RICom" ends it
    // and "Complete" is added. The bar counts the lines stored against the
    // most a board sends. The lines that came are written however it
    // ends once the start command went; a cancel after it sends `lockLine`,
    // its failure in the end's `failure`.
    TransferEnd receiveOptionBoard(const QString& path, const QByteArray& lockLine);

private:
    std::int64_t now() const;
    // The user's Escape, or the program's ending.
    bool canceled() const;
    // Before a cancel is taken; events pass, so a second signal ends the
    // program at once.
    void pauseBeforeCancel();
    // Nothing once the start command went; else how the transfer ended first.
    std::optional<TransferEnd> start(const QByteArray& command);
    // What came since the last read.
    QByteArray read();
    void waitForData();

    SerialPort& m_port;
    Clock& m_clock;
    DownloadProgress& m_progress;
    TransferWatch& m_transfers;
    bool m_readSomething = false;
};
