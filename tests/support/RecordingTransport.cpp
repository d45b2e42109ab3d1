/*
 * Each call adds one line to the event log. send also keeps the command, takes the next scripted
 * outcome and runs the actions registered for its index. fault checks a command against the
 * command alphabet, and begin and end count their calls and fail with a preset reason.
 */
#include "RecordingTransport.h"

#include "link/CommandAlphabet.h"

Status RecordingTransport::begin()
{
    ++m_begins;
    m_events << QStringLiteral("begin");
    return m_beginFailure.isEmpty() ? Status::success() : Status::failure(m_beginFailure);
}

Outcome RecordingTransport::send(const ControllerCommand& command, int unlockPort, Framing framing)
{
    // The index is taken before the push, so the first command sent is 0, the number after(0, ...)
    // expects.
    const int index = static_cast<int>(m_sent.size());
    m_sent.push_back({command, unlockPort, framing});
    m_events << "send " + command.serialLines.value(0);
    Outcome outcome = Outcome::Accepted;
    if (!m_outcomes.empty()) {
        outcome = m_outcomes.front();
        m_outcomes.pop_front();
    }
    // The outcome is taken from the script before the actions run. Every action registered for
    // this index runs, in the order it was added, before send returns.
    for (const auto& [at, action] : m_actions)
        if (at == index)
            action();
    return outcome;
}

Status RecordingTransport::sendWithoutReply(const ControllerCommand& command)
{
    m_events << "reset " + command.serialLines.value(0);
    return Status::success();
}

Outcome RecordingTransport::lock()
{
    m_events << QStringLiteral("lock");
    return m_lockFails ? Outcome::Interrupted : Outcome::Accepted;
}

Status RecordingTransport::end()
{
    ++m_ends;
    m_events << QStringLiteral("end");
    return m_endFailure.isEmpty() ? Status::success() : Status::failure(m_endFailure);
}

std::optional<SendFault> RecordingTransport::fault(const ControllerCommand& command, int, Framing) const
{
    const auto refused = [](const Status& checked) {
        return SendFault{{}, {}, checked.reason(), checked.reason()};
    };
    // Only the current mode's form can refuse a command: serial lines outside DTMF mode, each
    // part's trimmed keys in it. The first refusal is returned, with its reason in both text
    // fields.
    for (const QString& line : command.serialLines)
        if (const Status checked = CheckLine(line.toLatin1()); !m_dtmf && !checked)
            return refused(checked);
    for (const DtmfPart& part : command.dtmf)
        if (const Status checked = CheckKeys(part.text.trimmed()); m_dtmf && !checked)
            return refused(checked);
    return std::nullopt;
}

QStringList RecordingTransport::lines() const
{
    QStringList out;
    for (const Sent& s : m_sent)
        out += s.command.serialLines;
    return out;
}
