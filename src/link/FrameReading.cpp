#include "link/FrameReading.h"

#include "link/CommandAlphabet.h"

#include "store/SettingsTables.h"
#include "store/TextHelpers.h"
#include "store/rules/DtmfKeys.h"
#include "store/rules/SendRelations.h"

#include <algorithm>

namespace {

using S = SettingsTables;

// Each character as its own key, a character that is no key as "0".
QStringList AsKeys(const QString& text)
{
    QStringList names;
    for (const QChar c : text)
        names << (IsDtmfKey(c) ? QString(c) : QStringLiteral("0"));
    return names;
}

QStringList Characters(const QString& text)
{
    QStringList names;
    for (const QChar c : text)
        names << QString(c);
    return names;
}

// The keys the names sound, in order.
QString Heard(const QStringList& names)
{
    QString keys;
    for (const QString& name : names)
        if (const KeyTone* key = FindKey(name))
            keys += QLatin1String(key->name);
    return keys;
}

// The keys the Tarvex is to take for a part: its text, a key's numeric name
// as the key.
QString Meant(const DtmfPart& part, const QString& terminator)
{
    switch (part.player) {
    case Player::Key: {
        const KeyTone* key = FindKey(part.text);
        return key ? QString::fromLatin1(key->name) : part.text;
    }
    case Player::String:
    case Player::CodeDigits: return part.text.trimmed();
    case Player::LockCode:
    case Player::Code:
    case Player::UnlockCode: return part.text;
    case Player::Terminator: return terminator;
    }
    return part.text;
}

// The fields between the terminators, the part each key came from aside.
QStringList Fields(const QList<DtmfPart>& frame, const QString& terminator, bool heard)
{
    QStringList fields{QString()};
    for (const DtmfPart& part : frame) {
        if (part.player == Player::Terminator && !heard) {
            fields << QString();
            continue;
        }
        const QString keys = heard ? Heard(KeyNames(part, terminator)) : Meant(part, terminator);
        // Meant keys stand whole in their field; heard ones end it at a terminator.
        if (part.takenWhole || !heard) {
            fields.last() += keys;
            continue;
        }
        for (const QChar k : keys) {
            if (QString(k) == terminator)
                fields << QString();
            else
                fields.last() += k;
        }
    }
    return fields;
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

} // namespace

QStringList KeyNames(const DtmfPart& part, const QString& terminator)
{
    switch (part.player) {
    case Player::Key: return {part.text};
    case Player::String:
    case Player::CodeDigits: return Characters(part.text.trimmed());
    case Player::Code: {
        QStringList names;
        for (const QChar c : part.text)
            names << (c == u'D' ? terminator : IsDtmfKey(c) ? QString(c) : QStringLiteral("0"));
        return names;
    }
    case Player::UnlockCode: return AsKeys(part.text);
    // Several keys are played key by key, as the Tarvex was told them; one
    // is handed over whole, as one key name.
    case Player::LockCode: return part.text.size() > 1 ? AsKeys(part.text) : QStringList{part.text};
    case Player::Terminator: return {terminator};
    }
    return {};
}

// The codes as stored, blanks around them aside; a control character stays,
// for the guard to refuse.
QList<DtmfPart> UnlockParts(const SettingsTables& t, int port)
{
    const SettingElement code = ElementOf(&S::CurrentPortUnlock, port);
    return {{Player::UnlockCode, BlanksTrimmed(t.CurrentPortUnlock[port]).toString(), code},
            {Player::Terminator, {}, ElementOf(&S::Terminator)}};
}

QList<DtmfPart> LockParts(const SettingsTables& t)
{
    return {{Player::LockCode, BlanksTrimmed(t.CurrentLock).toString(), ElementOf(&S::CurrentLock)},
            {Player::Terminator, {}, ElementOf(&S::Terminator)}};
}

QList<DtmfPart> FrameParts(const SettingsTables& t, const ControllerCommand& command, int unlockPort, Framing framing)
{
    QList<DtmfPart> frame;
    if (framing != Framing::Bare)
        frame << UnlockParts(t, unlockPort);
    frame << command.dtmf;
    if (framing == Framing::Full)
        frame << LockParts(t);
    return frame;
}

std::optional<FrameFault> ReadFrame(const QList<DtmfPart>& frame, const QString& terminator)
{
    // A key taken whole is one key: an empty one would take the next key in its place.
    const bool wholeKeys = std::ranges::all_of(frame, [&](const DtmfPart& part) {
        return !part.takenWhole || Heard(KeyNames(part, terminator)).size() == 1;
    });
    if (wholeKeys && Fields(frame, terminator, true) == Fields(frame, terminator, false))
        return std::nullopt;
    for (int i = 0; i < frame.size(); ++i) {
        const DtmfPart& part = frame[i];
        if (part.player == Player::Terminator)
            continue;
        const QString heard = Heard(KeyNames(part, terminator));
        if (!part.takenWhole && heard.contains(terminator))
            return FrameFault{i, FrameFault::Kind::Cut};
        if (heard != Meant(part, terminator) || (part.takenWhole && heard.size() != 1))
            return FrameFault{i, FrameFault::Kind::NotAsMeant};
    }
    // Every part is heard as meant, so the fields are too; kept for safety.
    return FrameFault{0, FrameFault::Kind::Cut};
}

bool TerminatorTheCommandsHold(const QString& terminator)
{
    return terminator.size() == 1 && (terminator.front().isDigit() || terminator.front() == u'*');
}

QString CommandsHoldTheTerminator(const QString& terminator, const QString& holder)
{
    const QString example = holder.isEmpty() ? QString() : QStringLiteral(" (%1 here)").arg(Quoted(holder));
    return QStringLiteral("the Tarvex ends each command at the first \"%1\" it hears, and the commands' own keys "
                          "hold \"%1\"%2, so they would be cut short. Choose a terminator digit that no command "
                          "holds: #, A, B, C or D")
        .arg(terminator, example);
}

SendFault FaultOf(const QList<DtmfPart>& frame, const FrameFault& fault, const QString& terminator,
                  const QString& command)
{
    const DtmfPart& part = frame.at(fault.part);
    const QString meant = Meant(part, terminator);
    SendFault out;
    if (fault.kind == FrameFault::Kind::Cut && TerminatorTheCommandsHold(terminator)) {
        out.element = ElementOf(&S::Terminator);
        out.value = terminator;
        out.why = CommandsHoldTheTerminator(terminator, meant);
    } else {
        out.element = part.from;
        out.value = part.text.trimmed();
        if (fault.kind == FrameFault::Kind::NotAsMeant) {
            const QString heard = Heard(KeyNames(part, terminator));
            out.why = part.player == Player::Key
                ? QStringLiteral("%1 is no single key, and the command takes one key there").arg(Quoted(out.value))
                : QStringLiteral("%1 would be heard as %2").arg(Quoted(out.value), Quoted(heard));
        } else if (part.player == Player::LockCode && meant == terminator) {
            out.why = LockIsTheTerminator(out.value, QStringLiteral("the terminator digit in use"));
        } else if (meant.contains(terminator)) {
            out.why = HoldsTheTerminator(out.value, terminator, QStringLiteral("the terminator digit in use"));
        } else {
            out.why = HoldsADPlayedAsTheTerminator(out.value, terminator);
        }
    }
    // What the part belongs to: a code of the frame, or the command.
    QString what = command;
    if (part.player == Player::LockCode)
        what = QStringLiteral("The lock code");
    else if (part.player == Player::UnlockCode && part.from && part.from->setting == Setting(&S::CurrentPortUnlock))
        what = QStringLiteral("The unlock code of port %1").arg(part.from->index);
    // A character no key stands for is told as the guard of the serial lines tells it.
    if (const Status keys = CheckKeys(meant, what); !keys)
        out.reason = keys.reason();
    else
        out.reason = QStringLiteral("%1 was not sent to the Tarvex: %2.").arg(what, out.why);
    return out;
}
