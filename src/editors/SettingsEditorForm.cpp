/*
 * Builds the form of a settings editor: each FormRow becomes a field of the shared copies plus a
 * control, bound by index into m_bindings and laid out on a grid. fieldFor reuses the field of a
 * setting that is already bound, so one field can carry several controls, one per element or per
 * selector pick. Selectors and choosers in m_selectors decide which element a Place shows. Entry
 * lists are capped at their field's element count. fitBoxes sizes the text boxes once every
 * control is bound.
 */
#include "editors/SettingsEditor.h"

#include "editors/BoxWidths.h"
#include "editors/ControlNames.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

QGroupBox* Frame(const QString& title, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

QTabWidget* EditorPages(const QString& name)
{
    auto* pages = new QTabWidget;
    pages->setObjectName(name);
    // A strong focus lets the tab bar be reached with the Tab key as well as by a click.
    pages->tabBar()->setFocusPolicy(Qt::StrongFocus);
    return pages;
}

int SettingsEditor::fieldOf(const SettingBinding& setting) const
{
    // This is a linear search by setting alone: the first field holding the setting wins, and -1
    // means the setting is not bound yet.
    for (int f = 0; f < m_copies.fieldCount(); ++f) {
        const SettingBinding& s = m_copies.definition(f).setting;
        if (s.setting == setting.setting)
            return f;
    }
    return -1;
}

int SettingsEditor::fieldFor(const FormRow& row)
{
    // A second row for the same setting, such as one box per array element, gets the field the
    // first row made, so that field's caption and codes stay those of the first row.
    if (const int f = fieldOf(row.field.setting); f >= 0)
        return f;
    FieldDefinition definition = row.field;
    if (definition.caption.isEmpty())
        definition.caption = row.caption;
    definition.codes = CodesOf(row.kind);
    return m_copies.add(std::move(definition));
}

QWidget* SettingsEditor::addControl(const FormRow& row, Place place)
{
    const int field = fieldFor(row);
    std::unique_ptr<FieldControl> control = MakeControl(row.kind, row.caption, row.name, place.control);
    QWidget* w = control->widget();
    bind(field, std::move(control), place);
    return w;
}

QWidget* SettingsEditor::addRow(QGridLayout* grid, int gridRow, const FormRow& row, Place place)
{
    QWidget* w = addControl(row, place);
    // Box and List kinds take three columns: the caption, the control, and the unit when one is
    // given, such as "seconds".
    if (row.kind.type == ControlKind::Type::Box || row.kind.type == ControlKind::Type::List) {
        grid->addWidget(new QLabel(row.caption), gridRow, 0);
        grid->addWidget(w, gridRow, 1);
        if (!row.unit.isEmpty())
            grid->addWidget(new QLabel(row.unit), gridRow, 2);
    } else {
        grid->addWidget(w, gridRow, 0, 1, 3); // carries its caption
    }
    return w;
}

void SettingsEditor::addRows(QGridLayout* grid, std::span<const FormRow> rows, Place place)
{
    // Rows go below any already in the grid; with a selector in row 0, five rows land in rows 1 to
    // 5.
    int gridRow = grid->rowCount();
    for (const FormRow& row : rows)
        addRow(grid, gridRow++, row, place);
}

// The editor's own boxes too (a code in use, a count), sized for what they
// hold. A bound box is as wide as the longest element of its setting, each
// box of an array alike, whichever element it shows.
void SettingsEditor::fitBoxes()
{
    QList<QLineEdit*> boxes = findChildren<QLineEdit*>();
    // Line edits that are the editors inside combo boxes and spin boxes are left for their owners
    // to size.
    boxes.removeIf([](const QLineEdit* box) {
        const QWidget* owner = box->parentWidget();
        return qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner);
    }); // parts of other controls
    if (boxes.isEmpty())
        return;
    const BoxSizer sizer(*boxes.front());
    QHash<int, QString> widestOfField; // found once: a field may have a box per element
    QHash<const QLineEdit*, QString> widest;
    for (const Binding& b : m_bindings) {
        const QLineEdit* box = b.control->textBox();
        if (!box)
            continue;
        if (!widestOfField.contains(b.field)) {
            QStringList shown;
            // Elements count from 1, and every element's shown text goes in, so all boxes of one
            // array line up at the width of the longest.
            for (int i = 1; i <= m_copies.count(b.field); ++i)
                shown << b.control->textOf(m_copies.shownText(b.field, i));
            widestOfField.insert(b.field, sizer.widest(shown));
        }
        widest.insert(box, widestOfField.value(b.field));
    }
    for (QLineEdit* box : boxes) {
        // A box bound to no field, or one that is not a bound text box, is sized for the text it
        // holds now.
        sizer.widen(box, widest.value(box, box->text()));
        if (box->isReadOnly())
            ShowFromStart(box);
        else
            ToStartUnlessEntered(box);
    }
}

void SettingsEditor::bind(int field, std::unique_ptr<FieldControl> control, Place place)
{
    // b is the slot the push_back below fills; the handlers look the binding up by index each time
    // rather than holding a reference into m_bindings.
    const int b = static_cast<int>(m_bindings.size());
    control->onChange([this, b](const QString& value) { handleChange(m_bindings[b], value); });
    if (QLineEdit* box = control->textBox()) {
        box->installEventFilter(this);
        m_boxes.insert(box, b);
        // The caret moves after the text changed: while a change is handled
        // this still holds where it stood before, for an undo.
        connect(box, &QLineEdit::cursorPositionChanged, this, [this, b](int, int now) { m_bindings[b].caret = now; });
    }
    m_bindings.push_back({field, std::move(control), place, {}});
}

int SettingsEditor::addSelector(const QString& name, int count, int controlIndex)
{
    const int s = static_cast<int>(m_selectors.size());
    auto* list = new QComboBox(this);
    list->setObjectName(ControlName(name, controlIndex));
    list->setMaxVisibleItems(15);
    for (int n = 1; n <= count; ++n)
        list->addItem(QString::number(n), n);
    list->setCurrentIndex(0);
    // Item n carries n as its data, and activated reports a 0-based index: picking the third item,
    // index 2, sets value 3.
    connect(list, &QComboBox::activated, this, [this, s](int item) {
        m_selectors[s].value = item + 1;
        reshow(s);
        afterSelect(s);
    });
    // The value starts at 1, matching the first item made current above.
    m_selectors.push_back({list, count, 1, {}});
    return s;
}

void SettingsEditor::markByPicks(int selector) { m_selectors.at(selector).markedByPicks = true; }

int SettingsEditor::addChooser(std::function<int()> chosen)
{
    // A chooser has no list and no count; its element comes from the chosen function each time it
    // is asked.
    m_selectors.push_back({nullptr, 0, 0, std::move(chosen)});
    return static_cast<int>(m_selectors.size()) - 1;
}

void SettingsEditor::bindEntries(int field, EntryList* list)
{
    // Never more entries than the setting has elements: the rest could not be stored.
    list->setCapacity(m_copies.count(field));
    m_entries.push_back({field, list});
    // A copy of the new entry is captured, so the handler does not depend on where m_entries keeps
    // it as more entries are pushed.
    const Entries e = m_entries.back();
    list->onChange([this, e] { takeEntries(e); });
}

QBoxLayout* SettingsEditor::applyButtons(Qt::Orientation orientation, const QString& cancelName,
                                         const QString& cancelCaption)
{
    auto* cancel = new QPushButton(cancelCaption);
    cancel->setObjectName(cancelName);
    auto* apply = new QPushButton(QStringLiteral("&Apply"));
    apply->setObjectName(QStringLiteral("Apply"));
    connect(cancel, &QPushButton::clicked, this, &SettingsEditor::CancelChanges_Click);
    connect(apply, &QPushButton::clicked, this, &SettingsEditor::Apply_Click);
    // Horizontal gives a stretch, then Cancel, then Apply at the right. Vertical inserts both
    // before the stretch with Apply last, so Apply sits above Cancel at the top.
    auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout->addStretch();
    if (orientation == Qt::Horizontal) {
        layout->addWidget(cancel);
        layout->addWidget(apply);
    } else {
        layout->insertWidget(0, cancel);
        layout->insertWidget(0, apply);
    }
    return layout;
}
