/*
 * Plays DTMF keys through the sound output. play reads the terminator once and expands each part
 * into key names with KeyNames. Each name then goes to SendDTMFDigit, which waits gapMs of silence
 * before its tone pair. The first failing silence or tone stops the rest. The unlock and lock
 * senders build their parts from the tables; the lock sender uses the serial link in serial mode.
 */
#include "link/DtmfPlayer.h"

#include "link/FrameReading.h"
#include "link/SerialLink.h"
#include "link/SoundCommands.h"
#include "platform/SoundOutput.h"
#include "store/AppSettings.h"
#include "store/SettingsTables.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/SendRelations.h"

#include <algorithm>

DtmfPlayer::DtmfPlayer(SettingsTables& tables, SoundOutput& sound, SerialLink& link)
    : m_tables(tables), m_sound(sound), m_link(link)
{
}

// The stored delay is raised to MinGapMs. A delay worth 20 ms becomes 40 ms.
int DtmfPlayer::gapMs() const { return std::max(MinGapMs, DelayMs(m_tables.DTMFDelayValue)); }

// An empty or garbled terminator would leave every command unterminated.
QString DtmfPlayer::terminatorKey() const { return TerminatorKey(m_tables); }

Status DtmfPlayer::SendDTMFDigit(const QString& digit)
{
    if (const Status waited = m_sound.playSilence(gapMs()); !waited)
        return waited;
    const KeyTone* key = FindKey(digit);
    // A name with no key still waits its silence, then succeeds without a tone.
    return key ? PlayTonePair(m_sound, key->low, key->high, ToneSeconds) : Status::success();
}

Status DtmfPlayer::SendDTMFString(const QString& value) { return play({{Player::String, value}}); }

Status DtmfPlayer::SendDTMFCode(const QString& code) { return play({{Player::Code, code}}); }

Status DtmfPlayer::SendUnlockCode(int port)
{
    // The port is checked before the mode, so a port out of range fails in serial mode as well.
    if (port < 1 || port > m_tables.CurrentPortUnlock.count())
        return Status::failure(QStringLiteral("There is no port %1 to unlock").arg(port));
    if (!DtmfMode(m_tables))
        return Status::success();
    return play(UnlockParts(m_tables, port));
}

Status DtmfPlayer::SendLockCode()
{
    if (!DtmfMode(m_tables))
        return m_link.SendSerialLock();
    return play(LockParts(m_tables));
}

Status DtmfPlayer::play(const QList<DtmfPart>& parts)
{
    // Read once, so every part of one call uses the same terminator key.
    const QString terminator = terminatorKey();
    for (const DtmfPart& part : parts)
        for (const QString& name : KeyNames(part, terminator))
            if (const Status played = SendDTMFDigit(name); !played)
                return played;
    return Status::success();
}
