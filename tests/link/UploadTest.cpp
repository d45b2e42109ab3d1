/*
 * Runs ChangesUpload and CompleteUpload over a RecordingTransport with scripted dialogs. Each test
 * checks which lines and keys go out, in what order and framing, which changed flags are cleared,
 * and what the user is told for each outcome. Configured() supplies the table every test starts
 * from. The later tests capture whole uploads with Uploaded(). They show that a setting a download
 * marks with NoneStored goes out exactly as an empty one, in both modes and both uploads. They
 * also show that an erased memory image sends nothing at all.
 */
#include "download/LoadEram.h"
#include "download/MemoryLayout.h"
#include "link/ChangesUpload.h"
#include "link/CompleteUpload.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"

#include "RecordingTransport.h"
#include "ScriptedDialogs.h"
#include "StoreFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Result = UploadRunner::Result;

// The base table: port 1 and 2 hang times 50 and 60 (seen as "1*100050" and "2*100060"), a fan
// time of 30, unlock codes for three ports, lock "1234", terminator "#" and alarm type 1 for meter
// 9.
SettingsTables Configured()
{
    SettingsTables t;
    t.HangTime[1] = "50";
    t.HangTime[2] = "60";
    t.FanTime = "30";
    t.CurrentPortUnlock[1] = "111";
    t.CurrentPortUnlock[2] = "222";
    t.CurrentPortUnlock[3] = "333";
    t.CurrentLock = "1234";
    t.Terminator = "#";
    t.MeterAlarmType[9] = "1";
    return t;
}

TEST(ChangesUpload, SendsFlaggedSettingsInOrderAndClearsThem)
{
    SettingsTables t = Configured();
    t.FanTimeChanged = true;        // group 2
    t.HangTimeChanged[2] = true;    // group 1, port 2
    t.HangTimeChanged[1] = true;    // group 1, port 1
    t.MeterAlarmChanged[9] = true;  // never cleared before; cleared after success now
    RecordingTransport link;
    ScriptedDialogs dialogs;

    EXPECT_EQ(ChangesUpload(t, link, dialogs).run(), Result::Completed);
    // Lines go out in step order, not in the order the flags were set: both hang times, then the
    // fan time, then meter 9's alarm line. The adjacent literals simply join into one line.
    EXPECT_EQ(link.lines(), (QStringList{"1*100050", "2*100060", "1*1004" "30", "1*20669*" "*1***"}));
    // Each flag is cleared once its command has been accepted, and the transport is ended exactly
    // once.
    EXPECT_FALSE(t.HangTimeChanged[1] || t.HangTimeChanged[2] || t.FanTimeChanged || t.MeterAlarmChanged[9]);
    EXPECT_EQ(dialogs.untitledTexts(), QStringList{"Update Complete"});
    EXPECT_EQ(link.ends(), 1);

    // Nothing left to send.
    RecordingTransport again;
    // With every flag cleared, a second run still completes but sends nothing.
    EXPECT_EQ(ChangesUpload(t, again, dialogs).run(), Result::Completed);
    EXPECT_TRUE(again.sent().empty());
}

TEST(ChangesUpload, OutcomesDecideFlagsAndStops)
{
    // Sets the outcome of the first command, the hang time of port 1, and what follows from it. A
    // time-out moves on and still completes, clearing the fan flag. A refusal, a give-up or a
    // failure to send stops the run before the fan time is reached. In every case the hang flag
    // survives unless the command was accepted.
    struct Case {
        const char* name;
        Outcome first;
        bool hangKept;  // cleared after success only
        bool fanKept;   // not reached when the run stops
        Result result;
    };
    const Case cases[] = {
        {"accepted", Outcome::Accepted, false, false, Result::Completed},
        {"timed out", Outcome::TimedOut, true, false, Result::Completed},
        {"refused", Outcome::Refused, true, true, Result::Stopped},
        {"gave up", Outcome::GaveUp, true, true, Result::Stopped},
        {"not sent", Outcome::NotSent, true, true, Result::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsTables t = Configured();
        t.HangTimeChanged[1] = true;
        t.FanTimeChanged = true;
        // Stale error and interrupt flags are set beforehand; UpdateError must come out false
        // whatever the outcome.
        t.UpdateError = true; // stale, from an earlier run
        t.UpdateInterrupted = true;
        RecordingTransport link;
        link.script(c.first);
        ScriptedDialogs dialogs;
        EXPECT_EQ(ChangesUpload(t, link, dialogs).run(), c.result);
        EXPECT_EQ(t.HangTimeChanged[1], c.hangKept);
        EXPECT_EQ(t.FanTimeChanged, c.fanKept);
        EXPECT_FALSE(t.UpdateError);
        EXPECT_EQ(link.ends(), 1);
        // A time-out gives no "Update Complete". It gives a single message that counts the
        // commands left unanswered.
        if (c.first == Outcome::TimedOut) {
            ASSERT_EQ(dialogs.untitledTexts().size(), 1);
            EXPECT_FALSE(dialogs.untitledTexts()[0].contains("Update Complete"));
            EXPECT_TRUE(dialogs.untitledTexts()[0].contains("1 command(s) got no answer"));
        }
        if (c.first == Outcome::Refused) {
            EXPECT_TRUE(dialogs.untitledTexts().join("").contains("hang time of port 1"));
        }
        if (c.first == Outcome::NotSent) {
            EXPECT_EQ(dialogs.untitledTexts(), QStringList{"The command for hang time of port 1 was not sent to the "
                                                           "Tarvex. The upload stops here."});
        }
    }
}

TEST(ChangesUpload, InterruptStopsBetweenCommandsAndReleases)
{
    SettingsTables t = Configured();
    t.HangTimeChanged[1] = true;
    t.FanTimeChanged = true;
    RecordingTransport link(true);
    // Raises the interrupt after the first command (index 0). The run stops before the fan time
    // and leaves its flag set, yet still ends the transport once.
    link.after(0, [&t] { t.UpdateInterrupted = true; });
    ScriptedDialogs dialogs;
    EXPECT_EQ(ChangesUpload(t, link, dialogs).run(), Result::Stopped);
    EXPECT_EQ(link.sent().size(), 1u);
    EXPECT_TRUE(t.FanTimeChanged);
    EXPECT_EQ(link.ends(), 1);
}

// A keyed run whose sound failed as it ended is not called complete; a serial
// session that failed only at its close had every line answered already.
TEST(ChangesUpload, ARunThatFailedAtItsEndIsNoCompleteUpload)
{
    for (const bool dtmf : {true, false}) {
        SCOPED_TRACE(dtmf ? "DTMF" : "serial");
        SettingsTables t = Configured();
        t.HangTimeChanged[1] = true;
        RecordingTransport link(dtmf);
        // The end fails in both modes. Only the keyed run counts that as a stop; the serial run
        // still reports "Update Complete".
        link.failEnd("Sound lost");
        ScriptedDialogs dialogs;
        EXPECT_EQ(ChangesUpload(t, link, dialogs).run(), dtmf ? Result::Stopped : Result::Completed);
        EXPECT_EQ(dialogs.untitledTexts().join("").contains("Update Complete"), !dtmf);
        EXPECT_EQ(link.ends(), 1);
    }
}

TEST(ChangesUpload, PortThatWillNotOpenSendsNothing)
{
    SettingsTables t = Configured();
    t.HangTimeChanged[1] = true;
    RecordingTransport link(true);
    // A begin failure sends nothing, keeps the flag and returns NotStarted. The failure text is
    // the only message shown.
    link.failBegin("COM3 is in use");
    ScriptedDialogs dialogs;
    EXPECT_EQ(ChangesUpload(t, link, dialogs).run(), Result::NotStarted);
    EXPECT_TRUE(link.sent().empty());
    EXPECT_TRUE(t.HangTimeChanged[1]);
    EXPECT_EQ(dialogs.untitledTexts(), QStringList{"COM3 is in use"});
}

TEST(CompleteUpload, NoAtTheConfirmationSendsNothing)
{
    SettingsTables t = Configured();
    t.HangTimeChanged[1] = true;
    RecordingTransport link;
    ScriptedDialogs dialogs;
    // Declining the confirmation returns before begin is ever called, and the flags stay set.
    dialogs.answer(Dialogs::Answer::No);
    EXPECT_EQ(CompleteUpload(t, link, dialogs).run(), Result::NotStarted);
    EXPECT_EQ(link.begins(), 0);
    EXPECT_TRUE(t.HangTimeChanged[1]);
}

TEST(CompleteUpload, SerialRunFromTerminatorToReset)
{
    SettingsTables t = Configured();
    t.HangTimeChanged[1] = true;
    t.AutoDialChanged[5] = true;
    RecordingTransport link;
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::Yes);
    CompleteUpload upload(t, link, dialogs);
    UploadProgress last;
    // Keeps only the latest progress report, to check the final value, maximum and text.
    upload.onProgress([&last](const UploadProgress& p) { last = p; });

    EXPECT_EQ(upload.run(), Result::Completed);
    ASSERT_FALSE(link.sent().empty());
    // The complete upload opens with the terminator line framed NoLock, before the first setting's
    // line.
    EXPECT_EQ(link.sent().front().command.serialLines, QStringList{"1*9020#"});
    EXPECT_EQ(link.sent().front().framing, Framing::NoLock);
    EXPECT_EQ(link.lines().at(1), "1*100050");
    // The second to last event is the reset command and the last is the transport's end.
    EXPECT_EQ(link.events().at(link.events().size() - 2), "reset 1*21999");
    EXPECT_EQ(link.events().back(), "end");
    // The last report carries value 722, the upload's maximum and "100% Complete".
    EXPECT_EQ(last.value, 722);
    EXPECT_EQ(last.maximum, CompleteUpload::ProgressMaximum);
    EXPECT_EQ(last.text, "100% Complete");
    // A complete run clears changed flags as well, including one for an auto-dial entry.
    EXPECT_FALSE(t.HangTimeChanged[1] || t.AutoDialChanged[5]);
    EXPECT_EQ(dialogs.untitledTexts().back(), "Complete Upload Is Complete. The Tarvex will now reset.");
}

TEST(CompleteUpload, DtmfRemoteMemoriesShareOneLock)
{
    SettingsTables t = Configured();
    RecordingTransport link(true);
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::Yes);
    EXPECT_EQ(CompleteUpload(t, link, dialogs).run(), Result::Completed);
    // Collects the framing of each command whose last line begins "1*2086". The first nine are
    // NoLock, and only the tenth, framed Full, closes the shared frame.
    std::vector<Framing> memories;
    for (const auto& s : link.sent())
        if (!s.command.serialLines.isEmpty() && s.command.serialLines.back().startsWith("1*2086"))
            memories.push_back(s.framing);
    ASSERT_EQ(memories.size(), 10u);
    for (std::size_t m = 0; m < 9; ++m)
        EXPECT_EQ(memories[m], Framing::NoLock);
    EXPECT_EQ(memories[9], Framing::Full);
    // In DTMF mode no reset event is recorded.
    EXPECT_FALSE(link.events().contains("reset 1*21999")); // no reset in DTMF mode
}

// The enable line follows the alarm type as the file holds it: no editor has
// to run between opening a file and sending it.
TEST(CompleteUpload, MeterAlarmEnableFollowsTheTypeReadFromTheFile)
{
    struct Case {
        const char* type;
        const char* line;
    };
    for (const Case c : {Case{"1", "1160031"}, Case{"2", "1160031"}, Case{"0", "1160030"}}) {
        SCOPED_TRACE(c.type);
        StoreFixture store;
        // The file holds only meter 3's alarm type, so every other meter keeps the default.
        store.read(store.dir.write("alarm.dat", QByteArray("[Analog]\r\nMeterAlarmType(3)=") + c.type + "\r\n"));
        ASSERT_EQ(store.tables.MeterAlarmType[3], c.type);

        store.dialogs.answer(Dialogs::Answer::Yes);
        RecordingTransport link;
        ASSERT_EQ(CompleteUpload(store.tables, link, store.dialogs).run(), Result::Completed);
        // One enable line per meter. The third follows the file's type: types 1 and 2 give
        // "1160031", and 0 gives "1160030".
        const QStringList enables = link.lines().filter(QRegularExpression("^11600\\d\\d$"));
        ASSERT_EQ(enables.size(), Count::Meters);
        EXPECT_EQ(enables[2], c.line);
        EXPECT_EQ(enables[1], "1160020"); // the default type is none
    }
}

// What one upload sends: each command's lines and keys.
struct Sent {
    QStringList lines;
    QList<DtmfPart> keys;
    // The defaulted comparison lets whole uploads be compared with EXPECT_EQ, and PrintTo shows
    // only the lines when they differ.
    bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& s, std::ostream* os) { *os << s.lines.join(u'|').toStdString(); }

// Runs one upload on a copy of t, since it is taken by value, so flags cleared by the run never
// reach the caller. It returns each sent command's lines and keys in order.
std::vector<Sent> Uploaded(SettingsTables t, bool dtmf, bool complete, Result expected = Result::Completed)
{
    RecordingTransport link(dtmf);
    ScriptedDialogs dialogs;
    // Yes is given to the confirmation only when a completed run is expected.
    if (expected == Result::Completed)
        dialogs.answer(Dialogs::Answer::Yes);
    const Result result = complete ? CompleteUpload(t, link, dialogs).run() : ChangesUpload(t, link, dialogs).run();
    // On a wrong result, the failure shows every message the run raised.
    EXPECT_EQ(result, expected) << dialogs.messageTexts().join(u'|').toStdString();
    std::vector<Sent> out;
    for (const RecordingTransport::Sent& s : link.sent())
        out.push_back({s.command.serialLines, s.command.dtmf});
    return out;
}

// The settings a download marks empty; each upload sends the marker as nothing,
// as it does an empty text, but for a macro, whose marker is the erase command.
struct Marked {
    const char* name;
    Setting setting;
    // Marks entry n as changed. The remote base memory has one flag for all its entries, so n is
    // ignored there.
    std::function<void(SettingsTables&, int)> flag;
    // False for both macro kinds, whose marker goes out as the erase command rather than as
    // nothing, so the first Uploads test skips them.
    bool sentEmpty = true;
};

using S = SettingsTables;
const Marked kMarked[] = {
    {"remote base memory", &S::FreqString, [](S& t, int) { t.RemoteMemoryChanged = true; }},
    {"message macro", &S::MessageMacro, [](S& t, int n) { t.MessageMacroChanged[n] = true; }},
    {"DTMF memory", &S::DTMFMemory, [](S& t, int n) { t.DTMFMemoryChanged[n] = true; }},
    {"macro", &S::Macro, [](S& t, int n) { t.MacroChanged[n] = true; }, false},
    {"short macro", &S::ShortMacro, [](S& t, int n) { t.ShortMacroChanged[n] = true; }, false},
};

// True when any line or any key text of the upload contains "NONE" or "STORED", so a marker sent
// as text is caught.
bool HoldsAWordOfTheMarker(const std::vector<Sent>& sent)
{
    return std::ranges::any_of(sent, [](const Sent& s) {
        const auto word = [](const QString& text) { return text.contains("NONE") || text.contains("STORED"); };
        return std::ranges::any_of(s.lines, word)
            || std::ranges::any_of(s.keys, [&](const DtmfPart& p) { return word(p.text); });
    });
}

// An empty memory as the download stores it goes out as one left empty in the
// editors: the same lines, the same keys, in both modes and both uploads.
TEST(Uploads, AMemoryMarkedEmptyGoesOutAsAnEmptyOne)
{
    for (const Marked& m : kMarked) {
        if (!m.sentEmpty)
            continue;
        for (const int n : {1, 10}) {
            for (const bool dtmf : {false, true}) {
                for (const bool complete : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1 %2, %3, %4").arg(m.name).arg(n)
                                     .arg(dtmf ? "DTMF" : "serial", complete ? "complete" : "changes only")
                                     .toStdString());
                    SettingsTables marked = Configured();
                    m.flag(marked, n);
                    // The two tables differ only in entry n: one holds NoneStored, the other an
                    // empty string, and both carry the same changed flag.
                    SettingsTables empty = marked;
                    m.setting.at(marked, n) = NoneStored;
                    m.setting.at(empty, n) = QString();
                    const std::vector<Sent> sent = Uploaded(marked, dtmf, complete);
                    EXPECT_FALSE(sent.empty());
                    // Both must send identical lines and keys, with no marker word among them.
                    EXPECT_EQ(sent, Uploaded(empty, dtmf, complete));
                    EXPECT_FALSE(HoldsAWordOfTheMarker(sent));
                }
            }
        }
    }
}

// A controller whose memories are all empty, downloaded: the settings marked
// empty are those of the table, and no upload sends the marker's words. An
// erased memory (all 255) gives codes the controller cannot take: nothing goes
// out at all.
TEST(Uploads, NothingADownloadMarksEmptyGoesOutAsWords)
{
    // The image is filled with zeros first, then with 255.
    for (const quint8 erased : {quint8(0), quint8(255)}) {
        SCOPED_TRACE(int(erased));
        MemoryImage image;
        image.fill(erased);
        SettingsTables t = Configured();
        StoreMemoryImage(t, image);

        // Collects each distinct setting with any entry stored as NoneStored, looking only at
        // memory layout rows that have a setting.
        std::vector<Setting> marked;
        for (const LayoutRow& row : MemoryLayout())
            for (int i = 1; row.setting.isSet() && i <= row.count; ++i)
                if (row.setting.at(t, i) == NoneStored && std::ranges::find(marked, row.setting) == marked.end())
                    marked.push_back(row.setting);
        for (const Setting& s : marked)
            EXPECT_TRUE(std::ranges::any_of(kMarked, [&](const Marked& m) { return m.setting == s; }))
                << "a setting the download marks empty has no row in the table";
        if (erased == 0) {
            EXPECT_EQ(marked.size(), std::size(kMarked)) << "every row's setting is marked by a download of zeros";
        }

        // Every entry of every table setting is flagged as changed, so the changes-only upload
        // sends all of them as the complete one does.
        for (const Marked& m : kMarked)
            for (int n = 1; n <= m.setting.count(t); ++n)
                m.flag(t, n);
        for (const bool dtmf : {false, true}) {
            for (const bool complete : {false, true}) {
                SCOPED_TRACE(std::string(dtmf ? "DTMF" : "serial") + (complete ? ", complete" : ", changes only"));
                const bool erasedMemory = erased == 255;
                // An erased image must leave the run NotStarted with nothing sent. The zero image
                // must complete and send something.
                const std::vector<Sent> sent =
                    Uploaded(t, dtmf, complete, erasedMemory ? Result::NotStarted : Result::Completed);
                EXPECT_FALSE(HoldsAWordOfTheMarker(sent));
                EXPECT_EQ(sent.empty(), erasedMemory);
                if (!dtmf && !erasedMemory) {
                    // In serial mode, the line built from "1**", the trimmed remote base prefix
                    // and "1" must appear once for each remote memory.
                    const QString frequencyLine = "1**" + t.RemoteBasePrefix.trimmed() + "1";
                    QStringList lines;
                    for (const Sent& s : sent)
                        lines += s.lines;
                    EXPECT_EQ(lines.count(frequencyLine), Count::RemoteMemories);
                }
            }
        }
    }
}

} // namespace
