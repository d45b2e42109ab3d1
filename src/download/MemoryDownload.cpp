#include "download/MemoryDownload.h"

#include "download/DownloadProgress.h"
#include "download/LineFramer.h"
#include "download/MemoryFile.h"
#include "download/MemoryImage.h"
#include "download/RecordFramer.h"
#include "link/CommandAlphabet.h"
#include "link/TransferWatch.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/WholeWrite.h"
#include "store/SettingsTables.h"

#include <QSaveFile>
#include <QScopeGuard>

namespace {

constexpr int PollMs = 10;
// The most lines an option board sends: every autodial slot and toll entry,
// its answer code and its rings.
constexpr int OptionBoardMostLines = Count::AutoDialSlots + Count::TollEntries + 2;
// The pause before a transfer's end is taken, as the controller expects.
constexpr int SettleMs = 100;

TransferEnd ended(TransferEnd::Way way, int count) { return {way, count, Status::success()}; }
TransferEnd failed(const Status& why, int count = 0) { return {TransferEnd::Way::Failed, count, why}; }

QByteArray Line(const char* fixed) { return QByteArray(fixed) + '\r'; }

Status fileFailure(const QSaveFile& file, const char* doing, const QString& reason)
{
    return Status::failure(
        QStringLiteral("The file %1 cannot be %2: %3.").arg(file.fileName(), QString::fromLatin1(doing), reason));
}

// Opened as the transfer starts, so a file that cannot be made stops it
// before anything is asked of the controller; unbuffered, for CommitWhole.
Status openFile(QSaveFile& file)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileFailure(file, "created", file.errorString());
    return Status::success();
}

// All of the file, or nothing at its place.
Status commitFile(QSaveFile& file, const QByteArray& text)
{
    if (const Status written = CommitWhole(file, text); !written)
        return fileFailure(file, "written", written.reason());
    return Status::success();
}

} // namespace

MemoryDownload::MemoryDownload(SerialPort& port, Clock& clock, DownloadProgress& progress,
                               TransferWatch& transfers)
    : m_port(port), m_clock(clock), m_progress(progress), m_transfers(transfers)
{
}

std::int64_t MemoryDownload::now() const { return m_clock.elapsedMs(); }

bool MemoryDownload::canceled() const { return m_progress.canceled() || m_transfers.stopAsked(); }

void MemoryDownload::pauseBeforeCancel()
{
    for (const std::int64_t until = now() + SettleMs; now() < until;) {
        m_clock.sleep(PollMs);
        m_clock.processEvents();
    }
}

// An adapter delivers bytes a few milliseconds after the port was emptied;
// they are read away too, on the clock, until the port stays quiet.
std::optional<TransferEnd> MemoryDownload::start(const QByteArray& command)
{
    m_port.discardInput();
    const std::int64_t began = now();
    for (std::int64_t quietSince = began; now() - quietSince < QuietMs && now() - began < DiscardLimitMs;) {
        m_clock.sleep(PollMs);
        m_clock.processEvents();
        if (canceled())
            return ended(TransferEnd::Way::Canceled, 0);
        if (!m_port.readAvailable().isEmpty())
            quietSince = now();
    }
    if (const Status sent = m_port.write(command); !sent)
        return failed(sent);
    return std::nullopt;
}

QByteArray MemoryDownload::read()
{
    QByteArray chunk = m_port.readAvailable();
    m_readSomething = !chunk.isEmpty();
    return chunk;
}

void MemoryDownload::waitForData()
{
    if (!m_readSomething)
        m_port.waitForData(PollMs);
}

TransferEnd MemoryDownload::receiveImage(const QString& path)
{
    // First, so an ending that waits runs once the file and the window below are put away.
    const TransferWatch::Running running(m_transfers);
    QSaveFile file(path);
    if (const Status opened = openFile(file); !opened)
        return failed(opened);
    m_progress.start(QStringLiteral("Downloading From Tarvex"), MemoryImageSize);
    const auto hide = qScopeGuard([this] { m_progress.finish(); });
    if (const std::optional<TransferEnd> early = start(Line(FixedLine::SendEram)))
        return *early;

    RecordFramer framer;
    QByteArray text;
    int records = 0;
    std::int64_t lastStored = now();
    for (;;) {
        framer.take(read());
        const bool open = m_port.isOpen();
        while (const auto framed = framer.next()) {
            if (framed->endMarker) {
                m_clock.sleep(SettleMs);
                if (records != MemoryImageSize)
                    return ended(TransferEnd::Way::Incomplete, records);
                if (const Status written = commitFile(file, text); !written)
                    return failed(written, records);
                TransferEnd end = ended(TransferEnd::Way::Complete, records);
                end.written = true;
                return end;
            }
            // A record still open is checked as far as it came: a wrong
            // address or a value already out of range gets no acknowledgement.
            if (!RecordValue(framed->text, records))
                return failed(Status::failure(QStringLiteral("Record %1 from the Tarvex is not the record of "
                                                             "address %2 (\"%3\").")
                                                  .arg(records + 1)
                                                  .arg(records)
                                                  .arg(ShownRecord(framed->text))),
                              records);
            if (framed->complete) {
                text += framed->text + "\r\n";
                ++records;
                m_progress.setValue(records);
            }
            if (framed->acknowledge) {
                lastStored = now();
                if (const Status acked = m_port.write(Line(FixedLine::RecordTaken)); !acked)
                    return failed(acked, records);
            }
        }
        if (!open)
            return failed(m_port.lineStatus(), records);
        m_clock.processEvents();
        if (canceled()) {
            pauseBeforeCancel();
            return ended(TransferEnd::Way::Canceled, records);
        }
        if (now() - lastStored >= TimeOutMs)
            return ended(TransferEnd::Way::TimedOut, records);
        waitForData();
    }
}

TransferEnd MemoryDownload::receiveOptionBoard(const QString& path, const QByteArray& lockLine)
{
    const TransferWatch::Running running(m_transfers);
    QSaveFile file(path);
    if (const Status opened = openFile(file); !opened)
        return failed(opened);
    m_progress.start(QStringLiteral("Downloading From Autopatch"), OptionBoardMostLines);
    const auto hide = qScopeGuard([this] { m_progress.finish(); });
    // The lines that came are kept whatever ends the transfer: the parse reads them.
    QByteArray text;
    int lines = 0;
    const auto keep = [&](TransferEnd end) {
        if (const Status written = commitFile(file, text); !written)
            return failed(written, lines);
        end.written = true;
        return end;
    };
    // Nothing asked of the board yet: the earlier file stays.
    if (const std::optional<TransferEnd> early = start(Line(FixedLine::SendAPEram)))
        return *early;

    LineFramer framer(now());
    for (;;) {
        framer.take(read(), now());
        const bool open = m_port.isOpen();
        while (const auto step = framer.next(now())) {
            switch (step->kind) {
            case LineFramer::Step::Kind::End:
                m_clock.sleep(SettleMs);
                text += "Complete\r\n";
                return keep(ended(TransferEnd::Way::Complete, lines));
            case LineFramer::Step::Kind::Line:
                text += step->text + "\r\n";
                ++lines;
                m_progress.setValue(qMin(lines, OptionBoardMostLines));
                break;
            case LineFramer::Step::Kind::Acknowledge:
                if (const Status acked = m_port.write(Line(FixedLine::LineTaken)); !acked)
                    return keep(failed(acked, lines));
                break;
            }
        }
        if (!open)
            return keep(failed(m_port.lineStatus(), lines));
        m_clock.processEvents();
        if (canceled()) {
            pauseBeforeCancel();
            TransferEnd end = ended(TransferEnd::Way::Canceled, lines);
            end.failure = m_port.write(lockLine);
            return keep(end);
        }
        if (now() >= framer.timeOutAt())
            return keep(ended(TransferEnd::Way::TimedOut, lines));
        waitForData();
    }
}
