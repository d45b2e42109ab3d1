/*
 * Checks the terminator relations over the configuration an Apply would leave. TerminatorKey finds
 * the key that ends commands, and RelationRefusal judges one value against it. RelationFaults
 * walks each element of HeldToTheTerminator, with new unlock and lock codes in place of the stored
 * ones and a new terminator in place of the one in use. FaultsMade keeps only the faults absent
 * before the Apply.
 */
#include "store/rules/SendRelations.h"

#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"

#include <algorithm>
#include <array>

using S = SettingsTables;

namespace {

// Played by the code player, which plays a "D" as the terminator in use.
const std::array<Setting, 11> kCodes{
    &S::CommandPrefix,   &S::RemoteBasePrefix, &S::APPrefix,   &S::AnswerCode,     &S::DTMFTestPrefix, &S::PreAccessPrefix,
    &S::PreProgramPrefix, &S::MacroSubset,     &S::MacroCode,  &S::ShortMacroCode, &S::DTMFMemory,
};
// Played key for key, a "D" as the key D.
const std::array<Setting, 4> kKeysAsTheyStand{&S::CurrentPortUnlock, &S::CurrentLock, &S::AutoDial, &S::TollRestrict};

bool IsCode(const Setting& setting) { return std::ranges::find(kCodes, setting) != kCodes.end(); }

// Only settings in kCodes or kKeysAsTheyStand are held to the terminator; RelationRefusal passes
// every other.
bool EndsAtTheTerminator(const Setting& setting)
{
    return IsCode(setting) || std::ranges::find(kKeysAsTheyStand, setting) != kKeysAsTheyStand.end();
}

// A key the player takes in either case.
QString AsKey(const QString& text) { return AsDtmfKeys(text.trimmed()); }

} // namespace

bool DtmfMode(const SettingsTables& t) { return LeadingNumber(t.ComPortValue) == 0; }

QString TerminatorKey(const SettingsTables& t)
{
    // Terminator wins over CurrentTerminator. A candidate counts only if, trimmed, it is one DTMF
    // key: "d" gives "D", while "12" or "" falls through.
    for (const QString& candidate : {t.Terminator, t.CurrentTerminator})
        if (const QString key = AsKey(candidate); key.size() == 1 && IsDtmfKey(key.front()))
            return key;
    return QStringLiteral("D");
}

std::vector<Setting> HeldToTheTerminator()
{
    std::vector<Setting> held(kCodes.begin(), kCodes.end());
    held.insert(held.end(), kKeysAsTheyStand.begin(), kKeysAsTheyStand.end());
    return held;
}

const QString& KeysBesideTheTerminator()
{
    static const QString keys = QStringLiteral("0123456789*#ABC");
    return keys;
}

QString LockIsTheTerminator(const QString& lock, const QString& terminatorName)
{
    return QStringLiteral("\"%1\" is also %2. The lock code and the terminator digit may not be the same")
        .arg(lock.trimmed(), terminatorName);
}

QString HoldsTheTerminator(const QString& value, const QString& terminator, const QString& terminatorName)
{
    return QStringLiteral("\"%1\" holds \"%2\", %3, which would end the command there")
        .arg(value.trimmed(), terminator, terminatorName);
}

QString HoldsADPlayedAsTheTerminator(const QString& value, const QString& terminator)
{
    return QStringLiteral("\"%1\" holds \"D\", which DTMF mode plays as the terminator digit \"%2\", ending the "
                          "command there")
        .arg(value.trimmed(), terminator);
}

std::optional<QString> RelationRefusal(const Setting& setting, const QString& value, const QString& terminator,
                                       bool dtmf, const QString& terminatorName)
{
    if (!EndsAtTheTerminator(setting))
        return std::nullopt;
    // WithoutNoneStored takes out the empty marker, so an empty element is judged as holding no
    // keys.
    const QString keys = AsKey(WithoutNoneStored(value));
    // The lock is compared whole and only when it has keys, so an empty lock is never the
    // terminator.
    if (setting == Setting(&S::CurrentLock) && !keys.isEmpty() && keys == AsKey(terminator))
        return LockIsTheTerminator(value, terminatorName);
    if (keys.contains(AsKey(terminator)))
        return HoldsTheTerminator(value, AsKey(terminator), terminatorName);
    // In DTMF mode, a code the code player plays is refused for any DTMF key outside
    // KeysBesideTheTerminator. MacroCode "12D" with terminator "#" passes the check above and
    // fails here.
    if (dtmf && IsCode(setting)
        && std::ranges::any_of(keys, [](QChar k) { return IsDtmfKey(k) && !KeysBesideTheTerminator().contains(k); }))
        return HoldsADPlayedAsTheTerminator(value, AsKey(terminator));
    return std::nullopt;
}

QString CodeName(const NewCode& code)
{
    switch (code.kind) {
    case NewCode::Kind::PortUnlock: return QStringLiteral("the new unlock code of port %1").arg(code.port);
    case NewCode::Kind::Lock: return QStringLiteral("the new lock code");
    case NewCode::Kind::Terminator: return QStringLiteral("the new terminator digit");
    }
    return {};
}

namespace {

// The new code that takes the place of the element's code in use, if any.
const NewCode* Replacing(const std::vector<NewCode>& codes, const Setting& setting, int index)
{
    // A new unlock code replaces only the element of its own port, and the new lock code replaces
    // CurrentLock whatever the index. The first match wins.
    for (const NewCode& c : codes)
        if ((c.kind == NewCode::Kind::PortUnlock && setting == Setting(&S::CurrentPortUnlock) && c.port == index)
            || (c.kind == NewCode::Kind::Lock && setting == Setting(&S::CurrentLock)))
            return &c;
    return nullptr;
}

} // namespace

std::vector<RelationFault> RelationFaults(const Prospect& p, bool dtmf)
{
    // When several new terminators are typed, the last one counts.
    const NewCode* fresh = nullptr;
    for (const NewCode& c : p.codes)
        if (c.kind == NewCode::Kind::Terminator)
            fresh = &c;
    const QString terminator = fresh ? AsKey(fresh->code) : TerminatorKey(p.tables);
    // For a new "#" the name reads: the new terminator digit "#".
    const QString name = fresh ? QStringLiteral("%1 \"%2\"").arg(CodeName(*fresh), terminator)
                               : QStringLiteral("the terminator digit in use");
    std::vector<RelationFault> faults;
    for (const Setting& setting : HeldToTheTerminator()) {
        const bool array = setting.isArray();
        // Array elements are visited from 1 up to the count the tables hold; a plain setting is
        // visited once, at index 0.
        for (int i = array ? 1 : 0; i <= (array ? setting.count(p.tables) : 0); ++i) {
            const NewCode* replacing = Replacing(p.codes, setting, i);
            const QString value = replacing ? replacing->code : setting.at(p.tables, i);
            if (std::optional<QString> why = RelationRefusal(setting, value, terminator, dtmf, name)) {
                // A fault on a replaced element names the new code rather than the element, so the
                // user is pointed at what was typed.
                if (replacing)
                    faults.push_back({std::nullopt, *replacing, value, *why});
                else
                    faults.push_back({SettingElement{setting, i}, std::nullopt, value, *why});
            }
        }
    }
    return faults;
}

std::vector<RelationFault> FaultsMade(const Prospect& before, const Prospect& after, bool dtmf)
{
    // Faults match only when element, code, value and reason all agree. A fault whose reason
    // changes, as when a new terminator changes the name it quotes, counts as made by the Apply.
    const std::vector<RelationFault> were = RelationFaults(before, dtmf);
    std::vector<RelationFault> made;
    for (RelationFault& f : RelationFaults(after, dtmf))
        if (std::ranges::find(were, f) == were.end())
            made.push_back(std::move(f));
    return made;
}
