#pragma once

#include "store/Setting.h"

#include <QString>
#include <optional>

// The relations between settings that are each fine alone: the terminator
// ends every command, so no code, prefix, run code or memory may hold it, and
// in DTMF mode none may hold a "D", which the code player plays as the
// terminator in use. The lock code may not be the terminator, or the
// controller could no longer be locked.

// ComPortValue's numeric value 0 (the empty text too) is DTMF mode.
bool DtmfMode(const SettingsTables& tables);

// The key that ends every command: Terminator when it is one key (a
// lower-case letter taken as its key), else the reader's CurrentTerminator,
// else "D".
QString TerminatorKey(const SettingsTables& tables);

// The settings the relations hold to the terminator.
bool EndsAtTheTerminator(const Setting& setting);

// Why `value` cannot go out as `setting` while `terminator` ends the commands,
// in DTMF mode or not; nothing when it can (or the setting has no relation).
std::optional<QString> RelationRefusal(const Setting& setting, const QString& value, const QString& terminator,
                                       bool dtmf);
