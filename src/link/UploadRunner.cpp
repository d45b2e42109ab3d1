/*
 * Runs one upload plan against the controller through a CommandTransport. run() first has walk()
 * give every step a fate from its changed flags and the link mode. It passes everything it would
 * send to RunRefusals, asks for confirmation, and only then begins the transport and hands each
 * planned step to runStep(). runStep() sends the command, and finishFlags() clears or keeps the
 * step's flags by the answer. Flag keys whose command got no answer are remembered, so later steps
 * sharing that key leave the flag set.
 */
#include "link/UploadRunner.h"

#include "platform/Dialogs.h"
#include "store/ProgramName.h"
#include "store/SettingsTables.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// A step with no flags counts as unchanged.
bool AnySet(const UploadStep& step, SettingsTables& t)
{
    for (const StepFlag& flag : step.flags)
        if (flag.ref(t))
            return true;
    return false;
}

} // namespace

UploadRunner::UploadRunner(SettingsTables& tables, CommandTransport& transport, Dialogs& dialogs)
    : m_tables(tables), m_transport(transport), m_dialogs(dialogs)
{
}

void UploadRunner::tell(const QString& text) { m_dialogs.message(ProgramName, text); }

void UploadRunner::advance(int by)
{
    m_progress.value += by;
    // The percent is rounded from value over maximum: for example 3 of 8 is 37.5, shown as "38%
    // Complete". A maximum of 0 shows 0% rather than dividing by zero.
    const int percent = m_progress.maximum > 0
        ? static_cast<int>(std::lround(100.0 * m_progress.value / m_progress.maximum)) : 0;
    m_progress.text = QString::number(percent) + "% Complete";
    if (m_onProgress)
        m_onProgress(m_progress);
}

UploadRunner::Result UploadRunner::run(const Plan& plan)
{
    const std::vector<Planned> planned = walk(plan);
    std::vector<Outgoing> outgoing;
    for (const Planned& p : planned)
        if (p.fate == Planned::Fate::Send)
            outgoing.push_back({p.command, p.step->unlockPort, p.step->framing});
    const bool dtmf = m_transport.dtmfMode();
    // The built elements of steps that wait for a serial upload go to the check alongside the
    // outgoing commands. runStep() stops at any such step, so the check must catch them first.
    std::vector<SettingElement> waiting;
    for (const Planned& p : planned)
        if (p.fate == Planned::Fate::WaitsForSerial)
            std::ranges::copy(p.command.from, std::back_inserter(waiting));
    // True only in DTMF mode when at least one outgoing command is framed, that is, not Bare.
    const bool locks =
        dtmf && std::ranges::any_of(outgoing, [](const Outgoing& o) { return o.framing != Framing::Bare; });
    if (const std::vector<UnsendableValue> refused = RunRefusals(m_tables, outgoing, locks, m_transport, waiting);
        !refused.empty()) {
        tell(RunRefusalText(refused, plan.names, dtmf));
        return Result::NotStarted;
    }
    if (plan.confirm && !plan.confirm())
        return Result::NotStarted;
    // Flags left by an earlier run must not cut this one short.
    m_tables.UpdateError = false;
    m_tables.UpdateInterrupted = false;
    // Unanswered keys, counters, the frame state and progress are all per run; progress restarts
    // at 0 against the plan's maximum.
    m_unanswered.clear();
    m_unansweredCommands = 0;
    m_serialOnlySkipped = false;
    m_frameOpen = false;
    m_progress = {0, plan.progressMaximum, {}};

    std::optional<TransportEnding> ending; // unset while nothing goes out
    if (!outgoing.empty()) {
        if (const Status opened = m_transport.begin(); !opened) {
            tell(opened.reason());
            return Result::NotStarted;
        }
        // ending exists only after begin() succeeded, so end() below is only asked of a transport
        // that was begun.
        ending.emplace(m_transport);
        // Listeners get the 0% state before the first step.
        if (m_onProgress)
            m_onProgress(m_progress);
    }
    for (const Planned& p : planned) {
        if (runStep(p) == Next::Stop) {
            // A stop right after a NoLock step would leave the frame open, so it is locked here;
            // this lock's outcome is not checked.
            if (m_frameOpen)
                m_transport.lock();
            return Result::Stopped;
        }
    }
    // A frame or a keyed run that did not end whole is no complete upload
    // (serial lines were each answered already); the transport said why.
    if (m_frameOpen && m_transport.lock() != Outcome::Accepted)
        return Result::Stopped;
    // In DTMF mode a failed end() makes the run Stopped, but flags cleared by earlier steps stay
    // cleared.
    if (dtmf && ending && !ending->end())
        return Result::Stopped;

    QStringList text;
    // With endTextOnlyWhenAllAnswered set, one unanswered command drops the plan's end text, while
    // the notes below still appear.
    if (m_unansweredCommands == 0 || !plan.endTextOnlyWhenAllAnswered)
        text << plan.endText;
    // "Complete" alone would have the user believe the Tarvex got something.
    if (outgoing.empty()) {
        const QString nothingSent = QStringLiteral("Nothing was sent to the Tarvex");
        // The plan's reason is added only when no step was planned at all. When steps were planned
        // but none went out, for example only serial-only or clear-only steps, the sentence just
        // ends with a period.
        text << (planned.empty() && !plan.nothingDueText.isEmpty() ? nothingSent + ": " + plan.nothingDueText
                                                                  : nothingSent + '.');
    }
    if (m_unansweredCommands > 0)
        text << QStringLiteral("%1 command(s) got no answer from the Tarvex; their settings stay marked "
                               "for the next upload.").arg(m_unansweredCommands);
    if (m_serialOnlySkipped)
        text << QStringLiteral("The alarm macros are sent in serial mode only.");
    tell(text.join(u'\n'));
    // The final command goes out only in serial mode and only after a run that sent something; its
    // result is ignored.
    if (plan.finalCommand && !dtmf && !outgoing.empty())
        (void)m_transport.sendWithoutReply(plan.finalCommand(m_tables)); // it has shown its failure
    return Result::Completed;
}

std::vector<UploadRunner::Planned> UploadRunner::walk(const Plan& plan)
{
    const bool dtmf = m_transport.dtmfMode();
    std::vector<Planned> planned;
    for (const UploadStep& step : plan.steps) {
        const bool set = AnySet(step, m_tables);
        // Unless sendAll is set, a step with no flag set is dropped and shows up in no note.
        if (!plan.sendAll && !set)
            continue;
        // In DTMF mode a serial-only step is kept only when a flag is set, so the "serial mode
        // only" note appears just for pending changes; its flags stay set.
        if (dtmf && step.serialOnly) {
            if (set)
                planned.push_back({&step, Planned::Fate::SerialOnly, {}});
            continue;
        }
        // A set flag makes the built command wait for serial, and run() hands its elements to the
        // check. With sendAll and no flag set, the step only clears its flags.
        if (dtmf && step.dtmfNotNeeded) {
            if (set)
                planned.push_back({&step, Planned::Fate::WaitsForSerial, step.build(m_tables)});
            else
                planned.push_back({&step, Planned::Fate::ClearOnly, {}});
            continue;
        }
        ControllerCommand command = step.build(m_tables);
        // A command with no form for the current mode is dropped without a note, and its flags are
        // left as they are.
        if (command.hasForm(dtmf))
            planned.push_back({&step, Planned::Fate::Send, std::move(command)});
    }
    return planned;
}

UploadRunner::Next UploadRunner::runStep(const Planned& planned)
{
    const UploadStep& step = *planned.step;
    switch (planned.fate) {
    case Planned::Fate::SerialOnly: m_serialOnlySkipped = true; return Next::Go;
    case Planned::Fate::ClearOnly:
        for (const StepFlag& flag : step.flags)
            flag.ref(m_tables) = false;
        return Next::Go;
    case Planned::Fate::WaitsForSerial: return Next::Stop; // refused before the run
    case Planned::Fate::Send: break;
    }
    if (step.pauseBefore > 0)
        m_transport.pause(step.pauseBefore);
    const Outcome outcome = m_transport.send(planned.command, step.unlockPort, step.framing);
    // The frame state follows the last step sent; a later send whose framing is not NoLock resets
    // it.
    m_frameOpen = step.framing == Framing::NoLock;
    // Flags are settled before the stop checks below, so a refused or failed command still updates
    // them by its Clear rule.
    finishFlags(step, outcome);

    if (outcome == Outcome::Accepted && step.adopt)
        step.adopt(m_tables);
    // UpdateError in the tables stops the run even after an accepted command. It is reset so the
    // next run does not inherit it.
    if (outcome == Outcome::Refused || outcome == Outcome::GaveUp || m_tables.UpdateError) {
        m_tables.UpdateError = false;
        if (outcome == Outcome::Refused)
            tell(QStringLiteral("The Tarvex refused the command for %1. The upload stops here.").arg(step.name));
        return Next::Stop;
    }
    // A port that refused a line would refuse the rest: the transport has said why.
    if (outcome == Outcome::NotSent) {
        tell(QStringLiteral("The command for %1 was not sent to the Tarvex. The upload stops here.").arg(step.name));
        return Next::Stop;
    }
    // A request to stop is taken only once the command's frame is closed:
    // the Tarvex is never left unlocked while the user is asked.
    if (!m_frameOpen && outcome != Outcome::Interrupted)
        m_transport.betweenCommands();
    // A stop request is honoured only after the step's flags were settled; that step's progress is
    // not added.
    if (outcome == Outcome::Interrupted || m_tables.UpdateInterrupted)
        return Next::Stop;
    if (step.pauseAfter > 0)
        m_transport.pause(step.pauseAfter);
    if (step.progress > 0)
        advance(step.progress);
    return Next::Go;
}

void UploadRunner::finishFlags(const UploadStep& step, Outcome outcome)
{
    // Accepted and Refused count as answered. Any other outcome counts the command as unanswered
    // and records each of its flag keys once.
    const bool answered = outcome == Outcome::Accepted || outcome == Outcome::Refused;
    if (!answered) {
        ++m_unansweredCommands;
        // Keys are shared by steps with one flag, such as GeneralTimerChanged(2) for both general
        // timer steps of port 2. So a later answered step does not clear a flag that an unanswered
        // one still needs.
        for (const StepFlag& flag : step.flags)
            if (!m_unanswered.contains(flag.key))
                m_unanswered << flag.key;
        return;
    }
    // Clear::Later never clears here. A refused OnAccept step keeps its flags, while a refused
    // OnAcceptOrRefusal step clears them.
    const bool clear = step.clear == Clear::OnAcceptOrRefusal || (step.clear == Clear::OnAccept && outcome == Outcome::Accepted);
    if (!clear)
        return;
    for (const StepFlag& flag : step.flags)
        if (!m_unanswered.contains(flag.key)) // an earlier command for it got no answer
            flag.ref(m_tables) = false;
}
