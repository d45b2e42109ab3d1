/*
 * Builds the ControlKind descriptions of editor table rows through small factory functions, each
 * starting from the struct's defaults and setting only the fields its type uses, and makes entry
 * lists of numbers. CodesOf lists the stored values a kind can show. The remaining helpers act on
 * widgets: text drawn red or black, room kept while hidden, labels named for lookup, and read-only
 * counter boxes.
 */
#include "editors/ControlKinds.h"

#include <QLabel>
#include <QLineEdit>

// Both ends are included; first greater than last gives no entries.
std::vector<ListEntry> NumberEntries(int first, int last)
{
    std::vector<ListEntry> entries;
    for (int n = first; n <= last; ++n)
        entries.push_back({QString::number(n), QString::number(n)});
    return entries;
}

std::vector<ListEntry> TwoDigitEntries(int first, int last)
{
    std::vector<ListEntry> entries;
    for (int n = first; n <= last; ++n) {
        // Pads with zeros to at least two digits: 5 gives "05", while 123 stays "123".
        const QString text = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        entries.push_back({text, text});
    }
    return entries;
}

// The default kind is a Box that takes any text and has no empty value.
ControlKind TextBox() { return {}; }

ControlKind TextBoxEmptyAs(const QString& value, const QString& hint)
{
    ControlKind k;
    k.emptyValue = value;
    k.emptyText = hint;
    return k;
}

ControlKind TextBoxNamingEmpty(const QString& value, const QString& name)
{
    // Differs from TextBoxEmptyAs only in showing the name as the box's text rather than as a grey
    // hint.
    ControlKind k = TextBoxEmptyAs(value, name);
    k.emptyTextIsHint = false;
    return k;
}

ControlKind NumberBox()
{
    ControlKind k;
    k.numericOnly = true;
    return k;
}

ControlKind TextBoxTaking(const QString& allowed)
{
    ControlKind k;
    k.allowed = allowed;
    return k;
}

ControlKind ListOf(std::vector<ListEntry> entries)
{
    ControlKind k;
    k.type = ControlKind::Type::List;
    k.entries = std::move(entries);
    return k;
}

ControlKind ListWithNone(std::vector<ListEntry> entries, const QString& none)
{
    // none is set, so an empty selection stores it and CodesOf lists it first.
    ControlKind k = ListOf(std::move(entries));
    k.none = none;
    return k;
}

ControlKind CheckedListOf(const QString& checkName, std::vector<ListEntry> entries, const QString& unticked)
{
    ControlKind k = ListOf(std::move(entries));
    // The type is set after ListOf, replacing its List with CheckedList while keeping its entries.
    k.type = ControlKind::Type::CheckedList;
    k.checkName = checkName;
    k.unticked = unticked;
    return k;
}

ControlKind CheckBox(const QString& ticked, const QString& unticked)
{
    ControlKind k;
    k.type = ControlKind::Type::Check;
    k.ticked = ticked;
    k.unticked = unticked;
    return k;
}

ControlKind Options(std::vector<ListEntry> entries, Qt::Orientation orientation)
{
    ControlKind k;
    k.type = ControlKind::Type::Options;
    k.entries = std::move(entries);
    k.orientation = orientation;
    // none is an empty string, so an empty value shows no button checked and CodesOf lists ""
    // first.
    k.none = QString();
    return k;
}

// Check gives exactly ticked then unticked and ignores entries; CheckedList starts with unticked,
// List and Options with none when set, then the entries' codes. Options with codes "1" and "2"
// gives "", "1", "2".
QStringList CodesOf(const ControlKind& kind)
{
    QStringList codes;
    switch (kind.type) {
    case ControlKind::Type::Box: return codes;
    case ControlKind::Type::Check: return {kind.ticked, kind.unticked};
    case ControlKind::Type::CheckedList: codes << kind.unticked; break;
    case ControlKind::Type::List:
    case ControlKind::Type::Options:
        if (kind.none)
            codes << *kind.none;
        break;
    }
    for (const ListEntry& e : kind.entries)
        codes << e.code;
    return codes;
}

void MarkText(QWidget* w, bool red)
{
    QPalette palette = w->palette();
    // Black is set outright rather than restored from the style, so an unmarked control shows
    // black text in both groups.
    const QColor colour = red ? Qt::red : Qt::black;
    // A disabled control keeps its style's greyed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText, QPalette::WindowText})
            palette.setColor(group, role, colour);
    // The palette goes on the widget, so its child widgets take the same colours.
    w->setPalette(palette);
}

void KeepRoomWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    // The policy is copied, changed and set back, since sizePolicy returns a value.
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

QLabel* NamedLabel(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    return label;
}

QLineEdit* CounterBox(const QString& objectName)
{
    auto* box = new QLineEdit;
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // The box is narrow and takes no focus, suiting a short count that only the program writes.
    box->setMaximumWidth(40);
    return box;
}
