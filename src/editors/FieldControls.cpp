#include "editors/ControlKinds.h"

#include "editors/BoxWidths.h"
#include "editors/ControlNames.h"
#include "editors/NumericOnly.h"
#include "platform/SingleLine.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

FieldControl::~FieldControl()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
}

namespace {

// A list of the entries, each carrying its code.
QComboBox* MakeList(const QString& objectName, const std::vector<ListEntry>& entries)
{
    auto* list = new QComboBox;
    list->setObjectName(objectName);
    list->setMaxVisibleItems(15);
    for (const ListEntry& e : entries)
        list->addItem(e.text, e.code);
    return list;
}

// How a control names a stored value that none of its entries has; a long
// one by its start, so the control keeps the width of its entries.
QString KeptText(const QString& value)
{
    constexpr int shown = 20;
    if (value.isEmpty())
        return QStringLiteral("(empty, as stored)");
    const QString start = value.size() > shown ? value.left(shown) + QChar(0x2026) : value;
    return QStringLiteral("%1 (as stored)").arg(start);
}

// A list of entries that shows any value: one that no entry has stands as an
// entry of its own after them, so the stored value is kept, and shown for what
// it is, until the user picks another entry.
class EntryChoice {
public:
    EntryChoice(QComboBox* list, std::size_t entries, std::optional<QString> none)
        : m_list(list), m_entries(static_cast<int>(entries)), m_none(std::move(none))
    {
    }
    void show(const QString& value)
    {
        const QSignalBlocker quiet(m_list);
        dropKept();
        int item = m_list->findData(value);
        if (item < 0 && value != m_none) {
            m_list->addItem(KeptText(value), value);
            item = m_entries;
        }
        m_list->setCurrentIndex(item);
    }
    void blank()
    {
        const QSignalBlocker quiet(m_list);
        dropKept();
        m_list->setCurrentIndex(-1);
    }
    QString value() const
    {
        const int item = m_list->currentIndex();
        return item < 0 ? m_none.value_or(QString()) : m_list->itemData(item).toString();
    }
    bool keeps() const { return m_list->count() > m_entries; }
    // The user picked `item`: a kept value goes unless it was picked again.
    QString pick(int item)
    {
        const QString code = m_list->itemData(item).toString();
        if (item < m_entries) {
            const QSignalBlocker quiet(m_list);
            dropKept();
        }
        return code;
    }

private:
    void dropKept()
    {
        while (m_list->count() > m_entries)
            m_list->removeItem(m_entries);
    }

    QComboBox* m_list;
    int m_entries;
    std::optional<QString> m_none;
};

class BoxControl final : public FieldControl {
public:
    BoxControl(const ControlKind& kind, const QString& objectName)
        : m_box(new QLineEdit), m_emptyValue(kind.emptyValue), m_emptyText(kind.emptyText),
          m_hint(kind.emptyTextIsHint), m_allowed(kind.allowed)
    {
        m_box->setObjectName(objectName);
        // The box keeps its width: a page short of room scrolls rather than
        // narrow it. The editor widens it for its setting's longest value.
        m_box->setFixedWidth(BoxWidth);
        if (m_hint)
            m_box->setPlaceholderText(m_emptyText);
        m_hintColour = m_box->palette().color(QPalette::PlaceholderText);
        if (kind.numericOnly)
            SetNumericOnly(m_box);
        else
            KeepSingleLine(m_box);
        // Any change of the text counts, the program's own setText included.
        keep(QObject::connect(m_box, &QLineEdit::textChanged, [this](const QString& text) {
            if (!takesAll() && filterOut(text))
                return; // the filtered text is the change
            changed(value());
        }));
    }
    QWidget* widget() const override { return m_box; }
    QLineEdit* textBox() const override { return m_box; }
    void show(const QString& value) override
    {
        const QSignalBlocker quiet(m_box);
        m_box->setText(textOf(value));
        ToStartUnlessEntered(m_box);
    }
    void blank() override { show({}); }
    QString value() const override
    {
        const QString text = m_box->text().trimmed();
        if (standsForEmpty() && (text.isEmpty() || text.compare(m_emptyText, Qt::CaseInsensitive) == 0))
            return m_emptyValue;
        return m_box->text();
    }
    QString textOf(const QString& value) const override
    {
        if (!standsForEmpty() || value != m_emptyValue)
            return value;
        return m_hint ? QString() : m_emptyText;
    }
    void mark(bool differs) override
    {
        MarkText(m_box, differs);
        // The hint stays grey while it shows the stored value.
        QPalette palette = m_box->palette();
        palette.setColor(QPalette::PlaceholderText, differs ? QColor(Qt::red) : m_hintColour);
        m_box->setPalette(palette);
    }

private:
    bool standsForEmpty() const { return !m_emptyText.isEmpty(); }
    bool takesAll() const { return m_allowed.isEmpty(); }

    // Drops what the box does not take from a text the user changed (a value
    // the program shows stays as it is), the caret kept by what it stood
    // after. False when the text holds nothing to drop.
    bool filterOut(const QString& text)
    {
        QString kept;
        int caret = m_box->cursorPosition();
        const int oldCaret = caret;
        for (int n = 0; n < text.size(); ++n) {
            const QChar c = text[n].toUpper();
            if (m_allowed.contains(c))
                kept += c;
            else if (n < oldCaret)
                --caret;
        }
        if (kept == text)
            return false;
        m_box->setText(kept);
        m_box->setCursorPosition(caret);
        return true;
    }

    QLineEdit* m_box;
    QString m_emptyValue, m_emptyText;
    bool m_hint;
    QString m_allowed;
    QColor m_hintColour;
};

class ListControl final : public FieldControl {
public:
    ListControl(const ControlKind& kind, const QString& objectName)
        : m_list(MakeList(objectName, kind.entries)), m_choice(m_list, kind.entries.size(), kind.none)
    {
        m_list->setEditable(false);
        // Only the user's pick counts, never the program's setting of the index.
        keep(QObject::connect(m_list, &QComboBox::activated, [this](int item) { changed(m_choice.pick(item)); }));
    }
    QWidget* widget() const override { return m_list; }
    void show(const QString& value) override { m_choice.show(value); }
    void blank() override { m_choice.blank(); }
    QString value() const override { return m_choice.value(); }

private:
    QComboBox* m_list;
    EntryChoice m_choice;
};

// A check box that also shows a stored value that is neither of its two:
// partly ticked, until the user ticks or unticks it.
class KeptCheck {
public:
    explicit KeptCheck(QCheckBox* check) : m_check(check) {}
    // Ticked, unticked, or partly ticked for a value kept as stored.
    void show(Qt::CheckState state, const QString& kept = {})
    {
        const QSignalBlocker quiet(m_check);
        m_check->setCheckState(state);
        settle();
        m_check->setToolTip(state == Qt::PartiallyChecked
                                ? QStringLiteral("Holds %1: tick or untick the box to choose.").arg(KeptText(kept))
                                : QString());
    }
    bool keeps() const { return m_check->checkState() == Qt::PartiallyChecked; }
    // After the user's tick: the box has two states again.
    void settle()
    {
        if (!keeps()) {
            m_check->setTristate(false);
            m_check->setToolTip({});
        }
    }

private:
    QCheckBox* m_check;
};

class CheckedListControl final : public FieldControl {
public:
    CheckedListControl(const ControlKind& kind, const QString& caption, const QString& listName, int index)
        : m_pair(new QWidget), m_check(new QCheckBox(caption)),
          m_list(MakeList(ControlName(listName, index), kind.entries)), m_kept(m_check),
          m_choice(m_list, kind.entries.size(), std::nullopt), m_entries(kind.entries), m_unticked(kind.unticked)
    {
        m_check->setObjectName(ControlName(kind.checkName, index));
        KeepRoomWhenHidden(m_list);
        auto* layout = new QHBoxLayout(m_pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_check);
        layout->addWidget(m_list, 1);
        // stateChanged, not toggled: a click on a partly ticked box ticks it
        // without toggling.
        keep(QObject::connect(m_check, &QCheckBox::stateChanged, [this](int state) {
            m_kept.settle();
            // Ticked with no entry to show, the list shows and stores its first.
            if (state == Qt::Checked && m_choice.keeps() && !m_entries.empty())
                m_choice.show(m_entries.front().code);
            m_list->setVisible(state != Qt::Unchecked);
            changed(value());
        }));
        keep(QObject::connect(m_list, &QComboBox::activated, [this](int item) {
            const QString picked = m_choice.pick(item);
            if (!m_choice.keeps())
                m_kept.show(Qt::Checked);
            changed(picked);
        }));
    }
    QWidget* widget() const override { return m_pair; }
    // Unticked keeps the list's last value, for a tick that brings it back;
    // a value neither unticked nor an entry is kept, partly ticked.
    void show(const QString& value) override
    {
        if (value == m_unticked) {
            if (m_choice.keeps() && !m_entries.empty())
                m_choice.show(m_entries.front().code);
            m_kept.show(Qt::Unchecked);
        } else {
            m_choice.show(value);
            m_kept.show(m_choice.keeps() ? Qt::PartiallyChecked : Qt::Checked, value);
        }
        m_list->setVisible(value != m_unticked);
    }
    void blank() override { show(m_unticked); }
    QString value() const override { return m_check->checkState() == Qt::Unchecked ? m_unticked : m_choice.value(); }

private:
    QWidget* m_pair;
    QCheckBox* m_check;
    QComboBox* m_list;
    KeptCheck m_kept;
    EntryChoice m_choice;
    std::vector<ListEntry> m_entries;
    QString m_unticked;
};

class CheckControl final : public FieldControl {
public:
    CheckControl(const ControlKind& kind, const QString& caption, const QString& objectName)
        : m_check(new QCheckBox(caption)), m_kept(m_check), m_ticked(kind.ticked), m_unticked(kind.unticked)
    {
        m_check->setObjectName(objectName);
        // stateChanged follows the program's setChecked too, when the state
        // changes, and a click on a partly ticked box, which toggles nothing.
        keep(QObject::connect(m_check, &QCheckBox::stateChanged, [this](int) {
            m_kept.settle();
            changed(value());
        }));
    }
    QWidget* widget() const override { return m_check; }
    void show(const QString& value) override
    {
        m_keptValue = value;
        m_kept.show(value == m_ticked     ? Qt::Checked
                    : value == m_unticked ? Qt::Unchecked
                                          : Qt::PartiallyChecked,
                    value);
    }
    void blank() override { show(m_unticked); }
    QString value() const override
    {
        if (m_kept.keeps())
            return m_keptValue;
        return m_check->isChecked() ? m_ticked : m_unticked;
    }

private:
    QCheckBox* m_check;
    KeptCheck m_kept;
    QString m_ticked, m_unticked;
    QString m_keptValue;
};

class OptionControl final : public FieldControl {
public:
    OptionControl(const ControlKind& kind, const QString& caption, const QString& name, int index)
        : m_frame(new QGroupBox(caption)), m_group(new QButtonGroup(m_frame)), m_entries(kind.entries),
          m_none(kind.none), m_keptButton(new QRadioButton)
    {
        m_frame->setObjectName(ControlName(name, index));
        auto* layout = new QBoxLayout(
            kind.orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, m_frame);
        for (std::size_t n = 0; n < m_entries.size(); ++n) {
            auto* option = new QRadioButton(m_entries[n].text);
            if (!m_entries[n].name.isEmpty())
                option->setObjectName(ControlName(m_entries[n].name, index));
            m_group->addButton(option, static_cast<int>(n));
            layout->addWidget(option);
        }
        // A stored value no button has shows as a button of its own, there
        // only while it holds that value.
        m_group->addButton(m_keptButton, keptId());
        m_keptButton->hide();
        layout->addWidget(m_keptButton);
        layout->addStretch();
        // A click (or an arrow key, which clicks) is the user's pick, also of
        // the button that already shows: it takes that button's code.
        keep(QObject::connect(m_group, &QButtonGroup::idClicked, [this](int id) {
            if (id != keptId())
                m_keptButton->hide();
            changed(value());
        }));
    }
    QWidget* widget() const override { return m_frame; }
    // No button for the value of none.
    void show(const QString& value) override
    {
        const auto found = std::ranges::find(m_entries, value, &ListEntry::code);
        int shown = keptId();
        if (found != m_entries.end())
            shown = static_cast<int>(found - m_entries.begin());
        else if (value == m_none)
            shown = -1;
        m_kept = value;
        m_keptButton->setText(KeptText(value));
        m_keptButton->setVisible(shown == keptId());
        check(shown);
    }
    void blank() override
    {
        m_keptButton->hide();
        check(-1);
    }
    QString value() const override
    {
        const int checked = m_group->checkedId();
        if (checked == keptId())
            return m_kept;
        return checked < 0 ? m_none.value_or(QString()) : m_entries.at(static_cast<std::size_t>(checked)).code;
    }

private:
    int keptId() const { return static_cast<int>(m_entries.size()); }
    void check(int shown)
    {
        const QSignalBlocker quiet(m_group);
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons()) {
            const QSignalBlocker quietButton(b);
            b->setChecked(m_group->id(b) == shown);
        }
        m_group->setExclusive(true);
    }

    QGroupBox* m_frame;
    QButtonGroup* m_group;
    std::vector<ListEntry> m_entries;
    std::optional<QString> m_none;
    QRadioButton* m_keptButton;
    QString m_kept;
};

} // namespace

std::unique_ptr<FieldControl> MakeControl(const ControlKind& kind, const QString& caption, const QString& name,
                                          int index)
{
    const QString objectName = ControlName(name, index);
    switch (kind.type) {
    case ControlKind::Type::Box: return std::make_unique<BoxControl>(kind, objectName);
    case ControlKind::Type::List: return std::make_unique<ListControl>(kind, objectName);
    case ControlKind::Type::Check: return std::make_unique<CheckControl>(kind, caption, objectName);
    case ControlKind::Type::Options: return std::make_unique<OptionControl>(kind, caption, name, index);
    case ControlKind::Type::CheckedList: return std::make_unique<CheckedListControl>(kind, caption, name, index);
    }
    return nullptr;
}
