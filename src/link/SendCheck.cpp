#include "link/SendCheck.h"

#include "link/CommandAlphabet.h"
#include "store/SettingsTables.h"
#include "store/rules/SendRelations.h"

#include <algorithm>

using S = SettingsTables;

namespace {

const QString WaitsForSerial = QStringLiteral(
    "it waits to be sent in serial mode, so the Tarvex does not know it yet and no command it opens reaches the "
    "Tarvex as tones. Choose a COM port (serial mode) and upload to send it; DTMF mode then opens the commands with "
    "it");

bool Holds(const std::vector<UnsendableValue>& values, const SettingElement& e)
{
    return std::ranges::any_of(values, [&](const UnsendableValue& v) { return v.element == e; });
}

// The stored codes that frame the commands, as the transport plays them.
std::vector<SettingElement> FrameCodes(const std::vector<Outgoing>& commands, bool closes, bool dtmf)
{
    std::vector<SettingElement> codes;
    for (const Outgoing& c : commands) {
        const SettingElement unlock = ElementOf(&S::CurrentPortUnlock, c.unlockPort);
        if (dtmf && c.framing != Framing::Bare && std::ranges::find(codes, unlock) == codes.end())
            codes.push_back(unlock);
    }
    if (closes)
        codes.push_back(ElementOf(&S::CurrentLock));
    if (closes || (dtmf && !commands.empty()))
        codes.push_back(ElementOf(&S::Terminator));
    return codes;
}

// A command the guard would refuse: its elements holding a character that is
// no key, else all of them, with the guard's reason.
void Attribute(const S& t, const Outgoing& c, const Status& refusal, std::vector<UnsendableValue>& out)
{
    std::vector<UnsendableValue> named;
    for (const SettingElement& e : c.command.from) {
        const QString& value = e.setting.at(t, e.index);
        const QString keys = value.trimmed();
        const auto outside = std::ranges::find_if(keys, [](QChar k) { return !CheckKeys(QString(k)); });
        if (outside != keys.end())
            named.push_back({e, value,
                             QStringLiteral("\"%1\" holds \"%2\", which is in none of the Tarvex's commands")
                                 .arg(value, QString(*outside))});
    }
    if (named.empty())
        for (const SettingElement& e : c.command.from)
            named.push_back({e, e.setting.at(t, e.index), refusal.reason()});
    for (UnsendableValue& v : named)
        if (!Holds(out, v.element))
            out.push_back(std::move(v));
}

} // namespace

std::vector<UnsendableValue> RunRefusals(const SettingsTables& t, const std::vector<Outgoing>& commands, bool closes,
                                         const CommandTransport& transport, const std::vector<SettingElement>& waiting)
{
    const bool dtmf = transport.dtmfMode();
    std::vector<SettingElement> elements = FrameCodes(commands, closes, dtmf);
    for (const Outgoing& c : commands)
        std::ranges::copy(c.command.from, std::back_inserter(elements));

    std::vector<UnsendableValue> out = UnsendableValues(t, elements);
    const QString terminator = TerminatorKey(t);
    for (const SettingElement& e : elements) {
        const QString& value = e.setting.at(t, e.index);
        if (Holds(out, e))
            continue;
        if (std::optional<QString> why = RelationRefusal(e.setting, value, terminator, dtmf))
            out.push_back({e, value, *why});
    }
    // What the rules let through is held to the guard as well, built as sent;
    // a command whose values or codes were refused already is named by them.
    for (const Outgoing& c : commands) {
        std::vector<SettingElement> carried = c.command.from;
        if (dtmf && c.framing != Framing::Bare)
            carried.push_back(ElementOf(&S::CurrentPortUnlock, c.unlockPort));
        if (dtmf) {
            carried.push_back(ElementOf(&S::CurrentLock));
            carried.push_back(ElementOf(&S::Terminator));
        }
        if (std::ranges::any_of(carried, [&](const SettingElement& e) { return Holds(out, e); }))
            continue;
        if (const Status allowed = transport.allowed(c.command, c.unlockPort, c.framing); !allowed)
            Attribute(t, c, allowed, out);
    }
    if (closes && !Holds(out, ElementOf(&S::CurrentLock)) && !Holds(out, ElementOf(&S::Terminator)))
        if (const Status allowed = transport.lockAllowed(); !allowed) {
            const SettingElement e = CheckKeys(t.Terminator) ? ElementOf(&S::CurrentLock) : ElementOf(&S::Terminator);
            out.push_back({e, e.setting.at(t, e.index), allowed.reason()});
        }
    for (const SettingElement& e : waiting)
        if (!Holds(out, e))
            out.push_back({e, e.setting.at(t, e.index), WaitsForSerial});
    return out;
}

QString RunRefusalText(const std::vector<UnsendableValue>& refused, const SettingNames& names, bool dtmf)
{
    QString text = UnsendableText(refused, names);
    // A code that only waits for a serial upload says its own way out.
    const auto inUse = [](const UnsendableValue& v) {
        const Setting& s = v.element.setting;
        return v.why != WaitsForSerial
            && (s == Setting(&S::CurrentPortUnlock) || s == Setting(&S::CurrentLock) || s == Setting(&S::Terminator));
    };
    if (dtmf && std::ranges::any_of(refused, inUse))
        text += QStringLiteral("\n\nThe codes in use cannot be played as tones, so nothing can be sent in DTMF mode "
                               "until the Tarvex has new ones: choose a COM port (serial mode), send new codes from "
                               "the Special Codes/Autopatch tab, then upload again.");
    return text;
}
