#pragma once

#include "store/Setting.h"

#include <QString>
#include <optional>
#include <vector>

// The relations between settings that are each fine alone: the terminator
// ends every command, so no code, prefix, run code, memory, dial number or
// toll entry may hold it, and in DTMF mode no code played by the code player
// may hold a "D", which it plays as the terminator in use. The lock code may
// not be the terminator, or the controller could no longer be locked. They
// hold what is typed at Apply, and serial runs, so that a configuration
// written in serial mode can go out as tones later; a run in DTMF mode reads
// its frames as the Tarvex hears them instead.

// ComPortValue's numeric value 0 (the empty text too) is DTMF mode.
bool DtmfMode(const SettingsTables& tables);

// The key that ends every command: Terminator when it is one key (a
// lower-case letter taken as its key), else the reader's CurrentTerminator,
// else "D".
QString TerminatorKey(const SettingsTables& tables);

// The settings the relations hold to the terminator.
std::vector<Setting> HeldToTheTerminator();

// Why `value` cannot go out as `setting` while `terminator` ends the commands,
// in DTMF mode or not; nothing when it can (or the setting has no relation).
std::optional<QString> RelationRefusal(const Setting& setting, const QString& value, const QString& terminator,
                                       bool dtmf);
