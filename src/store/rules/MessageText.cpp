/*
 * Applies the message box rules at two points. FaultOfChange judges each edit as it is typed: it
 * uses TokenEndedByBlank to find the word a new blank closes and MessageCopy to count the text as
 * the box will keep it, and WithoutTypedToken drops a refused word. MessageRefusal judges a whole
 * stored text.
 */
#include "store/rules/MessageText.h"

#include "store/TextHelpers.h"
#include "store/rules/Vocabulary.h"

int MessageCount(const QString& text) { return static_cast<int>(text.count(u' ')) + 1; }

bool OverLimit(const MessageBoxKind& box, const QString& text) { return MessageCount(text) > box.limit; }

QString UpperRightTrimmed(const QString& text)
{
    QString copy = UpperLatin1(text);
    while (copy.endsWith(u' '))
        copy.chop(1);
    return copy;
}

QString MessageCopy(const MessageBoxKind& box, const QString& text)
{
    return box.keepsTrailingBlanks ? UpperLatin1(text) : UpperRightTrimmed(text);
}

bool IsMessageToken(MessageKind kind, const QString& token)
{
    return kind == MessageKind::Voice ? VoiceWordCode(token).has_value() : CWCharCode(token).has_value();
}

QString NotATokenMessage(MessageKind kind)
{
    return kind == MessageKind::Voice ? QStringLiteral("That is not a valid vocabulary word. Please try again")
                                      : QStringLiteral("That is not a valid CW character. Please try again");
}

std::optional<TypedToken> TokenEndedByBlank(const QString& before, const QString& after)
{
    if (after.size() != before.size() + 1)
        return std::nullopt;
    qsizetype at = 0;
    while (at < before.size() && before[at] == after[at])
        ++at;
    if (after[at] != u' ' || QStringView(after).mid(at + 1) != QStringView(before).mid(at))
        return std::nullopt;
    // A blank typed at the very start is handled apart, since a negative start would make
    // lastIndexOf search from the end. For "AB" to "A B", at is 1 and there is no earlier blank,
    // so the token is "A" at 0.
    const qsizetype start = at == 0 ? 0 : before.lastIndexOf(u' ', at - 1) + 1;
    return TypedToken{static_cast<int>(start), before.mid(start, at - start)};
}

MessageFault FaultOfChange(const MessageBoxKind& box, const QString& before, const QString& after)
{
    // A blank right after a blank ends an empty token, which passes. The token is upper-cased, as
    // the copy is.
    if (const std::optional<TypedToken> token = TokenEndedByBlank(before, after);
        token && !token->text.isEmpty() && !IsMessageToken(box.kind, token->text.toUpper()))
        return MessageFault::NotAToken;
    // Counted as the copy holds the text: a trailing blank counts only where it is kept.
    const int count = MessageCount(MessageCopy(box, after));
    // A text already over the limit may still be edited, as long as the count does not grow.
    if (count > box.limit && count > MessageCount(MessageCopy(box, before)))
        return MessageFault::TooLong;
    return MessageFault::None;
}

QString WithoutTypedToken(const QString& before, const TypedToken& token)
{
    return QString(before).remove(token.start, token.text.size());
}

std::optional<QString> MessageRefusal(const MessageBoxKind& box, const QString& stored)
{
    if (stored == NoneStored)
        return std::nullopt;
    // Unlike MessageCount, this skips empty pieces, so doubled blanks add no tokens.
    const QStringList tokens = stored.split(u' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens)
        if (!IsMessageToken(box.kind, token))
            return QStringLiteral("\"%1\" is no %2")
                .arg(token, box.kind == MessageKind::Voice ? QStringLiteral("word of the vocabulary")
                                                           : QStringLiteral("CW character"));
    if (tokens.size() > box.limit)
        return QString::fromLatin1(box.limitMessage);
    return std::nullopt;
}
