#pragma once

#include "platform/Status.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>

// What the program may send the Tarvex, in one place. Every command the
// catalogue, the clock and the access codes build, and every code of the
// frames around them, is made of the sixteen DTMF keys; a few fixed lines of
// the program's own go out whole, as they are.
namespace FixedLine {
inline constexpr char SendEram[] = "1SendEram";     // starts the memory image download
inline constexpr char SendAPEram[] = "1SendAPEram"; // starts the option board's download
inline constexpr char RecordTaken[] = "OK";         // a memory image record stored
inline constexpr char LineTaken[] = "o";            // an option board line stored
inline constexpr char RecorderStart[] = "G";        // the voice recorder starts the track
inline constexpr char RecorderStop[] = "S";         // and stops it
inline constexpr std::array All{SendEram, SendAPEram, RecordTaken, LineTaken, RecorderStart, RecorderStop};
} // namespace FixedLine

// Success when `keys` is made of DTMF keys only; otherwise the refusal, naming
// `what` (the keys themselves when empty) and the first other character. The
// players would drop such a character or play it as "0", so the Tarvex would
// get another command than the one meant.
Status CheckKeys(QStringView keys, const QString& what = {});

// The same for one serial line without its carriage return: a fixed line
// passes as it is, any other line must be made of keys.
Status CheckLine(QByteArrayView line);
