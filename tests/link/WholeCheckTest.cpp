#include "editors/ports/NewCodeSender.h"

#include "MemoryProfile.h"
#include "SentSettings.h"
#include "UploadRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

// The uploads on the real transports, over the fake port, the capturing sound
// output and the fake clock: the check before the first line and the guard
// where lines and keys leave must agree, so that a run the check lets through
// goes out whole and one it refuses sends nothing and keys nothing.

namespace {

using S = SettingsTables;
using Result = UploadRunner::Result;

} // namespace

// Each fault the check once let through, alone in the sample configuration
// and its setting marked changed: every upload that would carry it sends
// nothing, keys nothing, and names the setting once. A fault an upload does
// not carry stops nothing.
TEST(WholeCheck, EachFaultAloneSendsNothingAndKeysNothing)
{
    struct Row {
        const char* fault;
        std::function<void(S&)> make;
        QString named;
        bool serialChanges = true, serialComplete = true, dtmf = true;
    };
    const Row rows[] = {
        {"a trip value with a letter", [](S& t) { t.MeterSetPoint[1] = "12x"; t.MeterAlarmChanged[1] = true; },
         "MeterSetPoint (Tab), number 1: \"12x\""},
        {"a CTCSS code with a letter", [](S& t) { t.CTCSS[1] = "1x"; t.RemoteMemoryChanged = true; },
         "CTCSS (Tab), number 1: \"1x\""},
        {"a CTCSS code as a frequency", [](S& t) { t.CTCSS[2] = "67.0"; t.RemoteMemoryChanged = true; },
         "CTCSS (Tab), number 2: \"67.0\""},
        // The serial changes-only upload sends neither code.
        {"the lock code equal to the terminator",
         [](S& t) { t.CurrentLock = "D"; t.Terminator = "D"; t.HangTimeChanged[1] = true; }, "Lock (Tab): \"D\"",
         false},
        {"a run code holding the terminator",
         [](S& t) { t.Terminator = "#"; t.MacroCode[1] = "12#"; t.MacroCodeChanged[1] = true; },
         "MacroCode (Tab), number 1: \"12#\""},
        {"a DTMF memory holding the terminator",
         [](S& t) { t.Terminator = "#"; t.DTMFMemory[1] = "1 2 #"; t.DTMFMemoryChanged[1] = true; },
         "DTMFMemory (Tab), number 1: \"1 2 #\""},
        {"a prefix holding a D, which DTMF mode plays as the terminator",
         [](S& t) { t.Terminator = "#"; t.CommandPrefix = "12D"; t.CommandPrefixChanged = true; },
         "CommandPrefix (Tab): \"12D\"", false, false},
        {"a day of week no list offers", [](S& t) { t.DOW[3] = "10"; t.SetPointChanged[3] = true; },
         "DOW (Tab), number 3: \"10\""},
        {"a start hour no list offers", [](S& t) { t.Hours[3] = "24"; t.SetPointChanged[3] = true; },
         "Hours (Tab), number 3: \"24\""},
        {"radio type 6", [](S& t) { t.RadioType = "6"; t.RadioTypeChanged = true; }, "RadioType (Tab): \"6\""},
        {"access mode 3", [](S& t) { t.PLAccess[2] = "3"; t.PLAccessChanged[2] = true; },
         "PLAccess (Tab), port 2: \"3\""},
        {"alarm input 2", [](S& t) { t.Alarm[4] = "2"; t.AlarmChanged[4] = true; }, "Alarm (Tab), number 4: \"2\""},
    };
    for (const Row& row : rows) {
        for (const UploadRun& run : Runs) {
            SCOPED_TRACE(std::string(row.fault) + ", " + run.name());
            SettingsTables t = Sample();
            row.make(t);
            const bool carried = run.dtmf ? row.dtmf : run.complete ? row.serialComplete : row.serialChanges;
            const RigRun out(t, run);
            EXPECT_FALSE(out.guardRefused());
            if (!carried) {
                EXPECT_EQ(out.result, Result::Completed);
                continue;
            }
            EXPECT_EQ(out.result, Result::NotStarted);
            EXPECT_TRUE(out.sentNothing()) << "no port opened, no transmitter keyed, no tone";
            EXPECT_EQ(out.rig.unkeyedMs, 0);
            const QStringList texts = out.rig.dialogs.untitledTexts();
            ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
            EXPECT_TRUE(texts.front().startsWith("Nothing was sent to the Tarvex")) << texts.front().toStdString();
            EXPECT_EQ(texts.front().count(row.named), 1) << texts.front().toStdString();
        }
    }
}

// Random configurations: settings the uploads send given values of every
// kind (a letter, a blank, the terminator, a D, a byte 255, a number out of
// range, a word, an empty text), with random codes in use. Whatever the check
// lets through goes out whole and the guard refuses nothing; whatever it
// refuses sends nothing and keys nothing.
TEST(WholeCheck, WhatPassesTheCheckGoesOutWholeTheGuardRefusingNothing)
{
    const QStringList values{"",     "0",     "1",     "2",       "5",     "9",     "10",      "24",
                             "25",   "0A",    "255",   "65535",   "12x",   "1*2",   "#",       "D",
                             "d",    "12#",   "12D",   "1 2",     "A",     "ABC",   "NONE STORED",
                             "-5",   "A5",    "\u00FF", "013 037", "HELLO", "1465201", "08",  "67.0",
                             " 7 ",  "*",     "4A3*#", "1 2 3 A"};
    const QStringList codes{"D", "#", "*", "d", "9", "12", "A", "\u00FF"};
    const std::vector<SettingElement> sendable = SettingsTheUploadsSend(Sample());
    std::mt19937 random(20261212);
    const auto pick = [&random](const auto& list) {
        return list[std::uniform_int_distribution<int>(0, static_cast<int>(list.size()) - 1)(random)];
    };
    int passed = 0, refused = 0;
    for (int n = 0; n < 60; ++n) {
        SettingsTables t = Sample();
        t.Terminator = n % 2 ? pick(codes) : QStringLiteral("D");
        t.CurrentLock = n % 3 ? QStringLiteral("9") : pick(codes);
        t.CurrentPortUnlock[1 + n % 3] = n % 4 ? QStringLiteral("123") : pick(codes) + pick(codes);
        for (int k = 0; k < 1 + n % 2; ++k) {
            const SettingElement e = pick(sendable);
            const int count = e.setting.count(t);
            const SettingElement at{e.setting, e.setting.isArray() ? 1 + n % count : 0};
            at.value(t) = pick(values);
            SetFlagsOf(t, at);
        }
        for (const UploadRun& run : Runs) {
            if (run.dtmf && run.complete && n % 10 != 0)
                continue; // a whole configuration in tones takes long; one in ten is enough
            SCOPED_TRACE("configuration " + std::to_string(n) + ", " + run.name());
            const RigRun out(t, run);
            EXPECT_FALSE(out.guardRefused()) << out.rig.dialogs.untitledTexts().join(u'\n').toStdString();
            EXPECT_NE(out.result, Result::Stopped);
            if (out.result == Result::NotStarted) {
                ++refused;
                EXPECT_TRUE(out.sentNothing());
            } else {
                ++passed;
                EXPECT_FALSE(out.rig.port.keyed()) << "released at the end";
            }
        }
    }
    // Both ways are walked.
    EXPECT_GT(passed, 20);
    EXPECT_GT(refused, 20);
}

// Nothing to send: the changes-only upload opens no port and keys nothing,
// and says it is complete with nothing sent.
TEST(WholeCheck, NothingToSendOpensNoPortAndKeysNothing)
{
    for (const bool dtmf : {false, true}) {
        SCOPED_TRACE(dtmf ? "DTMF" : "serial");
        SettingsTables t = Sample();
        for (const UploadStep& step : ChangesUpload::steps())
            for (const StepFlag& flag : step.flags)
                flag.ref(t) = false;
        const RigRun out(t, {dtmf, false});
        EXPECT_EQ(out.result, Result::Completed);
        EXPECT_TRUE(out.sentNothing());
        ASSERT_EQ(out.rig.dialogs.untitledTexts().size(), 1);
        EXPECT_TRUE(out.rig.dialogs.untitledTexts()[0].startsWith("Update Complete\nNothing was sent to the Tarvex: "));
    }
}

// An erased controller's codes refuse every upload in DTMF mode; the message
// names the way out, and following it (new codes sent in serial mode) lets
// the next DTMF upload go out.
TEST(WholeCheck, UnplayableCodesInUseNameTheWayOutAndItWorks)
{
    const QString ff = QStringLiteral("\u00FF");
    SettingsTables t = Sample();
    for (int port = 1; port <= Count::Ports; ++port)
        t.CurrentPortUnlock[port] = ff.repeated(8);
    t.CurrentLock = ff.repeated(4);
    t.Terminator = ff;
    t.HangTimeChanged[1] = true;

    const RigRun refusedRun(t, {true, false});
    ASSERT_EQ(refusedRun.result, Result::NotStarted);
    const QString text = refusedRun.rig.dialogs.untitledTexts().join(u'\n');
    EXPECT_TRUE(text.contains("choose a COM port (serial mode), send new codes")) << text.toStdString();

    // New codes sent at once are refused too in DTMF mode, with the same way
    // out and no "Apply again", which would only repeat the refusal.
    KeyedDtmfRig rig;
    rig.tables = t;
    rig.tables.ComPortValue = "0";
    rig.tables.CurrentDatFile = "a.dat";
    rig.port.setResponder([&rig](const QByteArray& written) {
        if (written.endsWith('\r'))
            rig.port.queueReply("+");
    });
    MemoryProfile profile;
    const std::vector<NewCode> fresh{{NewCode::Kind::Terminator, 0, "D"},
                                     {NewCode::Kind::Lock, 0, "9"},
                                     {NewCode::Kind::PortUnlock, 1, "123"},
                                     {NewCode::Kind::PortUnlock, 2, "456"},
                                     {NewCode::Kind::PortUnlock, 3, "789"}};
    EXPECT_EQ(NewCodeSender(rig.tables, profile, rig.dialogs, rig.controller).send(fresh), 0);
    const QString atOnce = rig.dialogs.untitledTexts().join(u'\n');
    EXPECT_TRUE(atOnce.contains("choose a COM port (serial mode)")) << atOnce.toStdString();
    EXPECT_FALSE(atOnce.contains("Apply again")) << atOnce.toStdString();

    // Serial mode: the new codes go out, the lock code and the terminator at
    // once, the unlock codes with the next upload.
    rig.tables.ComPortValue = "2";
    EXPECT_EQ(NewCodeSender(rig.tables, profile, rig.dialogs, rig.controller).send(fresh), 5);

    // Until that upload the Tarvex does not know the new unlock codes: a DTMF
    // upload, whose frames they would open, sends nothing and keeps them marked.
    rig.tables.ComPortValue = "0";
    rig.dialogs.clear();
    EXPECT_EQ(ChangesUpload(rig.tables, rig.controller.transport(), rig.dialogs).run(), Result::NotStarted);
    const QString waiting = rig.dialogs.untitledTexts().join(u'\n');
    EXPECT_TRUE(waiting.contains("\"123\": it waits to be sent in serial mode")) << waiting.toStdString();
    EXPECT_FALSE(waiting.contains("send new codes")) << waiting.toStdString();
    EXPECT_TRUE(rig.sound.calls().isEmpty());
    for (int port = 1; port <= Count::Ports; ++port)
        EXPECT_TRUE(rig.tables.CurrentPortUnlockChanged[port]);

    // The serial upload the message names sends them.
    rig.tables.ComPortValue = "2";
    const qsizetype lines = rig.port.written().count('\r');
    EXPECT_EQ(ChangesUpload(rig.tables, rig.controller.transport(), rig.dialogs).run(), Result::Completed);
    for (const char* line : {"1*9000123\r", "2*9000456\r", "3*9000789\r"})
        EXPECT_TRUE(rig.port.written().contains(line)) << line;
    EXPECT_GT(rig.port.written().count('\r'), lines);
    rig.tables.HangTimeChanged[1] = true;

    // Back in DTMF mode the waiting edit goes out, opened with the new code.
    rig.tables.ComPortValue = "0";
    EXPECT_EQ(ChangesUpload(rig.tables, rig.controller.transport(), rig.dialogs).run(), Result::Completed);
    EXPECT_TRUE(rig.heard().startsWith("123D*1000")) << rig.heard().toStdString();
    EXPECT_FALSE(rig.tables.HangTimeChanged[1]);
}

// A stored value holding a character that is no key, a byte 255 from an
// erased controller's memory or a file among them: the message quotes the
// value and that character as they are stored, never a capital of them.
TEST(WholeCheck, ARefusedValueIsQuotedAsItIsStored)
{
    const QString ff = QStringLiteral("\u00FF");
    struct Row {
        const char* what;
        SettingElement element;
        QString value;
        QString line; // the message's line for it
        bool serialChanges = true; // the serial changes-only upload carries it
    };
    const Row rows[] = {
        {"an erased terminator", ElementOf(&S::Terminator), ff,
         "Terminator (Tab): \"" + ff + "\" holds \"" + ff + "\", which is no DTMF key", false},
        {"a terminator that is no key", ElementOf(&S::Terminator), "e",
         "Terminator (Tab): \"e\" holds \"e\", which is no DTMF key", false},
        {"an erased lock code", ElementOf(&S::CurrentLock), ff.repeated(4),
         "Lock (Tab): \"" + ff.repeated(4) + "\" holds \"" + ff + "\", which is no DTMF key", false},
        {"an unlock code", ElementOf(&S::CurrentPortUnlock, 1), "12" + ff,
         "CurrentPortUnlock (Tab), port 1: \"12" + ff + "\" holds \"" + ff + "\", which is no DTMF key"},
        {"a run code", ElementOf(&S::MacroCode, 1), "1" + ff + "2",
         "MacroCode (Tab), number 1: \"1" + ff + "2\" holds \"" + ff + "\", which is no DTMF key"},
    };
    for (const Row& row : rows) {
        for (const UploadRun& run : Runs) {
            SCOPED_TRACE(std::string(row.what) + ", " + run.name());
            SettingsTables t = Sample();
            row.element.value(t) = row.value;
            t.HangTimeChanged[1] = true;
            SetFlagsOf(t, row.element);
            const RigRun out(t, run);
            if (!run.dtmf && !run.complete && !row.serialChanges) {
                EXPECT_EQ(out.result, Result::Completed);
                continue;
            }
            EXPECT_EQ(out.result, Result::NotStarted);
            const QString text = out.rig.dialogs.untitledTexts().join(u'\n');
            EXPECT_EQ(text.count(row.line), 1) << text.toStdString();
            EXPECT_FALSE(text.contains(QChar(0x178))) << text.toStdString();
        }
    }
}
