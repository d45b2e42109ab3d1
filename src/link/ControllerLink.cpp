/*
 * Keeps one run at a time on the controller and sends a frame at once in the current mode. claim
 * records the job in m_job and returns a Claim; the Claim's release, run by its destructor, clears
 * m_job. sendAtOnce holds a claim for its whole run. It first checks that every step has a form in
 * the mode and that nothing is refused. It then sends between transport.begin and the
 * TransportEnding's end, while a scope guard clears UpdateError and closes the serial port when
 * asked.
 */
#include "link/ControllerLink.h"

#include "link/AtOnceRun.h"
#include "link/SendCheck.h"
#include "store/SettingsTables.h"
#include "store/rules/SendRelations.h"

#include <QScopeGuard>
#include <utility>

// Moving empties the source, so only one Claim clears the job.
ControllerLink::Claim::Claim(Claim&& other) noexcept : m_link(std::exchange(other.m_link, nullptr)) {}

void ControllerLink::Claim::release()
{
    // A default Claim, or one already released, has no link and clears nothing, so a second
    // release is harmless.
    if (m_link)
        std::exchange(m_link, nullptr)->m_job.reset();
}

// Members are built in declaration order (m_port, m_sound, m_link, m_player, m_serial, m_dtmf), so
// each exists before the members that take it.
ControllerLink::ControllerLink(SettingsTables& tables, SerialPort& port, SoundOutput& sound, Dialogs& dialogs,
                               Clock& clock)
    : m_tables(tables),
      m_port(port),
      m_sound(sound),
      m_link(m_port, tables, dialogs, clock),
      m_player(tables, sound, m_link),
      m_serial(m_link, tables, clock),
      m_dtmf(tables, sound, m_link, m_player)
{
}

bool ControllerLink::dtmfMode() const { return DtmfMode(m_tables); }

CommandTransport& ControllerLink::transportOf(bool dtmf)
{
    if (dtmf)
        return m_dtmf;
    return m_serial;
}

ControllerLink::Claim ControllerLink::claim(Job job)
{
    // A second claim leaves the first job in place and gets an empty Claim.
    if (m_job)
        return {};
    m_job = job;
    return Claim(this);
}

ControllerLink::Claim ControllerLink::claimOrTell(Job job)
{
    Claim held = claim(job);
    if (!held)
        tellBusy();
    return held;
}

QString ControllerLink::busyText() const
{
    QString what;
    // With nothing holding the link, the text names a command sent at once.
    switch (m_job.value_or(Job::AtOnce)) {
    case Job::Upload: what = QStringLiteral("an upload"); break;
    case Job::ClockSetting: what = QStringLiteral("setting the clock"); break;
    case Job::ManualSend: what = QStringLiteral("a command sent by hand"); break;
    case Job::AtOnce: what = QStringLiteral("a command sent at once"); break;
    case Job::TestPad: what = QStringLiteral("the test pad"); break;
    case Job::Download: what = QStringLiteral("a download"); break;
    }
    return QStringLiteral("The link to the Tarvex is busy with %1. Try again once it has finished.").arg(what);
}

void ControllerLink::tellBusy() { m_link.report(Status::failure(busyText())); }

std::vector<UnsendableValue> ControllerLink::refusals(const AtOnce& request)
{
    CommandTransport& transport = this->transport();
    const bool dtmf = transport.dtmfMode();
    return RunRefusals(m_tables, Outgoings(request, dtmf), ClosesWithLockInUse(request, dtmf), transport);
}

Status ControllerLink::sendAtOnce(const AtOnce& request, Job job)
{
    const auto shown = [this](const Status& failure) {
        m_link.report(failure);
        return failure;
    };
    // Held until return, so every early failure below frees the link too.
    const Claim held = claimOrTell(job);
    if (!held)
        return Status::failure(busyText());
    CommandTransport& transport = this->transport();
    const std::vector<AtOnceStep> steps = request.run();
    // Only Command steps that run in this mode are checked. For example, in DTMF mode a command
    // whose dtmf list is empty fails the whole request before anything goes out.
    for (const AtOnceStep& step : steps)
        if (step.kind == AtOnceStep::Kind::Command && step.runsIn(transport.dtmfMode())
            && !step.command.hasForm(transport.dtmfMode()))
            return shown(Status::failure(QStringLiteral("%1 cannot be sent in %2 mode")
                                             .arg(CommandName(step.command), transport.dtmfMode()
                                                                                 ? QStringLiteral("DTMF")
                                                                                 : QStringLiteral("serial"))));
    // An empty run succeeds with nothing sent and nothing cleared.
    if (steps.empty())
        return Status::success();
    if (const std::vector<UnsendableValue> refused = refusals(request); !refused.empty())
        return shown(Status::failure(RunRefusalText(refused, m_names, transport.dtmfMode())));

    // A flag left by an earlier command must not make this one fail.
    m_tables.UpdateError = false;
    m_tables.UpdateInterrupted = false;
    // Read before begin, so a serial port that was closed at the start is closed again afterwards.
    const bool closeAfter = request.closePortAfter || (!transport.dtmfMode() && !m_link.isPortOpen());
    // Runs on every return from here on, including a failed begin.
    const auto restorePort = qScopeGuard([&] {
        m_tables.UpdateError = false;
        if (closeAfter)
            m_link.closePort();
    });
    if (const Status begun = transport.begin(); !begun)
        return shown(begun);
    TransportEnding ending(transport);
    const Status framed = RunAtOnce(request, transport, m_link, m_sound, m_tables);
    const Status ended = ending.end();
    // A failure of the frame wins over the end's status. When the frame succeeded, the end's
    // status decides.
    return framed ? ended : framed;
}
