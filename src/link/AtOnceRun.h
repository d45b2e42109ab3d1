#pragma once

#include "platform/Status.h"
#include "store/Setting.h"

#include <QString>
#include <vector>

class CommandTransport;
class SerialLink;
class SoundOutput;
struct AtOnce;
struct ControllerCommand;
struct SettingsTables;

// How a command is named to the user: its serial lines.
QString CommandName(const ControllerCommand& command);

// The stored codes a run sent at once sends in the given mode: in DTMF mode
// the unlock code that opens its frame, the terminator and, unless the run
// adopts a new lock code first, the lock code; in serial mode the lock line's
// lock code and terminator.
std::vector<SettingElement> CodesSent(const AtOnce& request, bool dtmf);

// Goes through the steps of a run sent at once on a transport already begun.
// After a failure only what closes the run still goes out: the lock code, and
// a step undoing one that went out; after a give-up nothing more (the link has
// sent the lock line and closed the port). Every failure has been shown, by
// the reply check, the transport or here; the first one is returned.
Status RunAtOnce(const AtOnce& request, CommandTransport& transport, SerialLink& link, SoundOutput& sound,
                 SettingsTables& tables);
