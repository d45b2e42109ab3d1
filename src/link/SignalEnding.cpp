#include "link/SignalEnding.h"

#include "link/KeyingWatch.h"
#include "platform/SerialPort.h"
#include "platform/SoundOutput.h"

SignalEnding::SignalEnding(SerialPort& port, SoundOutput& sound, KeyingWatch& keying)
    : m_signals(
          [&port, &sound] {
              sound.stop();
              port.close();
          },
          [&keying](EndSignals::Ending ending) { keying.endWhenReleased(std::move(ending)); })
{
}
