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

// The entry shown for a value that is none of the kind's codes.
int FallbackOf(const ControlKind& kind)
{
    const auto found = std::ranges::find(kind.entries, kind.otherwise, &ListEntry::code);
    return found == kind.entries.end() ? 0 : static_cast<int>(found - kind.entries.begin());
}

// The list shows the entry whose code is `value`, or for `none` an empty
// selection; false for any other value, which it cannot show: the entry
// `fallback` then.
bool ShowEntry(QComboBox* list, const QString& value, const std::optional<QString>& none, int fallback)
{
    const QSignalBlocker quiet(list);
    const int item = list->findData(value);
    const bool shows = item >= 0 || value == none;
    list->setCurrentIndex(shows ? item : fallback);
    return shows;
}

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
    bool show(const QString& value) override
    {
        const QSignalBlocker quiet(m_box);
        m_box->setText(textOf(value));
        ToStartUnlessEntered(m_box);
        return true;
    }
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
        : m_list(MakeList(objectName, kind.entries)), m_entries(kind.entries), m_none(kind.none),
          m_fallback(FallbackOf(kind))
    {
        m_list->setEditable(false);
        // Only the user's pick counts, never the program's setting of the index.
        keep(QObject::connect(m_list, &QComboBox::activated,
                         [this](int item) { changed(m_entries.at(static_cast<std::size_t>(item)).code); }));
    }
    QWidget* widget() const override { return m_list; }
    bool show(const QString& value) override { return ShowEntry(m_list, value, m_none, m_fallback); }
    QString value() const override
    {
        const int item = m_list->currentIndex();
        return item < 0 ? m_none.value_or(QString()) : m_entries.at(static_cast<std::size_t>(item)).code;
    }

private:
    QComboBox* m_list;
    std::vector<ListEntry> m_entries;
    std::optional<QString> m_none;
    int m_fallback;
};

class CheckedListControl final : public FieldControl {
public:
    CheckedListControl(const ControlKind& kind, const QString& caption, const QString& listName, int index)
        : m_pair(new QWidget), m_check(new QCheckBox(caption)),
          m_list(MakeList(ControlName(listName, index), kind.entries)), m_entries(kind.entries),
          m_unticked(kind.unticked)
    {
        m_check->setObjectName(ControlName(kind.checkName, index));
        KeepRoomWhenHidden(m_list);
        auto* layout = new QHBoxLayout(m_pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_check);
        layout->addWidget(m_list, 1);
        keep(QObject::connect(m_check, &QCheckBox::toggled, [this](bool ticked) {
            // Ticked with no entry to show, the list shows and stores its first.
            if (ticked && (m_listValue.isEmpty() || m_listValue == m_unticked) && !m_entries.empty()) {
                m_listValue = m_entries.front().code;
                showList();
            }
            m_list->setVisible(ticked);
            changed(value());
        }));
        keep(QObject::connect(m_list, &QComboBox::activated, [this](int item) {
            m_listValue = m_entries.at(static_cast<std::size_t>(item)).code;
            changed(value());
        }));
    }
    QWidget* widget() const override { return m_pair; }
    // A value that is neither unticked nor one the list shows: unticked.
    bool show(const QString& value) override
    {
        const bool shows = value == m_unticked || m_list->findData(value) >= 0;
        const bool ticked = shows && value != m_unticked;
        // Unticked keeps the list's last value, for a tick that brings it back.
        if (ticked)
            m_listValue = value;
        showList();
        const QSignalBlocker quiet(m_check);
        m_check->setChecked(ticked);
        m_list->setVisible(ticked);
        return shows;
    }
    QString value() const override { return m_check->isChecked() ? m_listValue : m_unticked; }

private:
    void showList() { ShowEntry(m_list, m_listValue, std::nullopt, 0); }

    QWidget* m_pair;
    QCheckBox* m_check;
    QComboBox* m_list;
    std::vector<ListEntry> m_entries;
    QString m_unticked;
    QString m_listValue;
};

class CheckControl final : public FieldControl {
public:
    CheckControl(const ControlKind& kind, const QString& caption, const QString& objectName)
        : m_check(new QCheckBox(caption)), m_ticked(kind.ticked), m_unticked(kind.unticked)
    {
        m_check->setObjectName(objectName);
        // toggled follows the program's setChecked too, when the state changes.
        keep(QObject::connect(m_check, &QCheckBox::toggled, [this](bool) { changed(value()); }));
    }
    QWidget* widget() const override { return m_check; }
    // Neither value: unticked.
    bool show(const QString& value) override
    {
        const QSignalBlocker quiet(m_check);
        m_check->setChecked(value == m_ticked);
        return value == m_ticked || value == m_unticked;
    }
    QString value() const override { return m_check->isChecked() ? m_ticked : m_unticked; }

private:
    QCheckBox* m_check;
    QString m_ticked, m_unticked;
};

class OptionControl final : public FieldControl {
public:
    OptionControl(const ControlKind& kind, const QString& caption, const QString& name, int index)
        : m_frame(new QGroupBox(caption)), m_group(new QButtonGroup(m_frame)), m_entries(kind.entries),
          m_none(kind.none), m_fallback(FallbackOf(kind))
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
        layout->addStretch();
        // A click (or an arrow key, which clicks) is the user's pick, also of
        // the button that already shows: it takes that button's code.
        keep(QObject::connect(m_group, &QButtonGroup::idClicked,
                              [this](int id) { changed(m_entries.at(static_cast<std::size_t>(id)).code); }));
    }
    QWidget* widget() const override { return m_frame; }
    // No button for the value of none; the fallback's for a value no button has.
    bool show(const QString& value) override
    {
        const auto found = std::ranges::find(m_entries, value, &ListEntry::code);
        int shown = m_fallback;
        if (found != m_entries.end())
            shown = static_cast<int>(found - m_entries.begin());
        else if (value == m_none)
            shown = -1;
        const QSignalBlocker quiet(m_group);
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons()) {
            const QSignalBlocker quietButton(b);
            b->setChecked(m_group->id(b) == shown);
        }
        m_group->setExclusive(true);
        return found != m_entries.end() || value == m_none;
    }
    QString value() const override
    {
        const int checked = m_group->checkedId();
        return checked < 0 ? m_none.value_or(QString()) : m_entries.at(static_cast<std::size_t>(checked)).code;
    }

private:
    QGroupBox* m_frame;
    QButtonGroup* m_group;
    std::vector<ListEntry> m_entries;
    std::optional<QString> m_none;
    int m_fallback;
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
