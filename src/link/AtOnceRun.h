#pragma once

#include "link/SendCheck.h"
#include "platform/Status.h"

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

// The commands a run sent at once sends in the given mode, built and framed
// as they go out: the first opens the frame (DTMF), the rest go inside it.
std::vector<Outgoing> Outgoings(const AtOnce& request, bool dtmf);
// The run ends with the lock code in use (DTMF) or the lock line (serial):
// not when it adopts a new lock code first.
bool ClosesWithLockInUse(const AtOnce& request, bool dtmf);

// Goes through the steps of a run sent at once on a transport already begun.
// After a failure only what closes the run still goes out: the lock code, and
// a step undoing one that went out; after a give-up nothing more (the link has
// sent the lock line and closed the port). Every failure has been shown, by
// the reply check, the transport or here; the first one is returned.
Status RunAtOnce(const AtOnce& request, CommandTransport& transport, SerialLink& link, SoundOutput& sound,
                 SettingsTables& tables);
