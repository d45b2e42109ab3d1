#include "store/rules/SendRules.h"

#include "store/CourtesyArrays.h"
#include "store/KeyRegistry.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/DtmfMemoryText.h"
#include "store/rules/MacroText.h"
#include "store/rules/MessageText.h"
#include "store/rules/RemoteMemoryText.h"
#include "store/rules/SendRelations.h"
#include "store/rules/SchedulerRules.h"

#include <algorithm>

using S = SettingsTables;

namespace {

using Test = std::function<std::optional<QString>(const QString& value)>;

bool AllDigits(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int DigitsOf(int number) { return static_cast<int>(QString::number(number).size()); }

// Decimal digits only, their value within the box's or the list's range, and
// no more digits than the largest value has ("01" is no switch the command
// takes, "011" no ID extra). `width`: exactly so many digits, a field in the
// middle of a line.
Test Number(int min, int max, int width = 0)
{
    return [min, max, width](const QString& v) -> std::optional<QString> {
        if (!AllDigits(v) || LeadingNumber(v) < min || LeadingNumber(v) > max)
            return QStringLiteral("\"%1\" is no whole number from %2 to %3").arg(v).arg(min).arg(max);
        if (width > 0 && v.size() != width)
            return QStringLiteral("\"%1\" is not written with %2 digits, as the command takes it").arg(v).arg(width);
        if (v.size() > DigitsOf(max))
            return QStringLiteral("\"%1\" has more digits than the command takes (at most %2)").arg(v).arg(DigitsOf(max));
        return std::nullopt;
    };
}
Test Switch() { return Number(0, 1); }
Test Macro() { return Number(1, Count::Macros); }

// The port digits in ascending order, "0" for none.
Test PortSet()
{
    return [](const QString& v) -> std::optional<QString> {
        static const QStringList sets{"0", "1", "2", "3", "12", "13", "23", "123"};
        if (sets.contains(v))
            return std::nullopt;
        return QStringLiteral("\"%1\" is no set of ports (0, 1, 2, 3, 12, 13, 23 or 123)").arg(v);
    };
}

const QString AnyKey = QStringLiteral("0123456789*#ABCD");

// A code or a number to dial: keys of `keys`, at most `most` of them (0: any
// number); with `eitherCase`, a lower-case letter a-d as its key.
Test Keys(int most = 0, const QString& keys = AnyKey, bool eitherCase = false)
{
    return [most, keys, eitherCase](const QString& v) -> std::optional<QString> {
        for (const QChar c : v)
            if (!keys.contains(eitherCase ? AsDtmfKey(c) : c))
                return QStringLiteral("\"%1\" holds \"%2\", which is no DTMF key the Tarvex takes here (%3)")
                    .arg(v, QString(c), keys == AnyKey ? QStringLiteral("0-9, *, #, A-D")
                                                       : QStringLiteral("0-9, *, #, A-C"));
        if (most > 0 && v.size() > most)
            return QStringLiteral("\"%1\" has %2 keys, of at most %3").arg(v).arg(v.size()).arg(most);
        return std::nullopt;
    };
}

// The keys a DTMF memory can hold, blanks between them aside, at most ten;
// "NONE STORED" for none.
Test MemoryKeys()
{
    return [](const QString& v) -> std::optional<QString> {
        const QString keys = WithoutNoneStored(v);
        for (const QChar c : keys)
            if (c != u' ' && !KeysBesideTheTerminator().contains(c))
                return QStringLiteral("\"%1\" holds \"%2\", which a DTMF memory cannot hold (0-9, *, #, A-C)")
                    .arg(v, QString(c));
        if (KeyCount(v) > MaxMemoryKeys)
            return QStringLiteral("\"%1\" has %2 keys, of at most %3").arg(v).arg(KeyCount(v)).arg(MaxMemoryKeys);
        return std::nullopt;
    };
}

Test Frequency()
{
    return [](const QString& v) -> std::optional<QString> {
        switch (MemoryFaultOf(v)) {
        case MemoryFault::None: return std::nullopt;
        case MemoryFault::NotSixDigits:
            return QStringLiteral("\"%1\" is no frequency of six digits with its offset").arg(v);
        case MemoryFault::NoOffset: return QStringLiteral("\"%1\" has no offset after its frequency").arg(v);
        case MemoryFault::NoFrequency: return QStringLiteral("\"%1\" has an offset but no frequency").arg(v);
        }
        return std::nullopt;
    };
}

Test Words(const MessageBoxKind& box)
{
    return [&box](const QString& v) { return MessageRefusal(box, v); };
}

Test Functions(int limit)
{
    return [limit](const QString& v) { return MacroFault(v, limit); };
}

// One of the codes a list offers.
Test OneOf(const QStringList& codes)
{
    return [codes](const QString& v) -> std::optional<QString> {
        if (codes.contains(v))
            return std::nullopt;
        return QStringLiteral("\"%1\" is none of the list's codes (%2)").arg(v, codes.join(QStringLiteral(", ")));
    };
}

// "00" to "23", "25" for off, "0A" for every hour: two keys.
Test Hours()
{
    const Test hour = Number(0, 23, 2);
    return [hour](const QString& v) -> std::optional<QString> {
        if (v == u"0A" || v == u"25" || !hour(v))
            return std::nullopt;
        return QStringLiteral("\"%1\" is no start hour (00 to 23, 25 for off, 0A for every hour)").arg(v);
    };
}

struct Row {
    Setting setting;
    Test test;
    // What the setting is, for one that no editor's box shows.
    const char* name = nullptr;
    // The number the user knows element 1 by: short macro 1 is macro 41.
    int firstNumber = 1;
    // Never empty: a code in use that frames or closes commands.
    bool required = false;
};

std::vector<Row> BuildRows()
{
    std::vector<Row> rows{
        {&S::HangTime, Number(0, 255)},
        {&S::TimeOut, Number(0, 32767)},
        {&S::IIDTime, Number(0, 255)},
        {&S::PIDTime, Number(0, 255)},
        {&S::InActiveTime, Number(0, 255)},
        {&S::InActivityMacro, Macro()},
        {&S::DTMFTime, Number(0, 9999)},
        {&S::CTCSSTime, Number(0, 255)},
        {&S::KerchunkTime, Number(0, 32000)},
        {&S::IDSpeakTime, Number(0, 32000)},
        {&S::AnnounceTime, Number(0, 3600)},
        {&S::AuxTime, Number(0, 32767)},
        {&S::FanTime, Number(0, 32767)},
        {&S::FanSelect, Switch()},
        {&S::XmtDelay, Number(0, 32767)},
        {&S::TimeoutLink, Switch()},
        {&S::GeneralTimer, Number(0, 32767)},
        {&S::GeneralTimerMacro, Macro()},
        {&S::AlarmLowMacroNum, Number(0, Count::Macros)},
        {&S::AlarmHighMacroNum, Number(0, Count::Macros)},

        {&S::DOW, Number(0, 9)},
        {&S::Week, Number(1, 5)},
        {&S::Hours, Hours()},
        {&S::Minutes, Number(0, 59, 2)},
        {&S::MacroToRun, Number(1, Count::Macros, 2)},
        {&S::TwentyFour, Switch()},
        {&S::SayHour, Switch()},
        {&S::SayYear, Switch()},
        {&S::ClockCorrection, ClockCorrectionRefusal},

        {&S::Meter, Number(0, 6)},
        {&S::RealLow, Number(0, 32767)},
        {&S::MeterLow, Number(0, 32767)},
        {&S::RealHigh, Number(0, 32767)},
        {&S::MeterHigh, Number(0, 32767)},
        {&S::Vref, Number(0, 32767)},
        {&S::MeterAlarmType, Number(0, 2)},
        {&S::MeterNum, Number(0, Count::Meters)},
        {&S::MeterMacro, Macro()},
        // A field between stars: a star or any other character would cut it.
        // Measured as the meters are, so held to their largest value.
        {&S::MeterSetPoint, Number(0, 32767)},

        // "0", no radio, is what a controller with a cleared memory holds.
        {&S::RadioType, OneOf({"0", "1", "2", "3", "4", "5", "7", "8"})},
        {&S::YaesuType, Number(0, 5)},
        {&S::RemoteBasePrefix, Keys()},
        {&S::FreqString, Frequency()},
        // One byte in the Tarvex's memory.
        {&S::CTCSS, Number(0, 255)},
        {&S::CTCSSMode, Number(0, 2)},
        {&S::RadioMode, Number(0, 5)},

        {&S::VoiceID1, Words(VoiceIdBox)},
        {&S::VoiceID2, Words(VoiceIdBox)},
        {&S::VoiceID3, Words(VoiceIdBox)},
        {&S::CWID1, Words(CwId1Box)},
        {&S::CWID2, Words(CwId2Box)},
        {&S::CWSpeed, Number(0, 55)},
        {&S::CWTone1, Number(0, 3500)},
        {&S::CWTone2, Number(0, 3500)},
        {&S::SpeechEnable, Switch()},
        {&S::ID1Extras, Number(0, 11)},
        {&S::ID2Extras, Number(0, 11)},
        {&S::ID3Extras, Number(0, 11)},

        {&S::CurrentPortUnlock, Keys(8), "the unlock code in use", 1, true},
        {&S::CurrentLock, Keys(4), "the lock code in use", 1, true},
        // The tone player takes a lower-case letter as its key (TerminatorKey).
        // Empty, it is the reader's CurrentTerminator, as the players take it.
        {&S::Terminator, Keys(1, AnyKey, true), "the terminator digit in use"},
        {&S::CommandPrefix, Keys()},
        {&S::DTMFPort, PortSet()},
        {&S::DTMFSpeech, Number(0, Count::Macros)},

        {&S::APPrefix, Keys()},
        {&S::AnswerCode, Keys()},
        {&S::AutoDial, Keys()},
        {&S::TollRestrict, Keys()},
        // A word, the widest number the Tarvex's memory holds.
        {&S::RingNumber, Number(0, 65535)},
        {&S::APTimeOut, Number(0, 65535)},
        {&S::EnablePatch, PortSet()},
        {&S::PatchMute, Switch()},
        {&S::DTMFTestPrefix, Keys()},
        {&S::PreAccessPrefix, Keys(3)},
        {&S::PreProgramPrefix, Keys(3)},
        {&S::MacroSubset, Keys(4)},
        {&S::MacroSubsetEnable, Switch()},
        {&S::DTMFMuteDigitSelect, Number(1, 2)},

        {&S::Macro, Functions(LongMacroSlots)},
        {&S::MacroCode, Keys(8, KeysBesideTheTerminator())},
        {&S::ShortMacro, Functions(ShortMacroSlots), nullptr, Count::LongMacros + 1},
        {&S::ShortMacroCode, Keys(8, KeysBesideTheTerminator()), nullptr, Count::LongMacros + 1},
        {&S::PortToAllow, PortSet()},
        {&S::MessageMacro, Words(MessageMacroBox)},

        {&S::DTMFMemory, MemoryKeys()},
        {&S::DTMFDur, Number(0, 255)},
        {&S::DTMFDelay, Number(0, 255)},

        {&S::TxEnable, Switch()},
        {&S::RxEnable, Switch()},
        {&S::FDup, Switch()},
        {&S::PLAccess, Number(0, 2)},
        {&S::DTMFEnable, Switch()},
        {&S::DTMFNeedPL, Switch()},
        {&S::DTMFMute, Switch()},
        {&S::DTMFCovertone, Switch()},
        {&S::MonMix, Switch()},
        {&S::Kerchunk, Switch()},
        {&S::SpeechOverride, Switch()},
        {&S::SpeechIDOverride, Switch()},
        {&S::CTCSSCT, Switch()},
        {&S::CTCSSID, Switch()},
        {&S::TailMessageNum, Number(0, 3)},
        {&S::P1MessageNum, Macro()},
        {&S::P2MessageNum, Macro()},
        {&S::P3MessageNum, Macro()},
        {&S::TailCounter, Number(0, 254)},
        {&S::PLEncodePolarity, Switch()},
        {&S::COSClose, Switch()},
        {&S::Alarm, Switch()},
        {&S::AllowTerminatorSpeech, Switch()},
    };
    for (int port = 1; port <= Count::Ports; ++port)
        for (const CourtesyField field : CourtesyFields)
            for (int n = 1; n <= CourtesyArrayCount(field); ++n)
                rows.push_back({CourtesyArray(port, field, n), Number(0, field == CourtesyField::Tone ? 3500 : 32767)});
    return rows;
}

const Row* RowOf(const Setting& setting)
{
    static const std::vector<Row> rows = BuildRows();
    const auto it = std::ranges::find(rows, setting, &Row::setting);
    return it == rows.end() ? nullptr : &*it;
}

// "Hang Timer (Timers)": the setting as a tab shows it, else what it is,
// else its key in the configuration file.
QString NameOf(const Setting& setting, const SettingNames& names)
{
    if (names)
        if (const QStringList shown = names({setting}); !shown.isEmpty())
            return shown.front();
    if (const Row* row = RowOf(setting); row && row->name)
        return Capitalised(QString::fromLatin1(row->name));
    const KeyStem* stem = StemOf(setting);
    return stem ? stem->key : QStringLiteral("A setting");
}

// How the user counts an array's elements: per port, or from its first number.
QString Numbered(const Setting& setting, const QString& numbers, bool several)
{
    const KeyStem* stem = StemOf(setting);
    if (stem && stem->count == Count::Ports)
        return (several ? QStringLiteral("ports ") : QStringLiteral("port ")) + numbers;
    return (several ? QStringLiteral("numbers ") : QStringLiteral("number ")) + numbers;
}

int NumberOf(const SettingElement& e)
{
    const Row* row = RowOf(e.setting);
    return e.index + (row ? row->firstNumber - 1 : 0);
}

// "1-3, 7 and 9": the numbers in runs.
QString Runs(const std::vector<int>& numbers)
{
    QStringList runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        runs << (j == i ? QString::number(numbers[i]) : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return JoinedWithAnd(runs);
}

// The value as its line shows it: whole, whether or not its reason quotes it.
QString Told(const UnsendableValue& v)
{
    const QString quoted = u'"' + v.value + u'"';
    return v.why.startsWith(quoted) ? v.why : quoted + QStringLiteral(": ") + v.why;
}

} // namespace

std::optional<QString> SendRefusal(const Setting& setting, const QString& value)
{
    const Row* row = RowOf(setting);
    if (row && row->required && value.trimmed().isEmpty())
        return QStringLiteral("\"%1\" is no code, and the Tarvex needs one here").arg(value);
    if (!row || value.isEmpty())
        return std::nullopt;
    return row->test(value);
}

std::vector<UnsendableValue> UnsendableValues(const SettingsTables& tables,
                                              const std::vector<SettingElement>& elements)
{
    std::vector<UnsendableValue> out;
    for (const SettingElement& e : elements) {
        if (std::ranges::any_of(out, [&](const UnsendableValue& u) { return u.element == e; }))
            continue;
        const QString& value = e.setting.at(tables, e.index);
        if (std::optional<QString> why = SendRefusal(e.setting, value))
            out.push_back({e, value, *why});
    }
    return out;
}

QString UnsendableLines(const std::vector<UnsendableValue>& values, const SettingNames& names)
{
    // One line per setting, however many of its elements: a download of an
    // erased memory refuses hundreds of them.
    std::vector<Setting> settings;
    for (const UnsendableValue& v : values)
        if (std::ranges::find(settings, v.element.setting) == settings.end())
            settings.push_back(v.element.setting);
    QStringList lines;
    for (const Setting& setting : settings) {
        std::vector<const UnsendableValue*> of;
        for (const UnsendableValue& v : values)
            if (v.element.setting == setting)
                of.push_back(&v);
        const UnsendableValue& first = *of.front();
        QString line = NameOf(setting, names);
        if (setting.isArray() && of.size() == 1) {
            line += QStringLiteral(", ") + Numbered(setting, QString::number(NumberOf(first.element)), false);
        } else if (of.size() > 1) {
            std::vector<int> numbers;
            for (const UnsendableValue* v : of)
                numbers.push_back(NumberOf(v->element));
            std::ranges::sort(numbers);
            line += QStringLiteral(", %1, such as %2")
                        .arg(Numbered(setting, Runs(numbers), true),
                             Numbered(setting, QString::number(NumberOf(first.element)), false));
        }
        lines << line + QStringLiteral(": ") + Told(first);
    }
    return lines.join(u'\n');
}

QString UnsendableText(const std::vector<UnsendableValue>& values, const SettingNames& names)
{
    return QStringLiteral("Nothing was sent to the Tarvex, because it cannot take these values:\n\n%1")
        .arg(UnsendableLines(values, names));
}
