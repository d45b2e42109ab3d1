#pragma once

#include "platform/EndSignals.h"

class SerialLink;
class SerialPort;
class SoundOutput;

// The program told to end by a signal: a transfer the controller drives
// stops as its own cancel stops it (the option board's with its lock line),
// a command on the air is finished with its lock code (cut short, either
// would leave the controller unlocked), then the tones are silenced, the
// keying lines dropped and the program ends; a second signal ends it at once.
class SignalEnding {
public:
    SignalEnding(SerialPort& port, SoundOutput& sound, SerialLink& link);

private:
    EndSignals m_signals;
};
