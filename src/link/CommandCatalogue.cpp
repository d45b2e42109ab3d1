/*
 * Builds each controller command from the settings tables in two forms at once: the serial lines,
 * and the DTMF parts the players turn into tones. Each command also carries the setting elements
 * it sends (`from`) and, for encoded text, the encoder's unknown part. BuildCommand first looks
 * the id up in four row tables (per-port, identifier, identifier extras, controller-wide). Each
 * row holds the setting's member pointer, its code and its player; when no row matches, a switch
 * over the commands of their own shape takes over. An id found nowhere throws. The access code
 * commands, the courtesy segments and the CW tone padding have entry points of their own.
 */
#include "link/CommandCatalogue.h"

#include "link/SpeechEncoder.h"
#include "store/CourtesyArrays.h"
#include "store/SettingsTables.h"
#include "store/TailMessageMacros.h"
#include "store/TextHelpers.h"
#include "store/rules/SchedulerRules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>

namespace {

using S = SettingsTables;

// A part of the command's own, or one playing a stored value (`from`).
DtmfPart Key(const QString& text, std::optional<SettingElement> from = {}) { return {Player::Key, text, from}; }
DtmfPart Str(const QString& text, std::optional<SettingElement> from = {}) { return {Player::String, text, from}; }
DtmfPart Code(const QString& text, std::optional<SettingElement> from = {}) { return {Player::Code, text, from}; }
DtmfPart Digits(const QString& text, std::optional<SettingElement> from = {})
{
    return {Player::CodeDigits, text, from};
}
// Closes the DTMF form of most commands; it carries no text and no setting element.
const DtmfPart End{Player::Terminator, {}};

QString Num(int n) { return QString::number(n); }
// Zero-padded on the left and never cut: Two(7) is "07", Three(5) is "005", Two(123) stays "123".
QString Two(int n) { return Num(n).rightJustified(2, u'0'); }
QString Three(int n) { return Num(n).rightJustified(3, u'0'); }

// The code player turns a blank into "0", so codes go out without blanks.
QString Sent(Player player, const QString& value) { return player == Player::Code ? value.trimmed() : value; }

// Fields separated by "*" and ending with one.
struct StarFields {
    // The serial text, starting with its own "*": for the values "12" and "3" it is "*12*3*".
    QString serial;
    // The same fields as parts: a "*" key, then each value as a string part tied to its element,
    // each followed by a "*" key.
    QList<DtmfPart> dtmf;
};

StarFields Starred(const S& t, const std::vector<SettingElement>& fields)
{
    // Both forms open with "*", so a caller that wants the fields bare drops the first character
    // and the first part, as CourtesySegmentCommand does.
    StarFields out{QStringLiteral("*"), {Key(QStringLiteral("*"))}};
    for (const SettingElement& field : fields) {
        // The value is read through the element, so any indexed text array can be a field; it goes
        // out as stored, untrimmed.
        const QString& value = field.setting.at(t, field.index);
        out.serial += value + u'*';
        out.dtmf << Str(value, field) << Key(QStringLiteral("*"));
    }
    return out;
}

// ---- Per-port settings of one value ----

// Where the port digit stands: only as the line's prefix (Prefixed), as the
// prefix and as the first command digit (Switch), or as the first command
// digit, which in the serial line is also the prefix (Cos).
enum class PortForm { Prefixed, Switch, Cos };

struct PortRow {
    CommandId id;
    // The per-port array, indexed by the port number.
    TextArray S::*setting;
    // The command code that stands between the port digits and the value.
    const char* code;
    // The player the value goes out with; a Code value is trimmed before it is put in either form.
    Player value;
    PortForm form = PortForm::Prefixed;
};

// Find returns the first row with the wanted id, so the order only matters if an id were listed
// twice.
const std::array kPortRows{
    PortRow{CommandId::HangTime, &S::HangTime, "*1000", Player::String},
    PortRow{CommandId::TimeOut, &S::TimeOut, "*1001", Player::String},
    PortRow{CommandId::IIDTime, &S::IIDTime, "*1002", Player::String},
    PortRow{CommandId::PIDTime, &S::PIDTime, "*1003", Player::String},
    PortRow{CommandId::InActiveTime, &S::InActiveTime, "*1005", Player::String},
    PortRow{CommandId::InActivityMacro, &S::InActivityMacro, "*2114", Player::String},
    PortRow{CommandId::DTMFTime, &S::DTMFTime, "*1006", Player::String},
    PortRow{CommandId::CTCSSTime, &S::CTCSSTime, "*1007", Player::String},
    PortRow{CommandId::KerchunkTime, &S::KerchunkTime, "*1018", Player::String},
    PortRow{CommandId::IDSpeakTime, &S::IDSpeakTime, "*1019", Player::String},
    PortRow{CommandId::AnnounceTime, &S::AnnounceTime, "*1020", Player::String},
    PortRow{CommandId::CWSpeed, &S::CWSpeed, "*8000", Player::String},
    PortRow{CommandId::SpeechEnable, &S::SpeechEnable, "*8008", Player::String},
    PortRow{CommandId::TxEnable, &S::TxEnable, "11", Player::Key, PortForm::Switch},
    PortRow{CommandId::RxEnable, &S::RxEnable, "10", Player::Key, PortForm::Switch},
    PortRow{CommandId::FDup, &S::FDup, "14", Player::Key, PortForm::Switch},
    PortRow{CommandId::PLAccess, &S::PLAccess, "12", Player::Key, PortForm::Switch},
    PortRow{CommandId::DTMFEnable, &S::DTMFEnable, "16", Player::Key, PortForm::Switch},
    PortRow{CommandId::DTMFNeedPL, &S::DTMFNeedPL, "17", Player::Key, PortForm::Switch},
    PortRow{CommandId::DTMFMute, &S::DTMFMute, "21", Player::Key, PortForm::Switch},
    PortRow{CommandId::DTMFCovertone, &S::DTMFCovertone, "13", Player::Key, PortForm::Switch},
    PortRow{CommandId::MonMix, &S::MonMix, "19", Player::Key, PortForm::Switch},
    PortRow{CommandId::Kerchunk, &S::Kerchunk, "15", Player::Key, PortForm::Switch},
    PortRow{CommandId::SpeechOverride, &S::SpeechOverride, "20", Player::Key, PortForm::Switch},
    PortRow{CommandId::SpeechIDOverride, &S::SpeechIDOverride, "18", Player::Key, PortForm::Switch},
    PortRow{CommandId::CTCSSCT, &S::CTCSSCT, "*2088", Player::Key},
    PortRow{CommandId::CTCSSID, &S::CTCSSID, "*2089", Player::Key},
    PortRow{CommandId::TailMessageNum, &S::TailMessageNum, "*2111", Player::Key},
    PortRow{CommandId::TailCounter, &S::TailCounter, "*2112", Player::String},
    PortRow{CommandId::PLEncodePolarity, &S::PLEncodePolarity, "*1021", Player::Key},
    PortRow{CommandId::COSClose, &S::COSClose, "22", Player::Key, PortForm::Cos},
};

// Port 2, Prefixed, code "*1000", value "30": serial "2*100030", DTMF "*1000", "30", End. Switch,
// code "11", value "1": serial "22111", DTMF key "2", "11", key "1", End. Cos, code "22", value
// "1": serial "2221", DTMF key "2", "22", key "1", End.
ControllerCommand Build(const PortRow& row, const S& t, int port)
{
    const QString p = Num(port);
    const QString code = QString::fromLatin1(row.code);
    const QString v = Sent(row.value, (t.*row.setting)[port]);
    const SettingElement e = ElementOf(row.setting, port);
    const DtmfPart value{row.value, v, e};
    // The DTMF form of a prefixed row has no port digit: only the serial line carries it.
    if (row.form == PortForm::Prefixed)
        return {{p + code + v}, {Str(code), value, End}, {}, {e}};
    // The Switch form doubles the port in the serial line, once as prefix and once as first
    // command digit; Cos writes it once.
    const QString serialPrefix = row.form == PortForm::Switch ? p + p : p;
    return {{serialPrefix + code + v}, {Key(p), Str(code), value, End}, {}, {e}};
}

// ---- Identifiers, through the encoders ----

struct IdRow {
    CommandId id;
    TextArray S::*setting;
    const char* code;
    // The encoder for the identifier text; the builder passes false for its second argument.
    EncodedText (*encode)(QStringView, bool);
};

const std::array kIdRows{
    IdRow{CommandId::VoiceID1, &S::VoiceID1, "*8004", VoiceToCodes},
    IdRow{CommandId::VoiceID2, &S::VoiceID2, "*8005", VoiceToCodes},
    IdRow{CommandId::VoiceID3, &S::VoiceID3, "*8006", VoiceToCodes},
    IdRow{CommandId::CWID1, &S::CWID1, "*8002", CWToCodes},
    IdRow{CommandId::CWID2, &S::CWID2, "*8003", CWToCodes},
};

// The codes follow the command code directly in the serial line, and play as a digit run in DTMF.
// The encoder's unknown part goes into the command's third field.
ControllerCommand Build(const IdRow& row, const S& t, int port)
{
    const QString code = QString::fromLatin1(row.code);
    // The run-together form serves both: the players walk the digits one by one.
    const EncodedText encoded = row.encode((t.*row.setting)[port], false);
    const SettingElement e = ElementOf(row.setting, port);
    return {{Num(port) + code + encoded.codes}, {Str(code), Digits(encoded.codes, e), End}, encoded.unknown, {e}};
}

// ---- Identifier extras: numbered 1-3 in serial lines, 1-9 by port in DTMF ----

struct ExtrasRow {
    CommandId id;
    TextArray S::*setting;
    // The serial number 1 to 3; in DTMF it picks the key together with the port.
    int number;
};

const std::array kExtrasRows{
    ExtrasRow{CommandId::ID1Extras, &S::ID1Extras, 1},
    ExtrasRow{CommandId::ID2Extras, &S::ID2Extras, 2},
    ExtrasRow{CommandId::ID3Extras, &S::ID3Extras, 3},
};

// The DTMF key is port + 3 × (number − 1): port 2 with extras 3 plays key 8, port 1 with extras 1
// plays key 1. The serial line keeps port and number apart: "2*80073" followed by the value.
ControllerCommand Build(const ExtrasRow& row, const S& t, int port)
{
    const QString v = (t.*row.setting)[port];
    const SettingElement e = ElementOf(row.setting, port);
    return {{Num(port) + "*8007" + Num(row.number) + v},
            {Str("*8007"), Key(Num(port + 3 * (row.number - 1))), Str(v, e), End},
            {},
            {e}};
}

// ---- Controller-wide settings of one value ----

struct WideRow {
    CommandId id;
    // A single text, not a per-port array, so the builder ignores the item.
    QString S::*setting;
    const char* code;
    Player value;
};

const std::array kWideRows{
    WideRow{CommandId::FanTime, &S::FanTime, "*1004", Player::String},
    WideRow{CommandId::FanSelect, &S::FanSelect, "*2119", Player::String},
    WideRow{CommandId::XmtDelay, &S::XmtDelay, "*1022", Player::String},
    WideRow{CommandId::TimeoutLink, &S::TimeoutLink, "*2051", Player::String},
    WideRow{CommandId::SayYear, &S::SayYear, "*5102", Player::String},
    WideRow{CommandId::TwentyFour, &S::TwentyFour, "*5103", Player::String},
    WideRow{CommandId::SayHour, &S::SayHour, "*5104", Player::String},
    WideRow{CommandId::Vref, &S::Vref, "*2065", Player::String},
    WideRow{CommandId::RadioType, &S::RadioType, "*2083", Player::Key},
    WideRow{CommandId::RemoteBasePrefix, &S::RemoteBasePrefix, "*2060", Player::Code},
    WideRow{CommandId::DTMFDur, &S::DTMFDur, "*2106", Player::String},
    WideRow{CommandId::DTMFDelay, &S::DTMFDelay, "*2107", Player::String},
    WideRow{CommandId::CommandPrefix, &S::CommandPrefix, "*2104", Player::Code},
    WideRow{CommandId::DTMFPort, &S::DTMFPort, "*2117", Player::Code},
    WideRow{CommandId::DTMFSpeech, &S::DTMFSpeech, "*2118", Player::Code},
    WideRow{CommandId::APPrefix, &S::APPrefix, "*2061", Player::Code},
    WideRow{CommandId::AnswerCode, &S::AnswerCode, "*2063", Player::Code},
    WideRow{CommandId::RingNumber, &S::RingNumber, "*1025", Player::Code},
    WideRow{CommandId::APTimeOut, &S::APTimeOut, "*1024", Player::Code},
    WideRow{CommandId::EnablePatch, &S::EnablePatch, "*2116", Player::Code},
    WideRow{CommandId::PatchMute, &S::PatchMute, "270", Player::Code},
    WideRow{CommandId::DTMFTestPrefix, &S::DTMFTestPrefix, "*2093", Player::Code},
    WideRow{CommandId::PreAccessPrefix, &S::PreAccessPrefix, "*2108", Player::Code},
    WideRow{CommandId::PreProgramPrefix, &S::PreProgramPrefix, "*2109", Player::Code},
    WideRow{CommandId::MacroSubset, &S::MacroSubset, "*4009", Player::Code},
    WideRow{CommandId::MacroSubsetEnable, &S::MacroSubsetEnable, "280", Player::Code},
    WideRow{CommandId::DTMFMuteDigitSelect, &S::DTMFMuteDigitSelect, "*2090", Player::Code},
    WideRow{CommandId::AllowTerminatorSpeech, &S::AllowTerminatorSpeech, "*2091", Player::Key},
};

// The serial line opens with "1", as every controller-wide command here does: FanTime with the
// value "5" gives "1*10045".
ControllerCommand Build(const WideRow& row, const S& t, int)
{
    const QString code = QString::fromLatin1(row.code);
    const QString v = Sent(row.value, t.*row.setting);
    const SettingElement e = ElementOf(row.setting);
    return {{"1" + code + v}, {Str(code), {row.value, v, e}, End}, {}, {e}};
}

template <typename Rows>
const typename Rows::value_type* Find(const Rows& rows, CommandId id)
{
    // A linear search; a null result sends BuildCommand on to the next table.
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

// ---- The commands of their own shape ----

ControllerCommand AuxTime(const S& t, int port)
{
    // The code itself depends on the port: port 1 gives "*1013", port 2 gives "*1014".
    const QString code = "*101" + Num(port + 2);
    const SettingElement e = ElementOf(&S::AuxTime, port);
    return {{Num(port) + code + t.AuxTime[port]}, {Str(code), Str(t.AuxTime[port], e), End}, {}, {e}};
}

// A file may hold "-5"; the controller reads a minus as "A".
ControllerCommand ClockCorrection(const S& t)
{
    // Both forms carry the converted value, so the serial line and the tones agree.
    const QString v = ControllerCorrection(t.ClockCorrection);
    const SettingElement e = ElementOf(&S::ClockCorrection);
    return {{"1*5105" + v}, {Str("*5105"), Str(v, e), End}, {}, {e}};
}

ControllerCommand CWTones(const S& t, int port)
{
    // The first tone is padded to four characters by PaddedCWTone1; the second goes as stored.
    const QString tone1 = PaddedCWTone1(t.CWTone1[port]);
    const QString tone2 = t.CWTone2[port];
    const QString line = Num(port) + "*8001" + tone1;
    const SettingElement first = ElementOf(&S::CWTone1, port);
    const SettingElement second = ElementOf(&S::CWTone2, port);
    // A second tone whose leading number is 0 gives one line and one element. Otherwise a second
    // line repeats the first with the second tone appended, so the first tone always goes out
    // alone first.
    if (LeadingNumber(tone2) == 0)
        return {{line}, {Str("*8001"), Str(tone1, first), End}, {}, {first}};
    return {{line, line + tone2}, {Str("*8001"), Str(tone1, first), Str(tone2, second), End}, {}, {first, second}};
}

// Element k of PpMessageNum is port p's macro for its tail message k.
ControllerCommand TailMessages(const S& t, int port)
{
    // Three serial lines, one for each tail message k, each of the form port, "*2110", k, macro.
    // The DTMF form instead plays the message number key once, then the three macros in order,
    // under one End.
    const TextArray& macros = t.*TailMessageMacros(port);
    ControllerCommand c;
    c.dtmf << Str("*2110") << Key(t.TailMessageNum[port], ElementOf(&S::TailMessageNum, port));
    c.from.push_back(ElementOf(&S::TailMessageNum, port));
    for (int k = 1; k <= 3; ++k) {
        const SettingElement e = ElementOf(TailMessageMacros(port), k);
        c.from.push_back(e);
        c.serialLines << Num(port) + "*2110" + Num(k) + macros[k];
        // A macro number is played as its digits: 10 and above have no key.
        c.dtmf << Str(macros[k], e);
    }
    c.dtmf << End;
    return c;
}

ControllerCommand GeneralTimer(const char* code, const S& t, TextArray S::* values, int n)
{
    const QString c = QString::fromLatin1(code);
    // n = 3 with code "*1017" and the value "60" gives "1*1017360"; DTMF plays n as a key between
    // the code and the value.
    const QString& v = (t.*values)[n];
    const SettingElement e = ElementOf(values, n);
    return {{"1" + c + Num(n) + v}, {Str(c), Key(Num(n)), Str(v, e), End}, {}, {e}};
}

ControllerCommand SetPoint(const S& t, int n)
{
    // When Monthly is "1", the week goes before the day in the serial line and its element joins
    // `from`. The DTMF form plays the day alone and the number without padding: n = 5 is "05" in
    // the serial line and "5" in DTMF.
    const QString day = t.Monthly[n] == "1" ? t.Week[n] + t.DOW[n] : t.DOW[n];
    ControllerCommand c{{"1*4001" + Two(n) + day + t.Hours[n] + t.Minutes[n] + t.MacroToRun[n]}, {}, {}, {}};
    if (t.Monthly[n] == "1")
        c.from.push_back(ElementOf(&S::Week, n));
    for (TextArray S::* field : {&S::DOW, &S::Hours, &S::Minutes, &S::MacroToRun})
        c.from.push_back(ElementOf(field, n));
    // The string player plays "0A" (every hour) as the keys 0 and A. A day
    // no key stands for is the day's rule to refuse, in DTMF mode too: left
    // unsent, the set point would stay marked with nothing said.
    c.dtmf = {Str("*4001"),
              Str(Num(n)),
              Key(t.DOW[n], ElementOf(&S::DOW, n)),
              Str(t.Hours[n], ElementOf(&S::Hours, n)),
              Str(t.Minutes[n], ElementOf(&S::Minutes, n)),
              Str(t.MacroToRun[n], ElementOf(&S::MacroToRun, n)),
              End};
    return c;
}

// Code "*2064", item 2: serial "1*20642*" followed by each value and "*"; DTMF plays the code,
// "2", then the starred parts and End.
ControllerCommand StarredItem(const QString& code, const S& t, int n, std::initializer_list<TextArray S::*> fields)
{
    std::vector<SettingElement> from;
    for (TextArray S::* field : fields)
        from.push_back(ElementOf(field, n));
    const StarFields f = Starred(t, from);
    return {{"1" + code + Num(n) + f.serial}, QList<DtmfPart>{Str(code), Str(Num(n))} + f.dtmf + QList{End}, {},
            from};
}

ControllerCommand MeterAlarmEnable(const S& t, int a)
{
    // Alarm 2 enabled gives the serial line "1160021"; DTMF plays "1600", "2" and "1" as strings.
    // No element is carried.
    const QString e = t.MeterAlarmEnabled(a) ? "1" : "0";
    return {{"11600" + Num(a) + e}, {Str("1600"), Str(Num(a)), Str(e), End}, {}};
}

ControllerCommand YaesuType(const S& t)
{
    // The DTMF form knows models up to 2.
    const QString model = t.YaesuType.compare(u"2") > 0 ? QStringLiteral("2") : t.YaesuType;
    const SettingElement e = ElementOf(&S::YaesuType);
    return {{"1*2084" + t.YaesuType}, {Str("*2084"), Key(model, e), End}, {}, {e}};
}

ControllerCommand FreqMemory(const S& t, int m)
{
    // Four serial lines: the frequency, CTCSS with its mode, and RadioMode, each behind the
    // trimmed prefix, then "1*2086" with the memory number. The DTMF form sends only the frequency
    // under the prefix, then the *2086 part, each closed by End.
    const QString prefix = "1**" + t.RemoteBasePrefix.trimmed();
    // An empty memory goes out with no frequency: its marker would be words on
    // the line, and keys (its "D" the terminator) in DTMF mode.
    const QString frequency = WithoutNoneStored(t.FreqString[m]);
    ControllerCommand c;
    c.serialLines << prefix + "1" + frequency << prefix + "2" + t.CTCSS[m] + t.CTCSSMode[m]
                  << prefix + "3" + t.RadioMode[m] << "1*2086" + Num(m);
    c.dtmf = {Code(t.RemoteBasePrefix.trimmed(), ElementOf(&S::RemoteBasePrefix)),
              Str("1"),
              Code(frequency.trimmed(), ElementOf(&S::FreqString, m)),
              End,
              Str("*2086"),
              Str(Num(m)),
              End};
    c.from = {ElementOf(&S::RemoteBasePrefix), ElementOf(&S::FreqString, m), ElementOf(&S::CTCSS, m),
              ElementOf(&S::CTCSSMode, m), ElementOf(&S::RadioMode, m)};
    return c;
}

// Macros 41 to 90 are the short macros 1 to 50.
SettingElement MacroElement(TextArray S::* longs, TextArray S::* shorts, int n)
{
    // An n above Count::LongMacros maps to the short array at n − Count::LongMacros, so the first
    // short macro is short index 1.
    return n <= Count::LongMacros ? ElementOf(longs, n) : ElementOf(shorts, n - Count::LongMacros);
}

ControllerCommand Macro(const S& t, int n)
{
    const SettingElement e = MacroElement(&S::Macro, &S::ShortMacro, n);
    const QString& text = e.setting.at(t, e.index);
    // A macro holding only the NoneStored marker, with blanks around it, goes out as *4003 with no
    // functions. Otherwise the spaces are dropped and the functions follow the two-digit number.
    if (text.trimmed() == NoneStored)
        return {{"1*4003" + Two(n)}, {Str("*4003"), Str(Num(n)), End}, {}, {e}};
    const QString functions = QString(text).remove(u' ');
    return {{"1*4002" + Two(n) + functions}, {Str("*4002"), Str(Num(n)), Digits(functions, e), End}, {}, {e}};
}

ControllerCommand NumberedCode(const char* code, const S& t, int n, const SettingElement& e)
{
    const QString c = QString::fromLatin1(code);
    // With code "*2050", n = 7 and the value " 123 ", the trimmed value gives "1*205007123"; DTMF
    // plays "7" unpadded.
    const QString v = e.setting.at(t, e.index).trimmed();
    return {{"1" + c + Two(n) + v}, {Str(c), Str(Num(n)), Code(v, e), End}, {}, {e}};
}

ControllerCommand AlarmMacros(const S& t, int a)
{
    ControllerCommand c;
    // A macro number of "0" leaves its line and element out; with both at "0" the command is
    // empty. The DTMF list always stays empty.
    if (t.AlarmLowMacroNum[a] != "0") {
        c.serialLines << "1*2101" + Num(a) + t.AlarmLowMacroNum[a];
        c.from.push_back(ElementOf(&S::AlarmLowMacroNum, a));
    }
    if (t.AlarmHighMacroNum[a] != "0") {
        c.serialLines << "1*2102" + Num(a) + t.AlarmHighMacroNum[a];
        c.from.push_back(ElementOf(&S::AlarmHighMacroNum, a));
    }
    return c;
}

ControllerCommand MessageMacro(const S& t, int n)
{
    // A macro with nothing stored goes out empty rather than as two unknown words.
    const EncodedText encoded = VoiceToCodes(WithoutNoneStored(t.MessageMacro[n]), false);
    // The element is carried even when the marker left the text empty, so an empty macro is still
    // sent and accounted for.
    const SettingElement e = ElementOf(&S::MessageMacro, n);
    return {{"1*2103" + Two(n) + encoded.codes}, {Str("*2103"), Str(Num(n)), Digits(encoded.codes, e), End},
            encoded.unknown, {e}};
}

ControllerCommand DTMFMemory(const S& t, int n)
{
    // An empty memory goes out with no digits: its marker text would play as zeros.
    const QString digits = WithoutNoneStored(t.DTMFMemory[n]).trimmed().remove(u' ');
    const SettingElement e = ElementOf(&S::DTMFMemory, n);
    return {{"1*2105" + Two(n) + digits}, {Str("*2105"), Str(Num(n)), Code(digits, e), End}, {}, {e}};
}

ControllerCommand Slot(const char* code, const S& t, TextArray S::* numbers, int s)
{
    const QString c = QString::fromLatin1(code);
    const QString& number = (t.*numbers)[s];
    const SettingElement e = ElementOf(numbers, s);
    // Slot and number are one text, played as a string.
    return {{"1" + c + Three(s) + number}, {Str(c), Str(Three(s)), Str(number, e), End}, {}, {e}};
}

// The track as plain digits; the serial line carries no reply marker of its own.
ControllerCommand VoiceTrack(const char* code, int track)
{
    // The range is checked before anything is built; the std::out_of_range names the track.
    if (track < 1 || track > Count::VoiceTracks)
        throw std::out_of_range("voice track " + std::to_string(track) + " outside 1..20");
    const QString c = QString::fromLatin1(code);
    return {{"1" + c + Num(track)}, {Str(c), Str(Num(track)), End}, {}};
}

ControllerCommand Alarm(const S& t, int a)
{
    const SettingElement e = ElementOf(&S::Alarm, a);
    // Alarm 2 with the value "1" gives the serial line "12911", where the alarm number sits
    // between "1" and "91". DTMF plays "19", then the keys "2" and "1".
    return {{"1" + Num(a) + "91" + t.Alarm[a]}, {Str("19"), Key(Num(a)), Key(t.Alarm[a], e), End}, {}, {e}};
}

ControllerCommand AccessCode(const QString& serialPrefix, const QString& code, const QString& value,
                             const std::optional<SettingElement>& from, bool takenWhole = false)
{
    // The value is trimmed and the element is carried only when given. Only
    // TerminatorChangeCommand passes `takenWhole` as true.
    const QString v = value.trimmed();
    std::vector<SettingElement> carried;
    if (from)
        carried.push_back(*from);
    return {{serialPrefix + code + v}, {Str(code), {Player::UnlockCode, v, from, takenWhole}, End}, {}, carried};
}

} // namespace

ControllerCommand BuildCommand(CommandId id, const SettingsTables& t, int item)
{
    // The tables are tried in this order, then the switch; `item` is passed on unchecked, and the
    // id decides whether it is a port, an index, an alarm or a track.
    if (const auto* row = Find(kPortRows, id))
        return Build(*row, t, item);
    if (const auto* row = Find(kIdRows, id))
        return Build(*row, t, item);
    if (const auto* row = Find(kExtrasRows, id))
        return Build(*row, t, item);
    if (const auto* row = Find(kWideRows, id))
        return Build(*row, t, item);

    switch (id) {
    case CommandId::AuxTime: return AuxTime(t, item);
    case CommandId::CWTones: return CWTones(t, item);
    case CommandId::ClockCorrection: return ClockCorrection(t);
    case CommandId::TailMessages: return TailMessages(t, item);
    case CommandId::YaesuType: return YaesuType(t);
    // The serial line ends in "#"; the DTMF form has none and closes with End.
    case CommandId::EraseAllMacros: return {{"1*400499#"}, {Str("*400499"), End}, {}};
    // The reset command has a serial line only; its DTMF list is empty.
    case CommandId::Reset: return {{"1*21999"}, {}, {}};
    case CommandId::GeneralTimer: return GeneralTimer("*1017", t, &S::GeneralTimer, item);
    case CommandId::GeneralTimerMacro: return GeneralTimer("*2092", t, &S::GeneralTimerMacro, item);
    case CommandId::SetPoint: return SetPoint(t, item);
    case CommandId::Meter:
        return StarredItem("*2064", t, item, {&S::Meter, &S::RealLow, &S::MeterLow, &S::RealHigh, &S::MeterHigh});
    case CommandId::MeterAlarm:
        return StarredItem("*2066", t, item, {&S::MeterNum, &S::MeterAlarmType, &S::MeterSetPoint, &S::MeterMacro});
    case CommandId::MeterAlarmEnable: return MeterAlarmEnable(t, item);
    case CommandId::FreqMemory: return FreqMemory(t, item);
    case CommandId::Macro: return Macro(t, item);
    case CommandId::MacroCode:
        return NumberedCode("*2050", t, item, MacroElement(&S::MacroCode, &S::ShortMacroCode, item));
    case CommandId::PortToAllow: return NumberedCode("*4005", t, item, ElementOf(&S::PortToAllow, item));
    case CommandId::AlarmMacros: return AlarmMacros(t, item);
    case CommandId::MessageMacro: return MessageMacro(t, item);
    case CommandId::DTMFMemory: return DTMFMemory(t, item);
    case CommandId::AutoDial: return Slot("*2115", t, &S::AutoDial, item);
    case CommandId::TollRestrict: return Slot("*2062", t, &S::TollRestrict, item);
    case CommandId::DVRErase: return VoiceTrack("*7002", item);
    case CommandId::DVRRecord: return VoiceTrack("*7001", item);
    case CommandId::Alarm: return Alarm(t, item);
    default: break;
    }
    throw std::logic_error("no catalogue entry for command " + std::to_string(static_cast<int>(id)));
}

// Segment k uses delay k, duration k and tones 2k−1 and 2k of the tone's arrays: segment 2 takes
// tones 3 and 4.
ControllerCommand CourtesySegmentCommand(const SettingsTables& t, int port, int tone, int segment)
{
    using enum CourtesyField;
    const auto element = [&](CourtesyField kind, int n) { return ElementOf(CourtesyArray(port, kind, n), tone); };
    const std::vector from{element(Delay, segment), element(Dur, segment), element(Tone, 2 * segment - 1),
                           element(Tone, 2 * segment)};
    const StarFields f = Starred(t, from);
    // Segment 2 of tone 5 gives "*3205".
    const QString code = "*3" + Num(segment) + Two(tone);
    // The fields follow the code without a leading "*".
    return {{Num(port) + code + f.serial.mid(1)}, QList<DtmfPart>{Str(code)} + f.dtmf.mid(1) + QList{End}, {}, from};
}

ControllerCommand PortUnlockCommand(int port, const QString& code, const std::optional<SettingElement>& from)
{
    // A port outside 1..Count::Ports throws before anything is built; the port number itself is
    // the serial prefix.
    if (port < 1 || port > Count::Ports)
        throw std::out_of_range("port " + std::to_string(port) + " outside 1..3");
    return AccessCode(Num(port), "*9000", code, from);
}

ControllerCommand LockChangeCommand(const QString& code, const std::optional<SettingElement>& from)
{
    // Controller-wide like the settings commands: the serial prefix is "1".
    return AccessCode("1", "*9010", code, from);
}

// The Tarvex takes the key after "*9020" as the new terminator, even the one in use.
ControllerCommand TerminatorChangeCommand(const QString& terminator, const std::optional<SettingElement>& from)
{
    return AccessCode("1", "*9020", terminator, from, true);
}

// Adds one "0" only below four characters: "800" becomes "0800", "80" becomes "080" and an empty
// tone "0".
QString PaddedCWTone1(const QString& tone) { return tone.size() < 4 ? "0" + tone : tone; }
