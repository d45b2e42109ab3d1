#pragma once

#include "store/Setting.h"
#include "store/SettingsTables.h"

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

// The keys a value the code player plays may hold in either mode: every DTMF
// key but "D", which that player plays as the terminator in use.
const QString& KeysBesideTheTerminator();

// Why `value` cannot go out as `setting` while `terminator` ends the commands,
// in DTMF mode or not; nothing when it can (or the setting has no relation).
// `terminatorName` tells which terminator it is ("the terminator digit in use").
std::optional<QString> RelationRefusal(const Setting& setting, const QString& value, const QString& terminator,
                                       bool dtmf,
                                       const QString& terminatorName = QStringLiteral("the terminator digit in use"));
// Why a lock code cannot be the terminator (`terminatorName`): the
// controller could no longer be locked.
QString LockIsTheTerminator(const QString& lock, const QString& terminatorName);
// Why a value cannot hold the terminator: it would end the command there.
QString HoldsTheTerminator(const QString& value, const QString& terminator, const QString& terminatorName);
// Why a value played by the code player cannot hold "D" in DTMF mode.
QString HoldsADPlayedAsTheTerminator(const QString& value, const QString& terminator);

// A new access code typed in the access code editor.
struct NewCode {
    enum class Kind { PortUnlock, Lock, Terminator };
    Kind kind;
    int port = 0; // 1-3 for a port's unlock code
    QString code; // as the controller is to get it: the keys, upper-cased

    bool operator==(const NewCode&) const = default;
};
// "the new lock code", "the new unlock code of port 2".
QString CodeName(const NewCode& code);

// The configuration as an Apply will leave it: the tables with the Apply's
// edits in place, and the new codes typed, each taking the place of the code
// in use it replaces.
struct Prospect {
    SettingsTables tables;
    std::vector<NewCode> codes;
};

// A value that breaks a relation: a stored value, or a new code.
struct RelationFault {
    std::optional<SettingElement> element; // the stored value's
    std::optional<NewCode> code;           // else the new code's
    QString value;
    QString why;
    bool operator==(const RelationFault&) const = default;
};

// The one check of the relations, of the configuration as it will stand:
// every value held to the terminator that will be in use (the new one, else
// the one in use) that holds it, in DTMF mode a "D" in a value the code
// player plays, and the lock code that will be in use being that terminator.
// Each names the codes by what they are: new, or in use. In the order of
// HeldToTheTerminator, the new codes in place of the codes they replace.
std::vector<RelationFault> RelationFaults(const Prospect& prospect, bool dtmf);
// What `after` breaks that `before` did not: the faults an Apply makes.
std::vector<RelationFault> FaultsMade(const Prospect& before, const Prospect& after, bool dtmf);
