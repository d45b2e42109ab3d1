#pragma once

#include "link/CommandTransport.h"
#include "link/ControllerCommand.h"
#include "store/rules/SendRules.h"

#include <vector>

struct SettingsTables;

// One command a run is about to send, framed as it will go out.
struct Outgoing {
    ControllerCommand command;
    int unlockPort = 1;
    Framing framing = Framing::Full;
};

// The unlock code of `port` was applied in serial mode and waits for a serial
// upload (its changed flag): the Tarvex does not know it yet, so in DTMF mode
// no frame it opens reaches the Tarvex.
bool AwaitsSerialUpload(const SettingsTables& tables, int port);

// Everything a run would send, checked before its first line: every setting
// its commands carry (and in DTMF mode the codes framing them) held to its
// rule; in serial mode to the relations with the terminator in use; and every
// command, built as it will be sent, held to the transport (CommandTransport::
// fault: in DTMF mode its frame read as the Tarvex hears it). `closes`: the
// run ends with the lock code in use (DTMF) or the lock line (serial). In
// DTMF mode a frame opened by a code that AwaitsSerialUpload is refused, and
// so is every code of `waiting` (an upload's codes waiting for a serial
// upload, which DTMF mode cannot send). Each refused setting element once;
// empty when the run can go out.
std::vector<UnsendableValue> RunRefusals(const SettingsTables& tables, const std::vector<Outgoing>& commands,
                                         bool closes, const CommandTransport& transport,
                                         const std::vector<SettingElement>& waiting = {});

// The one message for them; in DTMF mode it names the way out when a code in
// use is among them, since no upload or new code can go out as tones then.
QString RunRefusalText(const std::vector<UnsendableValue>& refused, const SettingNames& names, bool dtmf);
