/*
 * Serves the uploads over the serial link. Each serial line of a command gets a carriage return
 * and goes out through SendStr. In send, the link's reply check follows each line, and its reply
 * becomes an upload outcome. LastCommand follows each line. fault and lockFault check lines
 * against the command alphabet without sending.
 */
#include "link/SerialTransport.h"

#include "link/CommandAlphabet.h"
#include "link/SerialLink.h"
#include "platform/Clock.h"
#include "store/SettingsTables.h"

namespace {

// Busy, a wait refused because another is running, ends up as Interrupted, the same as an
// abandoned wait.
Outcome OutcomeOf(SerialLink::Reply reply)
{
    switch (reply) {
    case SerialLink::Reply::Accepted: return Outcome::Accepted;
    case SerialLink::Reply::Refused: return Outcome::Refused;
    case SerialLink::Reply::TimedOut: return Outcome::TimedOut;
    case SerialLink::Reply::GaveUp: return Outcome::GaveUp;
    case SerialLink::Reply::Interrupted:
    case SerialLink::Reply::Busy: break;
    }
    return Outcome::Interrupted;
}

} // namespace

SerialTransport::SerialTransport(SerialLink& link, SettingsTables& tables, Clock& clock)
    : m_link(link), m_tables(tables), m_clock(clock)
{
}

Status SerialTransport::begin() { return m_link.openComPort(); }

Outcome SerialTransport::send(const ControllerCommand& command, int, Framing)
{
    // A time-out is kept and the remaining lines still go out. With three lines where only the
    // second times out, the third is still sent and TimedOut is returned. A refusal, a give-up or
    // an interruption returns at once.
    Outcome result = Outcome::Accepted;
    for (const QString& text : command.serialLines) {
        const QString line = text + QStringLiteral("\r");
        const Status written = m_link.SendStr(line);
        // LastCommand is set before the write is checked, so it names even a line that failed to
        // go out.
        m_tables.LastCommand = line;
        // Nothing of a line the port or the link refused reached the
        // controller: no answer is waited for, and none is missed.
        if (!written) {
            m_link.report(written);
            return Outcome::NotSent;
        }
        const Outcome outcome = OutcomeOf(m_link.CheckInput(line));
        if (outcome == Outcome::TimedOut)
            result = outcome;
        else if (outcome != Outcome::Accepted)
            return outcome;
    }
    return result;
}

Status SerialTransport::sendWithoutReply(const ControllerCommand& command)
{
    // Unlike send, a failed line is reported and the later lines are still sent; only the first
    // failure is returned.
    Status result = Status::success();
    for (const QString& text : command.serialLines) {
        const QString line = text + QStringLiteral("\r");
        if (const Status sent = m_link.SendStr(line); !sent) {
            m_link.report(sent);
            if (result)
                result = sent;
        }
        m_tables.LastCommand = line;
    }
    return result;
}

void SerialTransport::pause(int ms) { m_clock.sleep(ms); }

namespace {

std::optional<SendFault> LineFault(const QString& line)
{
    // The line is checked as Latin-1 bytes, and the check's reason fills two fields of the fault.
    if (const Status checked = CheckLine(line.toLatin1()); !checked)
        return SendFault{{}, line, checked.reason(), checked.reason()};
    return std::nullopt;
}

} // namespace

std::optional<SendFault> SerialTransport::fault(const ControllerCommand& command, int, Framing) const
{
    // The first failing line decides; unlockPort and framing play no part in serial mode.
    for (const QString& line : command.serialLines)
        if (std::optional<SendFault> refused = LineFault(line))
            return refused;
    return std::nullopt;
}

std::optional<SendFault> SerialTransport::lockFault() const { return LineFault(m_link.lockLine()); }

Status SerialTransport::end()
{
    // Outside an interrupted run the port stays open.
    if (m_tables.UpdateInterrupted)
        m_link.closePort();
    return Status::success();
}
