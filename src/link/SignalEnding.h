#pragma once

#include "platform/EndSignals.h"

class KeyingWatch;
class SerialPort;
class SoundOutput;

// The program told to end by a signal: a command on the air is finished,
// its lock code played (cut short, it would leave the controller unlocked),
// then the tones are silenced, the keying lines dropped and the program ends;
// a second signal ends it at once.
class SignalEnding {
public:
    SignalEnding(SerialPort& port, SoundOutput& sound, KeyingWatch& keying);

private:
    EndSignals m_signals;
};
