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
// reason is shown once, when the run ends. A frame the Tarvex would hear
// otherwise than meant plays nothing: it is shown at once and reported NotSent.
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
    // The whole frame read as the Tarvex hears it (ReadFrame), as send()
    // reads it before its first key.
    std::optional<SendFault> fault(const ControllerCommand& command, int unlockPort, Framing framing) const override;
    std::optional<SendFault> lockFault() const override;
    Status end() override;

private:
    // Keys the transmitter and waits the key-up delay.
    Status key();
    // Keeps the first failure of the run.
    void note(const Status& status);
    std::optional<SendFault> Read(const QList<DtmfPart>& frame, const QString& what) const;

    SettingsTables& m_tables;
    SoundOutput& m_sound;
    SerialLink& m_link;
    DtmfPlayer& m_player;
    KeyedRun m_run;
    Status m_status = Status::success();
};
