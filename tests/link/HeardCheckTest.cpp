#include "SentSettings.h"
#include "UploadRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

// In DTMF mode the Tarvex ends each field at the first terminator key it
// hears. What an upload plays must be heard field by field as meant: a value
// holding the terminator, a terminator the commands' own keys hold, or a
// one-key value written otherwise would cut or garble a command, so the run
// sends nothing and names it. Serial mode holds the same values to the
// terminator, for the DTMF uploads after it.

namespace {

using S = SettingsTables;
using Result = UploadRunner::Result;

constexpr int SerialChanges = 1, SerialComplete = 2, DtmfChanges = 4, DtmfComplete = 8;
constexpr int Serial = SerialChanges | SerialComplete, Dtmf = DtmfChanges | DtmfComplete, EveryRun = Serial | Dtmf;

int BitOf(const UploadRun& run)
{
    if (run.dtmf)
        return run.complete ? DtmfComplete : DtmfChanges;
    return run.complete ? SerialComplete : SerialChanges;
}

// The sample with no setting marked changed: a changes-only upload sends
// only what a case marks.
SettingsTables Unmarked()
{
    SettingsTables t = Sample();
    for (const auto& steps : {ChangesUpload::steps(), CompleteUpload::steps()})
        for (const UploadStep& step : steps)
            for (const StepFlag& flag : step.flags)
                flag.ref(t) = false;
    return t;
}

// The keys one stretch of a command is meant to give the Tarvex: a key's
// numeric name as the key, the text of a string or of code digits without
// its blanks around, any other text as it stands.
QString MeantKeys(const DtmfPart& played)
{
    switch (played.player) {
    case Player::Key: {
        static const QStringList numeric{"11", "12", "13", "14", "15", "16"};
        const qsizetype alias = numeric.indexOf(played.text);
        return alias >= 0 ? QString(QStringLiteral("*#ABCD")[alias]) : played.text;
    }
    case Player::String:
    case Player::CodeDigits: return played.text.trimmed();
    default: return played.text;
    }
}

// The fields the Tarvex is meant to take from what the run sent: each frame's
// unlock code, the command's fields, the lock code.
QStringList MeantFields(const SettingsTables& t, const std::vector<SentTap::Sent>& sent)
{
    QStringList fields{QString()};
    const auto field = [&fields](const QString& keys) { fields.last() += keys; };
    const auto end = [&fields] { fields << QString(); };
    for (const SentTap::Sent& s : sent) {
        if (s.lockCode) {
            field(t.CurrentLock.trimmed());
            end();
            continue;
        }
        if (s.framing != Framing::Bare) {
            field(t.CurrentPortUnlock[s.unlockPort].trimmed());
            end();
        }
        for (const DtmfPart& played : s.command.dtmf)
            played.player == Player::Terminator ? end() : field(MeantKeys(played));
        if (s.framing == Framing::Full) {
            field(t.CurrentLock.trimmed());
            end();
        }
    }
    return fields;
}

// The fields the Tarvex takes from the keys it hears: each ends at the
// terminator, but the key after "*9020" is a new terminator, taken whole.
QStringList HeardFields(const QString& keys, const QString& terminator)
{
    QStringList fields{QString()};
    for (const QChar k : keys) {
        if (QString(k) == terminator && fields.last() != u"*9020")
            fields << QString();
        else
            fields.last() += k;
    }
    return fields;
}

// Where the fields first differ, for the failure message.
std::string FirstDifference(const QStringList& heard, const QStringList& meant)
{
    qsizetype i = 0;
    while (i < heard.size() && i < meant.size() && heard[i] == meant[i])
        ++i;
    const auto around = [i](const QStringList& fields) {
        return fields.mid(std::max<qsizetype>(0, i - 2), 5).join(u'|').toStdString();
    };
    return "field " + std::to_string(i) + ": heard ..." + around(heard) + "... meant ..." + around(meant) + "...";
}

// The run went out heard field by field as meant.
void ExpectHeardAsMeant(const RigRun& out)
{
    const QString terminator = out.rig.tables.Terminator.trimmed().toUpper();
    const QStringList heard = HeardFields(out.rig.heard(), terminator);
    const QStringList meant = MeantFields(out.rig.tables, out.tap->sent);
    EXPECT_EQ(heard.size(), meant.size()) << FirstDifference(heard, meant);
    EXPECT_TRUE(heard == meant) << FirstDifference(heard, meant);
}

} // namespace

// A value the Tarvex would hear otherwise than meant, hand-edited alone into
// the sample configuration, its setting marked changed: every upload that
// carries it sends nothing, keys nothing, and names it once. A run that does
// not refuse it goes out.
TEST(HeardCheck, AValueTheTarvexWouldHearOtherwiseStopsTheUploadsThatCarryIt)
{
    struct Row {
        const char* fault;
        SettingElement element;
        QString value;
        QString named;
        int refusedBy = EveryRun;
        QString terminator = QStringLiteral("D");
        std::function<void(S&)> also = [](S&) {};
    };
    const QString twenty = QStringLiteral("12345678901234567890");
    const Row rows[] = {
        {"an autodial number holding the terminator", ElementOf(&S::AutoDial, 1), "555D1234",
         "AutoDial (Tab), number 1: \"555D1234\""},
        {"a toll entry holding the terminator", ElementOf(&S::TollRestrict, 1), "1D*400499",
         "TollRestrict (Tab), number 1: \"1D*400499\""},
        {"an autodial number holding a # terminator", ElementOf(&S::AutoDial, 7), "#31#5551212",
         "AutoDial (Tab), number 7: \"#31#5551212\"", EveryRun, "#"},
        // A digit cuts the commands themselves: the hang time "50" here. Serial
        // lines are not cut, but the macro codes the complete upload sends hold
        // it, and would be cut in DTMF mode later.
        {"a digit terminator", ElementOf(&S::Terminator), "5", "Terminator (Tab): \"5\"", Dtmf | SerialComplete, "5",
         [](S& t) { t.HangTimeChanged[1] = true; }},
        {"a switch as two keys", ElementOf(&S::TxEnable, 1), "01", "TxEnable (Tab), port 1: \"01\""},
        {"an access mode as two keys", ElementOf(&S::PLAccess, 2), "00", "PLAccess (Tab), port 2: \"00\""},
        {"a day as two keys", ElementOf(&S::DOW, 3), "08", "DOW (Tab), number 3: \"08\""},
        {"a tail message as two keys", ElementOf(&S::TailMessageNum, 1), "02",
         "TailMessageNum (Tab), port 1: \"02\""},
        {"an hour of three digits", ElementOf(&S::Hours, 3), "025", "Hours (Tab), number 3: \"025\""},
        {"a minute of three digits", ElementOf(&S::Minutes, 3), "005", "Minutes (Tab), number 3: \"005\""},
        {"a macro to run of three digits", ElementOf(&S::MacroToRun, 3), "001",
         "MacroToRun (Tab), number 3: \"001\""},
        {"a week of two digits", ElementOf(&S::Week, 4), "05", "Week (Tab), number 4: \"05\"", EveryRun, "D",
         [](S& t) { t.Monthly[4] = "1"; }},
        {"ID extras of three digits", ElementOf(&S::ID1Extras, 1), "011", "ID1Extras (Tab), port 1: \"011\""},
        // "012" is a CTCSS code the Tarvex stores; its mode of two digits is not.
        {"a CTCSS mode of two digits", ElementOf(&S::CTCSSMode, 1), "00", "CTCSSMode (Tab), number 1: \"00\"",
         EveryRun, "D", [](S& t) { t.CTCSS[1] = "012"; }},
        {"a reference voltage past the cap", ElementOf(&S::Vref), "99999999999", "Vref (Tab): \"99999999999\""},
        {"a trip value of twenty digits", ElementOf(&S::MeterSetPoint, 1), twenty,
         "MeterSetPoint (Tab), number 1: \"" + twenty + "\""},
        // An erased memory's download can leave the codes in use empty: no
        // unlock code would open the frames, no lock code close them.
        {"an empty unlock code in use", ElementOf(&S::CurrentPortUnlock, 1), "",
         "CurrentPortUnlock (Tab), port 1: \"\"", EveryRun, "D", [](S& t) { t.HangTimeChanged[1] = true; }},
        {"an empty lock code in use", ElementOf(&S::CurrentLock), "", "Lock (Tab): \"\"", Dtmf | SerialComplete, "D",
         [](S& t) { t.HangTimeChanged[1] = true; }},
    };
    for (const Row& row : rows) {
        for (const UploadRun& run : Runs) {
            SCOPED_TRACE(std::string(row.fault) + ", " + run.name());
            SettingsTables t = Unmarked();
            t.Terminator = row.terminator;
            row.also(t);
            row.element.value(t) = row.value;
            SetFlagsOf(t, row.element);
            const RigRun out(t, run);
            EXPECT_FALSE(out.guardRefused());
            const QStringList texts = out.rig.dialogs.untitledTexts();
            if (!(row.refusedBy & BitOf(run))) {
                EXPECT_NE(out.result, Result::NotStarted) << texts.join(u'\n').toStdString();
                EXPECT_FALSE(texts.join(u'\n').contains(row.named)) << texts.join(u'\n').toStdString();
                continue;
            }
            EXPECT_EQ(out.result, Result::NotStarted);
            EXPECT_TRUE(out.sentNothing()) << "no port opened, no transmitter keyed, no tone";
            EXPECT_EQ(out.rig.unkeyedMs, 0);
            EXPECT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
            if (texts.isEmpty())
                continue;
            EXPECT_TRUE(texts.front().startsWith("Nothing was sent to the Tarvex")) << texts.front().toStdString();
            EXPECT_EQ(texts.front().count(row.named), 1) << texts.front().toStdString();
            EXPECT_FALSE(texts.front().contains("CTCSS (Tab)")) << "a CTCSS code the Tarvex stores";
        }
    }
}

// A D in an unlock code or a lock code is the key D when "#" ends the
// commands: the frame goes out and is heard as meant.
TEST(HeardCheck, CodesHoldingADGoOutWhenAnotherKeyEndsTheCommands)
{
    SettingsTables t = Unmarked();
    t.Terminator = "#";
    t.CurrentPortUnlock[1] = "272D4";
    t.CurrentLock = "D";
    t.HangTimeChanged[1] = true;
    const RigRun out(t, {true, false});
    EXPECT_EQ(out.result, Result::Completed);
    EXPECT_EQ(out.rig.dialogs.untitledTexts(), QStringList{"Update Complete"});
    EXPECT_EQ(out.rig.heard(), "272D4#" "*100050#" "D#");
    EXPECT_EQ(out.rig.unkeyedMs, 0);
}

// Random configurations: hand edits of every kind (a value holding the
// terminator, a one-key value as two keys, a number of too many digits, a
// letter, a blank), with random codes in use (a digit or star terminator, a D
// in the unlock or lock code). Whatever an upload lets through goes out, the
// guard refusing nothing, and in DTMF mode is heard field by field as the
// commands that went out mean it; whatever it refuses sends nothing.
TEST(HeardCheck, WhatGoesOutIsHeardFieldByFieldAsMeant)
{
    struct Edit {
        SettingElement element;
        QString value;
    };
    // Values at the edge of what the Tarvex hears as meant, on their settings.
    const Edit edits[] = {
        {ElementOf(&S::AutoDial, 1), "555D1234"},
        {ElementOf(&S::AutoDial, 1), "5551212"},
        {ElementOf(&S::AutoDial, 2), "#31#5551212"},
        {ElementOf(&S::AutoDial, 3), "*70A"},
        {ElementOf(&S::TollRestrict, 1), "1D*400499"},
        {ElementOf(&S::TollRestrict, 2), "1900"},
        {ElementOf(&S::TxEnable, 1), "01"},
        {ElementOf(&S::TxEnable, 2), "0"},
        {ElementOf(&S::PLAccess, 3), "00"},
        {ElementOf(&S::PLAccess, 3), "2"},
        {ElementOf(&S::DOW, 2), "08"},
        {ElementOf(&S::DOW, 2), "8"},
        {ElementOf(&S::TailMessageNum, 2), "02"},
        {ElementOf(&S::TailMessageNum, 2), "3"},
        {ElementOf(&S::Hours, 2), "025"},
        {ElementOf(&S::Hours, 2), "0A"},
        {ElementOf(&S::Minutes, 2), "005"},
        {ElementOf(&S::Minutes, 2), "05"},
        {ElementOf(&S::MacroToRun, 2), "001"},
        {ElementOf(&S::ID1Extras, 3), "011"},
        {ElementOf(&S::ID1Extras, 3), "11"},
        {ElementOf(&S::Vref), "99999999999"},
        {ElementOf(&S::MacroCode, 3), "12#"},
        {ElementOf(&S::MacroCode, 3), "70A"},
        {ElementOf(&S::DTMFMemory, 2), "1 2 #"},
        {ElementOf(&S::DTMFMemory, 2), "1 2 A"},
        {ElementOf(&S::CommandPrefix), "12D"},
        {ElementOf(&S::APPrefix), "A*"},
        {ElementOf(&S::CTCSS, 4), "012"},
        {ElementOf(&S::CTCSSMode, 4), "00"},
    };
    // Any value on any setting an upload sends.
    const QStringList values{"", "0", "1", "5", "9", "10", "25", "0A", "255", "12x", "1*2", "#", "D", "12#",
                             "12D", "1 2", "A", "-5", "A5", "08", "01", "025", " 7 ", "*", "4A3*#", "555D1234",
                             "1D*400499"};
    const QStringList terminators{"D", "D", "D", "#", "#", "#", "A", "5", "*", "d"};
    const QStringList locks{"9", "C", "D", "12", "#", "5"};
    const QStringList unlocks{"123", "272D4", "12D4", "#12", "A5"};
    const std::vector<SettingElement> sendable = SettingsTheUploadsSend(Sample());
    std::mt19937 random(20261213);
    const auto pick = [&random](const auto& list) {
        const auto size = static_cast<int>(std::size(list));
        return list[std::uniform_int_distribution<int>(0, size - 1)(random)];
    };
    int heardWhole = 0, completeHeard = 0, refusedInTones = 0, passed = 0, refused = 0;
    for (int n = 0; n < 90; ++n) {
        SettingsTables t = Unmarked();
        t.Terminator = pick(terminators);
        t.CurrentLock = pick(locks);
        t.CurrentPortUnlock[1 + n % Count::Ports] = pick(unlocks);
        for (int k = 0; k < 1 + n % 3; ++k) {
            Edit edit = pick(edits);
            if (k == 2) {
                const SettingElement e = pick(sendable);
                edit = {{e.setting, e.setting.isArray() ? 1 + n % e.setting.count(t) : 0}, pick(values)};
            }
            edit.element.value(t) = edit.value;
            SetFlagsOf(t, edit.element);
        }
        for (const UploadRun& run : Runs) {
            if (run.dtmf && run.complete && n % 9 != 0)
                continue; // a whole configuration in tones takes long
            SCOPED_TRACE("configuration " + std::to_string(n) + ", " + run.name() + ", terminator " +
                         t.Terminator.toStdString());
            const RigRun out(t, run);
            EXPECT_FALSE(out.guardRefused()) << out.rig.dialogs.untitledTexts().join(u'\n').toStdString();
            EXPECT_NE(out.result, Result::Stopped);
            if (out.result == Result::NotStarted) {
                ++refused;
                refusedInTones += run.dtmf ? 1 : 0;
                EXPECT_TRUE(out.sentNothing());
                continue;
            }
            ++passed;
            EXPECT_FALSE(out.rig.port.keyed()) << "released at the end";
            if (!run.dtmf)
                continue;
            ++heardWhole;
            completeHeard += run.complete ? 1 : 0;
            EXPECT_EQ(out.rig.unkeyedMs, 0);
            ExpectHeardAsMeant(out);
        }
    }
    // Every way is walked.
    EXPECT_GT(heardWhole, 12);
    EXPECT_GE(completeHeard, 1);
    EXPECT_GT(refusedInTones, 30);
    EXPECT_GT(passed, 40);
    EXPECT_GT(refused, 100);
}

// The terminator goes out as the players take it: a file without one uses
// the reader's, a lower-case letter is its key. The complete upload tells
// the Tarvex that key first, and every lock line ends with it.
TEST(HeardCheck, TheTerminatorGoesOutAsTheKeyInUse)
{
    const struct {
        QString stored;
        QByteArray line;
    } cases[] = {{"", "1*9020D\r"}, {"b", "1*9020B\r"}, {"#", "1*9020#\r"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        SettingsTables t = Unmarked();
        t.Terminator = c.stored;
        t.CurrentTerminator = "D";
        const RigRun out(t, {false, true});
        ASSERT_EQ(out.result, Result::Completed) << out.rig.dialogs.untitledTexts().join(u'\n').toStdString();
        EXPECT_TRUE(out.rig.port.written().startsWith(c.line)) << out.rig.port.written().left(20).toStdString();
        EXPECT_FALSE(out.guardRefused());
    }
}
