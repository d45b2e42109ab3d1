#include "store/rules/SendRelations.h"

#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"

#include <array>

using S = SettingsTables;

namespace {

const std::array<Setting, 13> kEndsAtTerminator{
    &S::CurrentPortUnlock, &S::CurrentLock,      &S::CommandPrefix,   &S::RemoteBasePrefix, &S::APPrefix,
    &S::AnswerCode,        &S::DTMFTestPrefix,   &S::PreAccessPrefix, &S::PreProgramPrefix, &S::MacroSubset,
    &S::MacroCode,         &S::ShortMacroCode,   &S::DTMFMemory,
};

// A key the player takes in either case.
QString AsKey(const QString& text) { return text.trimmed().toUpper(); }

} // namespace

bool DtmfMode(const SettingsTables& t) { return LeadingNumber(t.ComPortValue) == 0; }

QString TerminatorKey(const SettingsTables& t)
{
    for (const QString& candidate : {t.Terminator, t.CurrentTerminator})
        if (const QString key = AsKey(candidate); key.size() == 1 && IsDtmfKey(key.front()))
            return key;
    return QStringLiteral("D");
}

bool EndsAtTheTerminator(const Setting& setting)
{
    return std::ranges::find(kEndsAtTerminator, setting) != kEndsAtTerminator.end();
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
    if (dtmf && keys.contains(u'D'))
        return QStringLiteral("\"%1\" holds \"D\", which DTMF mode plays as the terminator digit").arg(value.trimmed());
    return std::nullopt;
}
