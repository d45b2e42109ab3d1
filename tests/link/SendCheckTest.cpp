#include "editors/ports/NewCodeSender.h"
#include "link/ChangesUpload.h"
#include "link/ClockSetting.h"
#include "link/CommandCatalogue.h"
#include "link/CompleteUpload.h"
#include "link/VoiceTrackRecording.h"
#include "store/CourtesyArrays.h"
#include "store/KeyRegistry.h"
#include "store/SettingsTables.h"

#include "DtmfRig.h"
#include "MemoryProfile.h"
#include "RecordingTransport.h"
#include "ScriptedDialogs.h"
#include "SentSettings.h"
#include "StoreFixture.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using S = SettingsTables;
using Result = UploadRunner::Result;

// Names every setting by its stem, as if a tab showed it so.
QStringList StemNames(const std::vector<Setting>& settings)
{
    return {FindStem(settings.front()).name + " (Tab)"};
}

// A changed flag of the tables: a single one, or an element of an array.
std::function<bool&(S&)> Flag(bool S::* flag)
{
    return [flag](S& t) -> bool& { return t.*flag; };
}
std::function<bool&(S&)> Flag(FlagArray S::* flags, int i)
{
    return [flags, i](S& t) -> bool& { return (t.*flags)[i]; };
}

// Every changed flag an upload step reads, set.
void FlagEverything(SettingsTables& t)
{
    for (const UploadStep& step : ChangesUpload::steps())
        for (const StepFlag& flag : step.flags)
            flag.ref(t) = true;
}

// The four uploads, each a bit of a mask.
struct UploadRun {
    bool dtmf;
    bool complete;
    int bit;
    std::string name() const
    {
        return std::string(dtmf ? "DTMF" : "serial") + (complete ? ", complete" : ", changes only");
    }
};
constexpr int SerialChanges = 1, SerialComplete = 2, DtmfChanges = 4, DtmfComplete = 8, EveryRun = 15;
constexpr UploadRun Runs[] = {{false, false, SerialChanges},
                               {false, true, SerialComplete},
                               {true, false, DtmfChanges},
                               {true, true, DtmfComplete}};

// One upload of the tables; a complete one confirmed only when `confirm`.
struct Uploaded {
    Uploaded(SettingsTables& t, const UploadRun& run, bool confirm) : link(run.dtmf)
    {
        if (run.complete && confirm)
            dialogs.answer(Dialogs::Answer::Yes);
        result = run.complete ? CompleteUpload(t, link, dialogs, StemNames).run()
                              : ChangesUpload(t, link, dialogs, StemNames).run();
    }
    RecordingTransport link;
    ScriptedDialogs dialogs;
    Result result;
};

// A value of each kind that its editor refuses, put into the sample
// configuration past the editors (a hand-edited file, a download), its
// setting marked changed. Where the run sends it, nothing goes out: no port,
// no key, no flag cleared, one message naming it. Where the run does not
// send it (a code the serial changes-only upload never carries, an alarm
// macro DTMF mode skips), the upload goes out as ever.
TEST(UploadCheck, AValueTheControllerCannotTakeStopsEveryUploadThatWouldSendIt)
{
    struct Row {
        const char* kind;
        SettingElement element;
        QString value;
        std::function<bool&(S&)> flag;
        QString named; // the name and number the message gives
        int sentBy = EveryRun; // the uploads that send it
    };
    const Row rows[] = {
        {"letters in a code", ElementOf(&S::CommandPrefix), "4a315", Flag(&S::CommandPrefixChanged),
         "CommandPrefix (Tab)"},
        {"a letter in a run code", ElementOf(&S::MacroCode, 1), "7x46",
         Flag(&S::MacroCodeChanged, 1), "MacroCode (Tab), number 1"},
        {"a short macro's run code", ElementOf(&S::ShortMacroCode, 2), "7046 2",
         Flag(&S::ShortMacroCodeChanged, 2), "ShortMacroCode (Tab), number 42"},
        {"a dash in a number to dial", ElementOf(&S::AutoDial, 1), "555-1234",
         Flag(&S::AutoDialChanged, 1), "AutoDial (Tab), number 1"},
        {"a toll entry", ElementOf(&S::TollRestrict, 3), "1 900", Flag(&S::TollRestrictChanged, 3),
         "TollRestrict (Tab), number 3"},
        {"a word outside the vocabulary", ElementOf(&S::VoiceID1, 1), "FOO BAR",
         Flag(&S::VoiceID1Changed, 1), "VoiceID1 (Tab), port 1"},
        {"a message macro word", ElementOf(&S::MessageMacro, 1), "HELLO XYZZY",
         Flag(&S::MessageMacroChanged, 1), "MessageMacro (Tab), number 1"},
        {"no CW character", ElementOf(&S::CWID2, 3), "T QQ", Flag(&S::CWID2Changed, 3),
         "CWID2 (Tab), port 3"},
        {"no function code", ElementOf(&S::Macro, 2), "013 999", Flag(&S::MacroChanged, 2),
         "Macro (Tab), number 2"},
        {"letters in a number", ElementOf(&S::HangTime, 2), "5x", Flag(&S::HangTimeChanged, 2),
         "HangTime (Tab), port 2"},
        {"a tone above the box's range", ElementOf(CourtesyArray(2, CourtesyField::Tone, 5), 3), "4000",
         Flag(&S::P2Seg3Changed, 3), "P2Tone5 (Tab), number 3"},
        {"a switch neither on nor off", ElementOf(&S::TxEnable, 3), "2", Flag(&S::TxEnableChanged, 3),
         "TxEnable (Tab), port 3"},
        {"no set of ports", ElementOf(&S::DTMFPort), "4", Flag(&S::CommandPrefixChanged),
         "DTMFPort (Tab)"},
        {"a minute of a set point", ElementOf(&S::Minutes, 4), "75", Flag(&S::SetPointChanged, 4),
         "Minutes (Tab), number 4"},
        {"a remote base frequency", ElementOf(&S::FreqString, 4), "14652",
         Flag(&S::RemoteMemoryChanged), "FreqString (Tab), number 4"},
        {"a DTMF memory key", ElementOf(&S::DTMFMemory, 5), "1 X", Flag(&S::DTMFMemoryChanged, 5),
         "DTMFMemory (Tab), number 5"},
        {"a clock correction", ElementOf(&S::ClockCorrection), "a1",
         Flag(&S::ClockCorrectionChanged), "ClockCorrection (Tab)"},
        {"an alarm macro, sent in serial mode only", ElementOf(&S::AlarmHighMacroNum, 2), "95",
         Flag(&S::AlarmHighMacroNumChanged, 2), "AlarmHighMacroNum (Tab), number 2", SerialChanges | SerialComplete},
        // The codes in use frame every DTMF command; serially only the
        // complete upload sends them, and the changes-only upload a new
        // unlock code. Marked in DTMF mode, a new unlock code waits for a
        // serial upload, and refuses the DTMF ones too.
        {"the lock code", ElementOf(&S::CurrentLock), "\u00FF", Flag(&S::HangTimeChanged, 1),
         "Lock (Tab)", EveryRun & ~SerialChanges},
        {"the terminator", ElementOf(&S::Terminator), "\u00FF", Flag(&S::HangTimeChanged, 1),
         "Terminator (Tab)", EveryRun & ~SerialChanges},
        {"port 2's unlock code", ElementOf(&S::CurrentPortUnlock, 2), "\u00FF\u00FF\u00FF\u00FF\u00FF",
         Flag(&S::HangTimeChanged, 2), "CurrentPortUnlock (Tab), port 2", EveryRun & ~SerialChanges},
        {"a new unlock code", ElementOf(&S::CurrentPortUnlock, 3), "37x64",
         Flag(&S::CurrentPortUnlockChanged, 3), "CurrentPortUnlock (Tab), port 3", EveryRun},
    };
    StoreFixture store;
    SettingsTables sample;
    store.read(QStringLiteral(SAMPLE_DAT), sample);
    for (const Row& row : rows) {
        for (const UploadRun& run : Runs) {
            SCOPED_TRACE(std::string(row.kind) + ", " + run.name());
            SettingsTables t = sample;
            row.element.value(t) = row.value;
            row.flag(t) = true;
            const bool sent = (row.sentBy & run.bit) != 0;

            const Uploaded out(t, run, !sent);
            if (!sent) {
                EXPECT_EQ(out.result, Result::Completed);
                continue;
            }
            EXPECT_EQ(out.result, Result::NotStarted);
            EXPECT_EQ(out.link.begins(), 0) << "no port opened, no transmitter keyed";
            EXPECT_TRUE(out.link.sent().empty());
            EXPECT_TRUE(row.flag(t)) << "the flag stays for the next upload";
            EXPECT_EQ(row.element.value(t), row.value);
            ASSERT_EQ(out.dialogs.messages().size(), 1u) << "no question before the refusal";
            const QString text = out.dialogs.messages().front().text;
            EXPECT_TRUE(text.startsWith("Nothing was sent to the Tarvex")) << text.toStdString();
            EXPECT_TRUE(text.contains(row.named + ": \"" + row.value + "\"")) << text.toStdString();
        }
    }
}

// Every setting an upload sends has its rule: a byte 255 is refused for each.
// A command whose setting has no rule would send it unchecked.
TEST(UploadCheck, EverySettingAnUploadSendsHasARule)
{
    StoreFixture store;
    SettingsTables t;
    store.read(QStringLiteral(SAMPLE_DAT), t);
    t.Monthly.fill("1"); // the week goes out too
    const std::vector<SettingElement> sent = SettingsTheUploadsSend(t);
    EXPECT_GT(sent.size(), 150u);
    for (const SettingElement& e : sent) {
        const Setting& setting = e.setting;
        EXPECT_TRUE(SendRefusal(setting, QStringLiteral("\u00FF")).has_value()) << FindStem(setting).name.toStdString();
    }
}

// Every value that cannot go out is named, each once, in one message.
TEST(UploadCheck, OneMessageNamesEveryValueOnce)
{
    StoreFixture store;
    SettingsTables t;
    store.read(QStringLiteral(SAMPLE_DAT), t);
    t.CommandPrefix = "4a315";
    t.MacroCode[1] = "7x46";
    t.AutoDial[1] = "555-1234";
    FlagEverything(t);
    const Uploaded out(t, Runs[1], false);
    ASSERT_EQ(out.dialogs.messages().size(), 1u);
    EXPECT_EQ(out.dialogs.messages().front().text,
              "Nothing was sent to the Tarvex, because it cannot take these values:\n\n"
              "MacroCode (Tab), number 1: \"7x46\" holds \"x\", which is no DTMF key the Tarvex takes here (0-9, *, "
              "#, A-C)\n"
              "CommandPrefix (Tab): \"4a315\" holds \"a\", which is no DTMF key the Tarvex takes here (0-9, *, #, "
              "A-D)\n"
              "AutoDial (Tab), number 1: \"555-1234\" holds \"-\", which is no DTMF key the Tarvex takes here (0-9, "
              "*, #, A-D)");
}

// The shipped sample and the defaults of a missing file go out whole, as
// before: every command of the complete upload and, with every flag set, of
// the changes-only upload, and the end message only.
TEST(UploadCheck, TheSampleAndTheDefaultsSendEveryLine)
{
    StoreFixture store;
    SettingsTables sample, defaults;
    store.read(QStringLiteral(SAMPLE_DAT), sample);
    store.readDefaults(defaults);
    for (const auto& [name, tables] : {std::pair{"sample", &sample}, std::pair{"defaults", &defaults}}) {
        for (const UploadRun& run : Runs) {
            SCOPED_TRACE(std::string(name) + ", " + run.name());
            SettingsTables t = *tables;
            FlagEverything(t);
            // In DTMF mode only a code applied in serial mode is marked, and
            // it waits for a serial upload.
            if (run.dtmf)
                for (int port = 1; port <= Count::Ports; ++port)
                    t.CurrentPortUnlockChanged[port] = false;
            const Uploaded out(t, run, true);
            EXPECT_EQ(out.result, Result::Completed);
            EXPECT_EQ(out.dialogs.messages().size(), run.complete ? 2u : 1u) << "the question and the end";
            EXPECT_FALSE(out.dialogs.messages().back().text.contains("cannot take"));
            // With the reset, 1,025 serial lines; 974 DTMF commands.
            if (run.complete && run.dtmf) {
                EXPECT_EQ(out.link.sent().size(), 974u);
            }
            if (run.complete && !run.dtmf) {
                EXPECT_EQ(out.link.lines().size(), 1024);
            }
        }
    }
}

} // namespace

namespace {

// A command sent at once, on a rig of its mode.
struct AtOnceRow {
    const char* what;
    bool dtmf;
    SettingElement code;
    QString value;
    QString named; // empty: the run does not carry the code and goes out
};

bool SendAtOnce(const char* what, KeyedDtmfRig& rig)
{
    const QString name = QString::fromLatin1(what);
    if (name == "erase all macros") {
        // As the macros editor sends it.
        AtOnce erase;
        erase.commands = {BuildCommand(CommandId::EraseAllMacros, rig.tables)};
        erase.serialPausesMs = {50};
        erase.closePortAfter = true;
        return rig.controller.sendAtOnce(erase).ok();
    }
    if (name == "set the clock")
        return SetControllerClock(rig.tables, rig.controller, rig.dialogs, rig.clock);
    if (name == "record a voice track") {
        TempDir dir;
        rig.tables.WavFileName = dir.write("voice.wav", SineWav(8000, 1, 100, 1000));
        return RecordVoiceTrack(rig.tables, rig.controller, rig.dialogs, 3);
    }
    MemoryProfile profile;
    rig.tables.CurrentDatFile = "a.dat";
    NewCodeSender sender(rig.tables, profile, rig.dialogs, rig.controller);
    if (name == "a new lock code")
        return sender.send({{NewCode::Kind::Lock, 0, "5"}}) == 1;
    if (name == "a new unlock code of port 1")
        return sender.send({{NewCode::Kind::PortUnlock, 1, "2468"}}) == 1;
    return sender.send({{NewCode::Kind::PortUnlock, 2, "2468"}}) == 1;
}

} // namespace

// The commands sent at once check the codes in use that frame them: one the
// controller cannot take is named and nothing goes out, no port opened, no
// transmitter keyed, no sound. A code the run does not carry stops nothing.
TEST(AtOnceCheck, ACodeInUseTheControllerCannotTakeStopsTheCommandsThatCarryIt)
{
    const QString ff = QStringLiteral("\u00FF");
    const AtOnceRow rows[] = {
        {"erase all macros", true, ElementOf(&S::CurrentPortUnlock, 1), "1" + ff, "The unlock code in use, port 1"},
        {"set the clock", true, ElementOf(&S::Terminator), ff, "The terminator digit in use"},
        {"record a voice track", true, ElementOf(&S::CurrentLock), ff, "The lock code in use"},
        {"record a voice track", false, ElementOf(&S::CurrentLock), ff, "The lock code in use"},
        {"record a voice track", false, ElementOf(&S::Terminator), "#" + ff, "The terminator digit in use"},
        {"a new lock code", true, ElementOf(&S::CurrentPortUnlock, 1), "12x", "The unlock code in use, port 1"},
        {"a new unlock code", true, ElementOf(&S::CurrentPortUnlock, 2), ff, "The unlock code in use, port 2"},
        // Serial lines carry no code here; a new lock code closes its frame itself.
        {"erase all macros", false, ElementOf(&S::CurrentLock), ff, {}},
        {"set the clock", false, ElementOf(&S::CurrentPortUnlock, 1), ff, {}},
        {"a new lock code", true, ElementOf(&S::CurrentLock), ff, {}},
    };
    for (const AtOnceRow& row : rows) {
        SCOPED_TRACE(std::string(row.what) + (row.dtmf ? ", DTMF" : ", serial"));
        KeyedDtmfRig rig;
        if (!row.dtmf)
            rig.tables.ComPortValue = "2";
        rig.port.setResponder([&rig](const QByteArray& written) {
            if (written.endsWith('\r'))
                rig.port.queueReply("+");
        });
        row.code.value(rig.tables) = row.value;

        const bool sent = SendAtOnce(row.what, rig);
        if (row.named.isEmpty()) {
            EXPECT_TRUE(sent);
            continue;
        }
        EXPECT_FALSE(sent);
        EXPECT_TRUE(rig.port.events().empty()) << "no port opened, no line keyed";
        EXPECT_TRUE(rig.sound.calls().isEmpty());
        ASSERT_FALSE(rig.dialogs.messages().empty());
        const QString text = rig.dialogs.messages().front().text;
        EXPECT_TRUE(text.startsWith("Nothing was sent to the Tarvex")) << text.toStdString();
        EXPECT_TRUE(text.contains(row.named + ": \"" + row.value + "\"")) << text.toStdString();
    }
}

// A digit terminator, which the commands' own keys hold, and a port's unlock
// code applied in serial mode, which the Tarvex does not know yet, stop every
// command sent at once in DTMF mode: nothing sent, nothing keyed, one message
// naming why. Serial lines are cut by neither, and go out.
TEST(AtOnceCheck, ADigitTerminatorOrAnUnlockCodeWaitingForSerialStopsTheTonesOnly)
{
    struct Codes {
        const char* what;
        std::function<void(S&)> make;
        QString named; // in the DTMF message
    };
    const Codes codes[] = {
        {"a digit terminator", [](S& t) { t.Terminator = "5"; }, "The terminator digit in use: \"5\""},
        {"port 1's unlock code waiting for a serial upload", [](S& t) { t.CurrentPortUnlockChanged[1] = true; },
         "The unlock code in use, port 1: \"123\": it waits to be sent in serial mode"},
    };
    for (const Codes& c : codes)
        for (const char* what : {"erase all macros", "set the clock", "record a voice track",
                                 "a new unlock code of port 1"})
            for (const bool dtmf : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + ", " + what + (dtmf ? ", DTMF" : ", serial"));
                KeyedDtmfRig rig;
                if (!dtmf)
                    rig.tables.ComPortValue = "2";
                rig.port.setResponder([&rig](const QByteArray& written) {
                    if (written.endsWith('\r'))
                        rig.port.queueReply("+");
                });
                c.make(rig.tables);
                const S before = rig.tables;

                const bool sent = SendAtOnce(what, rig);
                const QString text = rig.dialogs.untitledTexts().join(u'\n');
                if (!dtmf) {
                    EXPECT_TRUE(sent) << text.toStdString();
                    continue;
                }
                EXPECT_FALSE(sent);
                EXPECT_TRUE(rig.port.events().empty()) << "no port opened, no line keyed";
                EXPECT_TRUE(rig.sound.calls().isEmpty());
                EXPECT_EQ(rig.unkeyedMs, 0);
                EXPECT_TRUE(text.startsWith("Nothing was sent to the Tarvex")) << text.toStdString();
                EXPECT_EQ(text.count(c.named), 1) << text.toStdString();
                // A new code the Tarvex did not get is not taken.
                EXPECT_EQ(rig.tables.CurrentPortUnlock[1], before.CurrentPortUnlock[1]);
                EXPECT_EQ(rig.tables.CurrentPortUnlockChanged[1], before.CurrentPortUnlockChanged[1]);
            }
}

// The one DTMF run a digit terminator lets out is the one that replaces it,
// and only when its frame holds no such key: "*9020" holds a 2, not a 5.
TEST(AtOnceCheck, ANewTerminatorReplacesADigitOneOnlyWhenItsFrameHoldsNone)
{
    struct Case {
        QString inUse;
        QString heard; // empty: refused
    };
    for (const Case& c : {Case{"5", "1235" "*9020#5" "05"}, Case{"2", {}}}) {
        SCOPED_TRACE(c.inUse.toStdString());
        KeyedDtmfRig rig;
        rig.tables.Terminator = c.inUse;
        rig.tables.CurrentDatFile = "a.dat";
        MemoryProfile profile;
        const int taken = NewCodeSender(rig.tables, profile, rig.dialogs, rig.controller)
                              .send({{NewCode::Kind::Terminator, 0, "#"}});
        EXPECT_EQ(rig.unkeyedMs, 0);
        const QString text = rig.dialogs.untitledTexts().join(u'\n');
        if (!c.heard.isEmpty()) {
            EXPECT_EQ(taken, 1) << text.toStdString();
            EXPECT_EQ(rig.heard(), c.heard);
            EXPECT_EQ(rig.tables.Terminator, "#");
            continue;
        }
        EXPECT_EQ(taken, 0);
        EXPECT_TRUE(rig.sound.calls().isEmpty());
        EXPECT_EQ(rig.tables.Terminator, c.inUse);
        EXPECT_EQ(text.count("The terminator digit in use: \"" + c.inUse + "\""), 1) << text.toStdString();
    }
}
