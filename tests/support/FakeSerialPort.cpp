/*
 * Implements the in-process serial port. Each live instance registers itself in a process-wide
 * list so anyKeyed can check them all. Every state change is appended to an event log stamped with
 * the clock's time. Writes are passed to the responder, which may queue reply chunks that
 * readAvailable hands out one per call. vanish leaves the port lost, so later writes report the
 * line failure and opens are refused.
 */
#include "FakeSerialPort.h"

#include "platform/Clock.h"

#include <algorithm>

namespace {

std::vector<const FakeSerialPort*>& LivePorts()
{
    // A function-local static, so the list exists before the first port registers.
    static std::vector<const FakeSerialPort*> ports;
    return ports;
}

} // namespace

FakeSerialPort::FakeSerialPort(Clock* clock) : m_clock(clock) { LivePorts().push_back(this); }

// Unregisters on destruction, so anyKeyed never reaches a destroyed port.
FakeSerialPort::~FakeSerialPort() { std::erase(LivePorts(), this); }

bool FakeSerialPort::anyKeyed()
{
    return std::ranges::any_of(LivePorts(), [](const FakeSerialPort* port) { return port->keyed(); });
}

Status FakeSerialPort::open()
{
    if (m_open)
        return Status::success();
    // A scripted open failure takes precedence over the device check and is prefixed with the
    // device name.
    if (!m_openFailure.isEmpty())
        return failure(m_openFailure);
    if (!deviceExists())
        return Status::failure(QStringLiteral("COM%1: no such serial device on this machine").arg(m_portNumber));
    m_open = true;
    // Each open starts with both lines low and clears any line-loss status left by vanish.
    m_dtr = m_rts = false;
    m_lineStatus = Status::success();
    record(QStringLiteral("open"));
    return Status::success();
}

void FakeSerialPort::close()
{
    if (!m_open)
        return;
    m_open = m_dtr = m_rts = false;
    record(QStringLiteral("close"));
}

Status FakeSerialPort::write(const QByteArray& data)
{
    // On a closed port, a lost line's status is returned as it is (e.g. after vanish) instead of
    // the plain not-open failure.
    if (!m_open)
        return m_lineStatus.ok() ? failure(QStringLiteral("cannot write: the port is not open")) : m_lineStatus;
    if (!m_writeFailure.isEmpty())
        return failure(m_writeFailure);
    // The write is logged before the responder runs, so anything the responder queues or logs
    // comes after it.
    m_written += data;
    record(QStringLiteral("write ") + QString::fromLatin1(data));
    if (m_responder)
        m_responder(data);
    return Status::success();
}

QByteArray FakeSerialPort::readAvailable()
{
    if (!m_open || m_replies.empty())
        return {};
    QByteArray chunk = std::move(m_replies.front());
    m_replies.pop_front();
    return chunk;
}

void FakeSerialPort::discardInput()
{
    if (m_open)
        m_replies.clear();
}

bool FakeSerialPort::waitForData(int timeoutMs)
{
    // Sleeps only when nothing is queued; replies queued during the sleep, e.g. by a clock hook,
    // are reported by the return value.
    if (m_open && m_replies.empty() && m_clock)
        m_clock->sleep(timeoutMs);
    return m_open && !m_replies.empty();
}

Status FakeSerialPort::setDtr(bool on)
{
    if (!m_open)
        return failure(QStringLiteral("cannot set DTR: the port is not open"));
    m_dtr = on;
    record(QStringLiteral("dtr %1").arg(on ? 1 : 0));
    return Status::success();
}

Status FakeSerialPort::setRts(bool on)
{
    if (!m_open)
        return failure(QStringLiteral("cannot set RTS: the port is not open"));
    m_rts = on;
    record(QStringLiteral("rts %1").arg(on ? 1 : 0));
    return Status::success();
}

void FakeSerialPort::vanish()
{
    record(QStringLiteral("vanish"));
    m_lineStatus = failure(QStringLiteral("the device was disconnected (the line was hung up)"));
    m_openFailure = QStringLiteral("No such file or directory");
    m_open = m_dtr = m_rts = false;
    m_replies.clear();
}

QStringList FakeSerialPort::log() const
{
    QStringList out;
    for (const Event& e : m_events)
        out << e.what;
    return out;
}

void FakeSerialPort::record(const QString& what)
{
    // Without a clock, every event is stamped 0.
    m_events.push_back({what, m_clock ? m_clock->elapsedMs() : 0});
}

Status FakeSerialPort::failure(const QString& what) const
{
    return Status::failure(m_device + QStringLiteral(": ") + what);
}
