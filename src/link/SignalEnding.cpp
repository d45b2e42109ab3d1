/*
 * Ending on a signal first waits for any transfer the controller drives to stop, then for keying
 * to be released; the other callback silences the sound and closes the port.
 */
#include "link/SignalEnding.h"

#include "link/SerialLink.h"
#include "platform/SerialPort.h"
#include "platform/SoundOutput.h"

SignalEnding::SignalEnding(SerialPort& port, SoundOutput& sound, SerialLink& link)
    : m_signals(
          [&port, &sound] {
              sound.stop();
              port.close();
          },
          [&link](EndSignals::Ending ending) {
              link.transfers().endWhenStopped(
                  [&link, ending = std::move(ending)]() mutable { link.keying().endWhenReleased(std::move(ending)); });
          })
{
}
