#pragma once

#include "store/SettingsTables.h"
#include "store/rules/SendRelations.h"
#include "store/rules/SendRules.h"

#include <QString>
#include <optional>
#include <vector>

// A code as it is stored and sent: blanks around it dropped, letters
// upper-cased ("a" and "A" are one key) where Latin-1 holds the capital, so
// a byte 255 stays itself.
QString NormalisedCode(const QString& typed);

// The codes of the "New" boxes in the order Apply sends them: the ports'
// unlock codes, the lock code, the terminator. A box that is empty, or holds
// blanks only, gives no code.
std::vector<NewCode> TypedCodes(const TextArray& portUnlock, const QString& lock, const QString& terminator);

// Whether Apply sends the code to the controller. In serial mode a new unlock
// code is only put into use: the next upload sends it.
bool SentByApply(const NewCode& code, bool dtmfMode);

// Why the codes cannot be sent, naming the first one that breaks a rule of
// its own: every code holds DTMF keys only (0-9, *, #, A-D); an unlock code
// has 1 to 8 keys, the lock code 1 to 4, the terminator exactly 1 and no digit
// or "*", which the commands hold themselves; each new code is heard as typed
// (ReadFrame), in either mode, since a code applied in serial mode is played
// as tones later. Nothing when all hold. The relations with the other codes
// and values are the editor's Apply's, of the configuration as it will stand
// (RelationFaults).
std::optional<QString> RefusalOf(const std::vector<NewCode>& codes, const SettingsTables& tables);
// The codes that hold their own rules: those the configuration as it will
// stand takes in.
std::vector<NewCode> WellFormed(const std::vector<NewCode>& codes);
