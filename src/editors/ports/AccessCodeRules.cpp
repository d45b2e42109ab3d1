/*
 * Checks new access codes typed in a port editor before they go out. TypedCodes gathers the
 * non-empty codes, trimmed and upper-cased, as unlock codes per port, a lock code and a
 * terminator. RefusalOf gives the first broken shape rule (keys, length, a terminator the commands
 * hold), and only after that the first code the controller would hear wrongly through the
 * terminator in use. WellFormed keeps the codes that pass the shape rules, and SentByApply says
 * which of them an Apply sends.
 */
#include "editors/ports/AccessCodeRules.h"

#include "link/CommandCatalogue.h"
#include "link/FrameReading.h"
#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/SendRelations.h"

namespace {

struct LengthRule {
    int most;
    const char* text;
};

LengthRule LengthOf(NewCode::Kind kind)
{
    switch (kind) {
    case NewCode::Kind::PortUnlock: return {8, "An unlock code has 1 to 8 keys."};
    case NewCode::Kind::Lock: return {4, "A lock code has 1 to 4 keys."};
    case NewCode::Kind::Terminator: return {1, "The terminator digit is exactly 1 key."};
    }
    // This is reached only for a kind the switch does not list.
    return {0, ""};
}

std::optional<QString> BrokenRule(const NewCode& c)
{
    const QString name = Capitalised(CodeName(c));
    // The checks run in order and the first failure wins: a bad key is named before the length,
    // and the length before the terminator test.
    for (const QChar key : c.code)
        if (!IsDtmfKey(key))
            return QStringLiteral("%1 \"%2\" holds \"%3\", which is no DTMF key. A code is made of the keys 0-9, *, "
                                  "# and A-D only.")
                .arg(name, c.code, QString(key));
    const LengthRule length = LengthOf(c.kind);
    // For example, lock code 12345 has 5 keys against a most of 4, which gives "... has 5 keys. A
    // lock code has 1 to 4 keys."
    if (c.code.isEmpty() || c.code.size() > length.most)
        return QStringLiteral("%1 \"%2\" has %3 keys. %4")
            .arg(name, c.code)
            .arg(c.code.size())
            .arg(QString::fromLatin1(length.text));
    if (c.kind == NewCode::Kind::Terminator && TerminatorTheCommandsHold(c.code))
        return QStringLiteral("%1 \"%2\" is a key the Tarvex's commands hold themselves, so it would end them "
                              "early. Choose a terminator digit that no command holds: #, A, B, C or D.")
            .arg(name, c.code);
    return std::nullopt;
}

// The keys that carry the new code, read as the Tarvex hears them with the
// terminator in use when it goes out: the new unlock codes and lock code go
// before a new terminator. A cut by a terminator that the commands hold
// themselves is that terminator's, which the run's check names.
std::optional<QString> HeardFault(const NewCode& c, const QString& terminator)
{
    QList<DtmfPart> frame;
    switch (c.kind) {
    case NewCode::Kind::PortUnlock: frame = PortUnlockCommand(c.port, c.code).dtmf; break;
    case NewCode::Kind::Lock:
        // The frame is then closed with the new lock code.
        frame = LockChangeCommand(c.code).dtmf + QList<DtmfPart>{{Player::LockCode, c.code}, {Player::Terminator, {}}};
        break;
    case NewCode::Kind::Terminator: return std::nullopt; // taken whole, whatever it is
    }
    const std::optional<FrameFault> fault = ReadFrame(frame, terminator);
    if (!fault || (fault->kind == FrameFault::Kind::Cut && TerminatorTheCommandsHold(terminator)))
        return std::nullopt;
    return QStringLiteral("%1 %2.").arg(Capitalised(CodeName(c)), FaultOf(frame, *fault, terminator).why);
}

} // namespace

QString NormalisedCode(const QString& typed) { return UpperLatin1(typed.trimmed()); }

std::vector<NewCode> TypedCodes(const TextArray& portUnlock, const QString& lock, const QString& terminator)
{
    std::vector<NewCode> codes;
    const auto add = [&codes](NewCode::Kind kind, int port, const QString& typed) {
        if (const QString code = NormalisedCode(typed); !code.isEmpty())
            codes.push_back({kind, port, code});
    };
    // Ports count from 1, with element p holding port p's unlock code; the lock code and
    // terminator take port 0.
    for (int port = 1; port <= portUnlock.count(); ++port)
        add(NewCode::Kind::PortUnlock, port, portUnlock[port]);
    add(NewCode::Kind::Lock, 0, lock);
    add(NewCode::Kind::Terminator, 0, terminator);
    return codes;
}

bool SentByApply(const NewCode& code, bool dtmfMode)
{
    // Unlock codes go with Apply only in DTMF mode; lock and terminator codes always do.
    return dtmfMode || code.kind != NewCode::Kind::PortUnlock;
}

std::optional<QString> RefusalOf(const std::vector<NewCode>& codes, const SettingsTables& tables)
{
    for (const NewCode& c : codes)
        if (std::optional<QString> broken = BrokenRule(c))
            return broken;
    // This is a second pass, so a shape fault in any code is reported before a hearing fault in
    // any other.
    for (const NewCode& c : codes)
        if (std::optional<QString> heard = HeardFault(c, TerminatorKey(tables)))
            return heard;
    return std::nullopt;
}

std::vector<NewCode> WellFormed(const std::vector<NewCode>& codes)
{
    std::vector<NewCode> formed;
    for (const NewCode& c : codes)
        if (!BrokenRule(c))
            formed.push_back(c);
    return formed;
}
