#include "link/SendCheck.h"

#include "link/CommandAlphabet.h"
#include "link/FrameReading.h"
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

// The codes that close a run: the lock code and the terminator, of the
// lock code's frame (DTMF) or the lock line (serial).
const std::vector<SettingElement>& Closing()
{
    static const std::vector<SettingElement> codes{ElementOf(&S::CurrentLock), ElementOf(&S::Terminator)};
    return codes;
}

// Every stored value a command plays or carries; in DTMF mode with the codes
// of its frame, taken from the frame as it is played.
std::vector<SettingElement> Carried(const S& t, const Outgoing& c, bool dtmf)
{
    std::vector<SettingElement> carried = c.command.from;
    const bool framed = dtmf && c.unlockPort >= 1 && c.unlockPort <= t.CurrentPortUnlock.count();
    for (const DtmfPart& part : framed ? FrameParts(t, c.command, c.unlockPort, c.framing) : c.command.dtmf)
        if (part.from && std::ranges::find(carried, *part.from) == carried.end())
            carried.push_back(*part.from);
    return carried;
}

// The command that gives the Tarvex a new terminator: its key is taken whole.
bool ChangesTerminator(const Outgoing& c)
{
    return std::ranges::any_of(c.command.dtmf, &DtmfPart::takenWhole);
}

void Add(std::vector<UnsendableValue>& out, UnsendableValue v)
{
    if (!Holds(out, v.element))
        out.push_back(std::move(v));
}

// A command the transport would not send as meant: the value its fault
// names; else its values holding a character that is no key, else all of
// them, with the transport's reason.
void Attribute(const S& t, const std::vector<SettingElement>& carried, const SendFault& fault,
               std::vector<UnsendableValue>& out)
{
    if (fault.element) {
        Add(out, {*fault.element, fault.element->setting.at(t, fault.element->index), fault.why});
        return;
    }
    std::vector<UnsendableValue> named;
    for (const SettingElement& e : carried) {
        const QString& value = e.setting.at(t, e.index);
        const QString keys = value.trimmed();
        const auto outside = std::ranges::find_if(keys, [](QChar k) { return !CheckKeys(QString(k)); });
        if (outside != keys.end())
            named.push_back({e, value,
                             QStringLiteral("\"%1\" holds \"%2\", which is in none of the Tarvex's commands")
                                 .arg(value, QString(*outside))});
    }
    if (named.empty())
        for (const SettingElement& e : carried)
            named.push_back({e, e.setting.at(t, e.index), fault.reason});
    for (UnsendableValue& v : named)
        Add(out, std::move(v));
}

} // namespace

bool AwaitsSerialUpload(const SettingsTables& t, int port)
{
    return port >= 1 && port <= t.CurrentPortUnlockChanged.count() && t.CurrentPortUnlockChanged[port];
}

std::vector<UnsendableValue> RunRefusals(const SettingsTables& t, const std::vector<Outgoing>& commands, bool closes,
                                         const CommandTransport& transport, const std::vector<SettingElement>& waiting)
{
    const bool dtmf = transport.dtmfMode();
    std::vector<std::vector<SettingElement>> carried;
    std::vector<SettingElement> elements;
    for (const Outgoing& c : commands) {
        carried.push_back(Carried(t, c, dtmf));
        std::ranges::copy(carried.back(), std::back_inserter(elements));
    }
    if (closes)
        std::ranges::copy(Closing(), std::back_inserter(elements));

    std::vector<UnsendableValue> out = UnsendableValues(t, elements);
    // In DTMF mode the frames are read as the Tarvex hears them, below; in
    // serial mode the relations keep what a later upload as tones needs.
    // A terminator the commands' own keys hold is the fault, not the values
    // that hold it too.
    if (!dtmf) {
        const QString terminator = TerminatorKey(t);
        const std::vector<RelationFault> faults = RelationFaults(Prospect{t, {}}, false);
        for (const SettingElement& e : elements) {
            const auto fault = std::ranges::find(faults, std::optional<SettingElement>(e), &RelationFault::element);
            if (Holds(out, e) || fault == faults.end())
                continue;
            if (TerminatorTheCommandsHold(terminator))
                Add(out, {ElementOf(&S::Terminator), t.Terminator, CommandsHoldTheTerminator(terminator, fault->value)});
            else
                out.push_back({e, fault->value, fault->why});
        }
    }
    // A terminator the commands' own keys hold cuts whichever command holds
    // it, so no run goes out with it as tones, save the one that changes it:
    // that frame is heard whole when it holds no such key.
    if (dtmf && TerminatorTheCommandsHold(TerminatorKey(t)) && !std::ranges::any_of(commands, ChangesTerminator))
        Add(out, {ElementOf(&S::Terminator), t.Terminator, CommandsHoldTheTerminator(TerminatorKey(t), {})});
    // What the rules let through is held to the transport as well, built as
    // sent; a command whose values or codes were refused already is named by them.
    const auto refused = [&out](const std::vector<SettingElement>& values) {
        return std::ranges::any_of(values, [&](const SettingElement& e) { return Holds(out, e); });
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Outgoing& c = commands[i];
        if (refused(carried[i]))
            continue;
        if (const std::optional<SendFault> fault = transport.fault(c.command, c.unlockPort, c.framing))
            Attribute(t, carried[i], *fault, out);
    }
    if (closes && !refused(Closing()))
        if (const std::optional<SendFault> fault = transport.lockFault())
            Attribute(t, Closing(), *fault, out);
    // A code the Tarvex does not know yet opens no frame it hears.
    if (dtmf)
        for (const Outgoing& c : commands)
            if (c.framing != Framing::Bare && AwaitsSerialUpload(t, c.unlockPort))
                Add(out, {ElementOf(&S::CurrentPortUnlock, c.unlockPort), t.CurrentPortUnlock[c.unlockPort],
                          WaitsForSerial});
    for (const SettingElement& e : waiting)
        Add(out, {e, e.setting.at(t, e.index), WaitsForSerial});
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
