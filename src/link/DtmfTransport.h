#pragma once

#include "link/CommandTransport.h"
#include "link/KeyedRun.h"

class DtmfPlayer;
class SerialLink;
class SoundOutput;
struct SettingsTables;

// The uploads' transport in DTMF mode: one keyed run of tones from begin to
// end, each command framed by the unlock and lock codes. The controller gives
// no reply, so a command played is a command accepted. A failure of the sound
// output ends the sending: the command is reported Interrupted, and the
// reason is shown once, when the run ends. A frame holding a character that
// is no key plays nothing: it is shown at once and reported NotSent.
class DtmfTransport final : public CommandTransport {
public:
    DtmfTransport(SettingsTables& tables, SoundOutput& sound, SerialLink& link, DtmfPlayer& player);

    bool dtmfMode() const override { return true; }
    Status begin() override;
    Outcome send(const ControllerCommand& command, int unlockPort, Framing framing) override;
    Outcome lock() override;
    Status sendWithoutReply(const ControllerCommand& command) override;
    void pause(int ms) override;
    void betweenCommands() override;
    // The whole frame is checked, as send() checks it before its first key.
    Status allowed(const ControllerCommand& command, int unlockPort, Framing framing) const override;
    Status lockAllowed() const override;
    Status end() override;

private:
    // Keys the transmitter and waits the key-up delay.
    Status key();
    // Keeps the first failure of the run.
    void note(const Status& status);
    static QString named(const ControllerCommand& command);

    SettingsTables& m_tables;
    SoundOutput& m_sound;
    SerialLink& m_link;
    DtmfPlayer& m_player;
    KeyedRun m_run;
    Status m_status = Status::success();
};
