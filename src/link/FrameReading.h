#pragma once

#include "link/CommandTransport.h"
#include "link/ControllerCommand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct SettingsTables;

// How the Tarvex hears a DTMF frame: the players' keys, read field by field,
// each field ending at the first terminator key. The players play exactly
// the key names given here, so what is read is what is played.

// The key names a part's player hands to the key player, one by one, with
// `terminator` the key in use. A name that is no key sounds only its silence.
QStringList KeyNames(const DtmfPart& part, const QString& terminator);

// The frame's parts, as they are played: the unlock code of `unlockPort` and
// the terminator (unless Bare), the command, the lock code and the terminator
// (Full only). The codes carry the settings they are read from.
QList<DtmfPart> FrameParts(const SettingsTables& tables, const ControllerCommand& command, int unlockPort,
                           Framing framing);
QList<DtmfPart> UnlockParts(const SettingsTables& tables, int port);
QList<DtmfPart> LockParts(const SettingsTables& tables);

// Where a frame is heard otherwise than meant: the first part whose keys are
// not its text (NotAsMeant), or that holds the terminator, which cuts its
// field there (Cut).
struct FrameFault {
    enum class Kind { NotAsMeant, Cut };
    int part = 0;
    Kind kind = Kind::Cut;
};
// Nothing when the fields the Tarvex hears are exactly the fields meant.
std::optional<FrameFault> ReadFrame(const QList<DtmfPart>& frame, const QString& terminator);

// The fault told as the check tells it: the stored value at fault and why,
// and as the guard tells it, naming the code of the frame or `command`
// ("The command 1*1000"). A cut by a terminator that is a digit or "*" is
// the terminator's: the commands' own keys hold it, whatever the values.
SendFault FaultOf(const QList<DtmfPart>& frame, const FrameFault& fault, const QString& terminator,
                  const QString& command = QStringLiteral("The command"));

// Why a terminator that is a digit or "*" cannot be used: `holder`, when
// given, holds it.
QString CommandsHoldTheTerminator(const QString& terminator, const QString& holder);

// The terminator may end a command only where the commands' own keys never
// stand: "#" or "A"-"D", never a digit or "*".
bool TerminatorTheCommandsHold(const QString& terminator);
