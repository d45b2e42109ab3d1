#include "link/DtmfTransport.h"

#include "link/AtOnceRun.h"
#include "link/DtmfPlayer.h"
#include "link/FrameReading.h"
#include "link/SerialLink.h"
#include "platform/SoundOutput.h"
#include "store/AppSettings.h"
#include "store/SettingsTables.h"

DtmfTransport::DtmfTransport(SettingsTables& tables, SoundOutput& sound, SerialLink& link, DtmfPlayer& player)
    : m_tables(tables), m_sound(sound), m_link(link), m_player(player), m_run(tables, sound, link)
{
}

Status DtmfTransport::begin()
{
    m_status = Status::success();
    return key();
}

Status DtmfTransport::key()
{
    if (const Status begun = m_run.begin(); !begun)
        return begun;
    // The radio needs this long after keying before it passes audio.
    if (const int keyUpMs = DelayMs(m_tables.KeyUpDelayValue); keyUpMs > 0)
        note(m_sound.playSilence(keyUpMs));
    return Status::success();
}

Outcome DtmfTransport::send(const ControllerCommand& command, int unlockPort, Framing framing)
{
    if (!m_status || !m_run.active())
        return Outcome::Interrupted;
    if (const Status checked = allowed(command, unlockPort, framing); !checked) {
        m_link.report(checked);
        return Outcome::NotSent;
    }
    // Played as read: the frame the check heard as meant, key for key.
    const Status played = m_player.play(FrameParts(m_tables, command, unlockPort, framing));
    note(played);
    return played ? Outcome::Accepted : Outcome::Interrupted;
}

Outcome DtmfTransport::lock()
{
    if (!m_status || !m_run.active())
        return Outcome::Interrupted;
    if (const Status checked = lockAllowed(); !checked) {
        m_link.report(checked);
        return Outcome::NotSent;
    }
    const Status played = m_player.SendLockCode();
    note(played);
    return played ? Outcome::Accepted : Outcome::Interrupted;
}

Status DtmfTransport::sendWithoutReply(const ControllerCommand& command)
{
    if (!m_status || !m_run.active())
        return m_status;
    if (const Status checked = allowed(command, 1, Framing::Bare); !checked) {
        m_link.report(checked);
        return checked;
    }
    note(m_player.play(command.dtmf));
    return m_status;
}

void DtmfTransport::pause(int ms)
{
    if (m_status && m_run.active())
        note(m_sound.playSilence(ms));
}

// The run ends as any run does, its last tone heard before the release, and
// keys again with the key-up delay; the next command opens with its own
// unlock code, as every command does.
void DtmfTransport::betweenCommands()
{
    if (!m_status || !m_run.active() || !m_link.keying().requested())
        return;
    note(m_run.end());
    if (m_status && !m_tables.UpdateInterrupted)
        note(key());
}

Status DtmfTransport::end()
{
    const Status ended = m_run.end();
    const Status first = m_status ? ended : m_status;
    if (!first)
        m_link.report(first);
    m_status = Status::success();
    return first;
}

void DtmfTransport::note(const Status& status)
{
    if (m_status && !status)
        m_status = status;
}

// The whole frame is read before its first key: a frame cut short after
// its unlock code would leave the Tarvex open.
std::optional<SendFault> DtmfTransport::fault(const ControllerCommand& command, int unlockPort, Framing framing) const
{
    if (framing != Framing::Bare && (unlockPort < 1 || unlockPort > m_tables.CurrentPortUnlock.count()))
        return SendFault{{}, {}, {}, QStringLiteral("There is no port %1 to unlock").arg(unlockPort)};
    return Read(FrameParts(m_tables, command, unlockPort, framing), QStringLiteral("The command ") + CommandName(command));
}

std::optional<SendFault> DtmfTransport::lockFault() const
{
    return Read(LockParts(m_tables), QStringLiteral("The lock code"));
}

std::optional<SendFault> DtmfTransport::Read(const QList<DtmfPart>& frame, const QString& what) const
{
    const QString terminator = m_player.terminatorKey();
    const std::optional<FrameFault> heard = ReadFrame(frame, terminator);
    if (!heard)
        return std::nullopt;
    return FaultOf(frame, *heard, terminator, what);
}
