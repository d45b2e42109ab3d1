#include "link/DtmfPlayer.h"

#include "link/CommandAlphabet.h"
#include "link/SerialLink.h"
#include "link/SoundCommands.h"
#include "platform/SoundOutput.h"
#include "store/AppSettings.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/SendRelations.h"

#include <algorithm>

namespace {

bool IsOneKey(const QString& text) { return text.size() == 1 && FindKey(text); }

} // namespace

DtmfPlayer::DtmfPlayer(SettingsTables& tables, SoundOutput& sound, SerialLink& link)
    : m_tables(tables), m_sound(sound), m_link(link)
{
}

int DtmfPlayer::gapMs() const { return std::max(MinGapMs, DelayMs(m_tables.DTMFDelayValue)); }

// An empty or garbled terminator would leave every command unterminated.
QString DtmfPlayer::terminatorKey() const { return TerminatorKey(m_tables); }

Status DtmfPlayer::SendDTMFDigit(const QString& digit)
{
    if (const Status waited = m_sound.playSilence(gapMs()); !waited)
        return waited;
    const KeyTone* key = FindKey(digit);
    return key ? PlayTonePair(m_sound, key->low, key->high, ToneSeconds) : Status::success();
}

Status DtmfPlayer::SendDTMFString(const QString& value)
{
    for (const QChar c : value.trimmed())
        if (const Status played = SendDTMFDigit(c); !played)
            return played;
    return Status::success();
}

Status DtmfPlayer::SendDTMFCode(const QString& code)
{
    for (const QChar c : code) {
        const QString key = c == u'D' ? terminatorKey() : IsOneKey(c) ? QString(c) : QStringLiteral("0");
        if (const Status played = SendDTMFDigit(key); !played)
            return played;
    }
    return Status::success();
}

Status DtmfPlayer::playAsUnlockCode(const QString& code)
{
    for (const QChar c : code)
        if (const Status played = SendDTMFDigit(IsOneKey(c) ? QString(c) : QStringLiteral("0")); !played)
            return played;
    return Status::success();
}

Status DtmfPlayer::SendUnlockCode(int port)
{
    if (port < 1 || port > m_tables.CurrentPortUnlock.count())
        return Status::failure(QStringLiteral("There is no port %1 to unlock").arg(port));
    if (!DtmfMode(m_tables))
        return Status::success();
    if (const Status played = playAsUnlockCode(m_tables.CurrentPortUnlock[port].trimmed()); !played)
        return played;
    return SendDTMFDigit(terminatorKey());
}

// A lock code of several keys is played key by key, as the controller was
// told it; played whole as one key name it would sound nothing.
QString DtmfPlayer::lockKeys() const
{
    const QString& lock = m_tables.CurrentLock;
    return lock.trimmed().size() > 1 ? lock.trimmed() : lock;
}

Status DtmfPlayer::SendLockCode()
{
    if (!DtmfMode(m_tables))
        return m_link.SendSerialLock();
    const QString lock = lockKeys();
    const Status played = lock.trimmed().size() > 1 ? playAsUnlockCode(lock) : SendDTMFDigit(lock);
    if (!played)
        return played;
    return SendDTMFDigit(terminatorKey());
}

Status DtmfPlayer::play(const QList<DtmfPart>& parts)
{
    for (const DtmfPart& part : parts) {
        Status played = Status::success();
        switch (part.player) {
        case Player::Key: played = SendDTMFDigit(part.text); break;
        case Player::String:
        case Player::CodeDigits: played = SendDTMFString(part.text); break;
        case Player::Code: played = SendDTMFCode(part.text); break;
        case Player::UnlockCode: played = playAsUnlockCode(part.text); break;
        case Player::Terminator: played = SendDTMFDigit(terminatorKey()); break;
        }
        if (!played)
            return played;
    }
    return Status::success();
}

// Read as the players read them: the string players trim their text first.
Status DtmfPlayer::checkKeys(const QList<DtmfPart>& parts, const QString& what) const
{
    for (const DtmfPart& part : parts) {
        const bool trimmed = part.player == Player::String || part.player == Player::CodeDigits;
        if (const Status allowed = CheckKeys(trimmed ? part.text.trimmed() : part.text, what); !allowed)
            return allowed;
    }
    return Status::success();
}

// A port outside 1-3 is SendUnlockCode's own failure.
Status DtmfPlayer::checkUnlockCode(int port) const
{
    if (port < 1 || port > m_tables.CurrentPortUnlock.count())
        return Status::success();
    const QString what = QStringLiteral("The unlock code of port %1").arg(port);
    return CheckKeys(m_tables.CurrentPortUnlock[port].trimmed(), what);
}

Status DtmfPlayer::checkLockCode() const { return CheckKeys(lockKeys(), QStringLiteral("The lock code")); }
