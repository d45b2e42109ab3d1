#pragma once

#include "link/ChangesUpload.h"
#include "link/CompleteUpload.h"
#include "store/KeyRegistry.h"
#include "store/SettingsTables.h"

#include "DtmfRig.h"
#include "StoreFixture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The uploads on the real transports, over the fake port, the capturing sound
// output and the fake clock, each serial line answered "+".

// Names every setting by its stem, as if a tab showed it so.
inline QStringList StemNames(const std::vector<Setting>& settings)
{
    return {FindStem(settings.front()).name + " (Tab)"};
}

inline const SettingsTables& Sample()
{
    static const SettingsTables sample = [] {
        StoreFixture store;
        SettingsTables t;
        store.read(QStringLiteral(SAMPLE_DAT), t);
        return t;
    }();
    return sample;
}

struct UploadRun {
    bool dtmf;
    bool complete;
    std::string name() const
    {
        return std::string(dtmf ? "DTMF" : "serial") + (complete ? ", complete" : ", changes only");
    }
};
inline constexpr UploadRun Runs[] = {{false, false}, {false, true}, {true, false}, {true, true}};

// Passes everything on to the transport it wraps and notes each command and
// lock code that went out, as the run framed it.
class SentTap final : public CommandTransport {
public:
    struct Sent {
        ControllerCommand command;
        int unlockPort = 0;
        Framing framing = Framing::Bare;
        bool lockCode = false; // a frame closed by lock()
    };

    explicit SentTap(CommandTransport& inner) : m_inner(inner) {}

    bool dtmfMode() const override { return m_inner.dtmfMode(); }
    Status begin() override { return m_inner.begin(); }
    Outcome send(const ControllerCommand& command, int unlockPort, Framing framing) override
    {
        const Outcome outcome = m_inner.send(command, unlockPort, framing);
        if (outcome == Outcome::Accepted)
            sent.push_back({command, unlockPort, framing});
        return outcome;
    }
    Outcome lock() override
    {
        const Outcome outcome = m_inner.lock();
        if (outcome == Outcome::Accepted)
            sent.push_back({{}, 0, Framing::Bare, true});
        return outcome;
    }
    Status sendWithoutReply(const ControllerCommand& command) override
    {
        const Status done = m_inner.sendWithoutReply(command);
        if (done)
            sent.push_back({command, 0, Framing::Bare});
        return done;
    }
    void pause(int ms) override { m_inner.pause(ms); }
    void betweenCommands() override { m_inner.betweenCommands(); }
    std::optional<SendFault> fault(const ControllerCommand& command, int unlockPort, Framing framing) const override
    {
        return m_inner.fault(command, unlockPort, framing);
    }
    std::optional<SendFault> lockFault() const override { return m_inner.lockFault(); }
    Status end() override { return m_inner.end(); }

    std::vector<Sent> sent;

private:
    CommandTransport& m_inner;
};

// One upload of `tables` on a rig of its mode, every serial line answered "+".
struct RigRun {
    using Result = UploadRunner::Result;

    RigRun(const SettingsTables& tables, const UploadRun& run)
    {
        rig.tables = tables;
        // Keyed by COM3's DTR line as the rig counts it, whatever the file says.
        rig.tables.DTMFComPortValue = "3";
        rig.tables.PTTLine = "1";
        rig.tables.ComPortValue = run.dtmf ? "0" : "2";
        rig.port.setResponder([this](const QByteArray& written) {
            if (written.endsWith('\r'))
                rig.port.queueReply("+");
        });
        if (run.complete)
            rig.dialogs.answer(Dialogs::Answer::Yes);
        // The transport of the mode just set.
        tap.emplace(rig.controller.transport());
        result = run.complete ? CompleteUpload(rig.tables, *tap, rig.dialogs, StemNames).run()
                              : ChangesUpload(rig.tables, *tap, rig.dialogs, StemNames).run();
    }

    bool sentNothing() const { return rig.port.events().empty() && rig.sound.calls().isEmpty(); }
    // A message of the guard where lines or keys leave.
    bool guardRefused() const
    {
        return std::ranges::any_of(rig.dialogs.messages(), [](const ScriptedDialogs::Shown& m) {
            return m.text.contains("in none of its commands") || m.text.contains("was not sent to the Tarvex");
        });
    }

    KeyedDtmfRig rig;
    std::optional<SentTap> tap;
    Result result = Result::NotStarted;
};

// Every changed flag of an upload step that carries `e`, set.
inline void SetFlagsOf(SettingsTables& t, const SettingElement& e)
{
    for (const auto& steps : {ChangesUpload::steps(), CompleteUpload::steps()})
        for (const UploadStep& step : steps)
            if (step.build) {
                const std::vector<SettingElement> from = step.build(t).from;
                if (std::ranges::find(from, e) != from.end())
                    for (const StepFlag& flag : step.flags)
                        flag.ref(t) = true;
            }
}
