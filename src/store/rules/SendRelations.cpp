#include "store/rules/SendRelations.h"

#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"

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

std::optional<QString> RelationRefusal(const Setting& setting, const QString& value, const QString& terminator,
                                       bool dtmf)
{
    if (!EndsAtTheTerminator(setting))
        return std::nullopt;
    const QString keys = AsKey(WithoutNoneStored(value));
    if (setting == Setting(&S::CurrentLock) && !keys.isEmpty() && keys == AsKey(terminator))
        return QStringLiteral("\"%1\" is also the terminator digit. The lock code and the terminator digit may not "
                              "be the same")
            .arg(value.trimmed());
    if (keys.contains(AsKey(terminator)))
        return QStringLiteral("\"%1\" holds \"%2\", the terminator digit in use, which would end the command there")
            .arg(value.trimmed(), AsKey(terminator));
    if (dtmf && IsCode(setting) && keys.contains(u'D'))
        return QStringLiteral("\"%1\" holds \"D\", which DTMF mode plays as the terminator digit").arg(value.trimmed());
    return std::nullopt;
}
