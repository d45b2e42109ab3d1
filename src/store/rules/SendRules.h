#pragma once

#include "store/Setting.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What the controller can take of each setting it is sent: one rule per
// setting, the one its editor holds a changed value to at Apply, and the one
// the uploads and the commands sent at once hold a stored value to before
// anything goes out. Digits within the range of the setting's box or list,
// switches, port sets, DTMF keys of a code or a dial number, words of the
// vocabulary, CW characters, catalogue functions, remote base frequencies.
// A trip value and a CTCSS code are whole numbers: their commands carry
// digits only.
//
// An empty value passes: the reader never leaves a tested setting empty, and
// an untested one (a memory, a slot) is empty while unused. The unlock and
// lock codes in use are the exception: a download of an erased memory can
// leave them empty.
// "NONE STORED" passes where it marks an empty macro or memory.

// Why the controller cannot take `value` as the setting's value; nothing
// when it can.
std::optional<QString> SendRefusal(const Setting& setting, const QString& value);

// A stored value the controller cannot take.
struct UnsendableValue {
    SettingElement element;
    QString value;
    QString why;
};
// The elements whose stored values the controller cannot take, each once, in
// the order given.
std::vector<UnsendableValue> UnsendableValues(const SettingsTables& tables,
                                              const std::vector<SettingElement>& elements);

// The settings as the user finds them on the tabs ("Hang Timer (Timers)"),
// each once; those no tab shows are left out.
using SettingNames = std::function<QStringList(const std::vector<Setting>&)>;

// One message: nothing was sent, and each setting once (as `names` gives it,
// else by what it is) with the ports or numbers of its refused elements, the
// first one's value and why. `names` may be unset.
QString UnsendableText(const std::vector<UnsendableValue>& values, const SettingNames& names);
// Its lines alone, one per setting.
QString UnsendableLines(const std::vector<UnsendableValue>& values, const SettingNames& names);
