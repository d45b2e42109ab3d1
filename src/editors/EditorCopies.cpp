/*
 * Keeps, for each field of an editor, a working copy and a base of every element of one array
 * setting, between the settings tables and the editor's controls; elements are indexed from 1 to
 * the setting's count. add loads every element. loadText and shownText turn stored text into the
 * copy's and the control's forms, take turns a control's text back into a copy, and takeOutside
 * reloads an element changed elsewhere unless the user's edit stands. refusals checks edited
 * elements alone, then their relations, before apply stores them, raises their flags and clears
 * DataSaved. storeNow writes a value from outside and reloads the field showing it.
 */
#include "editors/EditorCopies.h"

#include "platform/IniDocument.h"
#include "store/KeyRegistry.h"
#include "store/SettingsNotices.h"
#include "store/TextHelpers.h"
#include "store/rules/SendRelations.h"
#include "store/rules/SendRules.h"

#include <algorithm>

// The reader is the stem's value rule, used by unreadable; the gate refuses what SendRefusal
// refuses for this setting.
FieldDefinition ReaderField(SettingBinding setting, IntakeRule intake, LoadRule load)
{
    FieldDefinition f = Field(setting, intake, load);
    f.reader = &FindStem(setting.setting).rule;
    f.gate = SendGate(setting.setting);
    return f;
}

ApplyGate SendGate(const Setting& setting)
{
    // The setting is captured by value, so the gate does not depend on the caller's binding
    // staying alive.
    return [setting](const QString& copy) { return SendRefusal(setting, copy); };
}

EditorCopies::EditorCopies(SettingsTables& tables, const SettingsNotices* notices,
                           std::vector<bool SettingsTables::*> sectionFlags)
    : m_tables(tables), m_notices(notices), m_sectionFlags(std::move(sectionFlags))
{
}

int EditorCopies::add(FieldDefinition definition)
{
    // A definition without its own sections uses the editor's, so raiseSections always has a list
    // to walk.
    if (!definition.sections)
        definition.sections = m_sectionFlags;
    const int count = definition.setting.setting.count(m_tables);
    // Copies and bases are sized to the setting's count in the tables at the time of adding.
    m_fields.push_back({std::move(definition), TextArray(count), TextArray(count)});
    const int field = fieldCount() - 1;
    // Loading each element may write its stored form back quietly, so adding a field can change
    // the tables.
    for (int i = 1; i <= count; ++i)
        load(field, i);
    return field;
}

const QString& EditorCopies::stored(int field, int i) const
{
    return m_fields.at(field).definition.setting.setting.at(m_tables, i);
}

namespace {

// Decimal digits only, at least one.
bool AllDigits(QStringView text)
{
    // An empty text fails, so it never matches a numeric code.
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The digits of a number without its leading zeros: "007" and "7" alike.
QStringView Significant(QStringView digits)
{
    // At least one digit is kept, so "000" gives "0" and matches the code "0".
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    return digits;
}

// The code among `codes` that writes the same number as `text` ("1" for
// "01", "05" for "5"); `text` itself when it is a code, or no such number.
QString CodeOfNumber(const QString& text, const QStringList& codes)
{
    // A text that is already a code, or is not all digits, is returned unchanged.
    if (codes.contains(text) || !AllDigits(text))
        return text;
    // The first code with the same significant digits wins: with codes "01" to "90", the text "1"
    // gives "01".
    for (const QString& code : codes)
        if (AllDigits(code) && Significant(code) == Significant(text))
            return code;
    return text;
}

} // namespace

QString EditorCopies::loadText(int field, int i) const
{
    const FieldDefinition& d = definition(field);
    const QString& text = stored(field, i);
    // A load form, when set, replaces the intake rule for stored text.
    const QString formed = d.load.form ? d.load.form(text) : intakeOf(field, text);
    const QString entry = CodeOfNumber(formed, d.codes);
    // A number in a form the Tarvex takes as it stands ("01" for macro 1)
    // keeps that form, so a file saved unedited is written as it was read;
    // its control shows the entry (shownText). One the Tarvex does not take
    // ("01" for a switch) goes into the entry's form.
    if (entry != formed && formed == text && !SendRefusal(d.setting.setting, text))
        return text;
    return entry;
}

QString EditorCopies::shownText(int field, int i) const
{
    // An unedited copy of a shownTrimmed field shows the stored text without its surrounding
    // blanks.
    if (definition(field).load.shownTrimmed && copy(field, i) == stored(field, i))
        return stored(field, i).trimmed();
    // An edited copy shows as the code standing for its number, so the matching list entry is
    // picked.
    return CodeOfNumber(copy(field, i), definition(field).codes);
}

QString EditorCopies::intakeOf(int field, const QString& text) const { return definition(field).intake(text); }

// Reverses shownText: a control text that stands for the stored value puts back the stored text
// itself, so showing and taking an unedited element keeps the copy equal to the stored text; any
// other text goes through intake.
void EditorCopies::take(int field, int i, const QString& text)
{
    const QString& kept = stored(field, i);
    if (definition(field).load.shownTrimmed && text == kept.trimmed())
        setCopy(field, i, kept); // the stored text as the control shows it
    else if (!definition(field).codes.isEmpty() && text == CodeOfNumber(kept, definition(field).codes)
             && loadText(field, i) == kept)
        setCopy(field, i, kept); // the entry standing for the stored number, kept in its form
    else
        setCopy(field, i, intakeOf(field, text));
}

void EditorCopies::load(int field, int i)
{
    Field& f = m_fields.at(field);
    // Copy and base get the same text, so a freshly loaded element counts as unedited.
    f.copies[i] = f.bases[i] = loadText(field, i);
    // When differs holds after loading, the stored form of the copy goes into the tables quietly,
    // with no flags raised and DataSaved untouched.
    if (differs(field, i))
        writeQuietly(f.definition.setting, i, toStore(field, i));
}

bool EditorCopies::takeOutside(int field, int i)
{
    // Returns whether the copy changed, so the caller redraws only what moved.
    const QString fresh = loadText(field, i);
    if (edited(field, i) && copy(field, i) != fresh)
        return false; // the user's edit stands, and Apply will store it
    const bool changed = copy(field, i) != fresh;
    load(field, i);
    return changed;
}

std::optional<FieldElement> EditorCopies::find(const SettingElement& element) const
{
    // The first field whose binding maps the element to an index from 1 to its count is returned.
    for (int f = 0; f < fieldCount(); ++f)
        if (const int i = definition(f).setting.indexOf(element); i > 0 && i <= count(f))
            return FieldElement{f, i};
    return std::nullopt;
}

FieldCheck::Mend EditorCopies::repairText(int field, int i, FieldCheck::Repair repair, const QString& previous,
                                const QString& refused) const
{
    // Previous and Undo both give back the text before the refused one; Own lets the field's check
    // mend it, which requires a check to be set.
    switch (repair) {
    case FieldCheck::Repair::Stored: return stored(field, i);
    case FieldCheck::Repair::Zero: return QStringLiteral("0");
    case FieldCheck::Repair::Empty: return QString();
    case FieldCheck::Repair::Previous:
    case FieldCheck::Repair::Undo: return previous;
    case FieldCheck::Repair::Own: return definition(field).check->mend(refused, previous);
    }
    // Reached only for a value outside the enum, giving an empty text.
    return QString();
}

QString EditorCopies::toStore(int field, int i) const
{
    // storedForm, when set, turns the copy into the text written to the tables; otherwise the copy
    // is written as it is.
    const IntakeRule form = definition(field).storedForm;
    return form ? form(copy(field, i)) : copy(field, i);
}

bool EditorCopies::unreadable(int field, int i) const
{
    const ValueRule* reader = definition(field).reader;
    // Only elements that differ are read back, so stored text the reader refuses does not block
    // Apply.
    return reader && differs(field, i) && !reader->accepts(reader->normalised(toStore(field, i)));
}

namespace {

// What no setting may hold, however it got into the copy.
std::optional<QString> UnstorableText(const QString& text)
{
    if (const std::optional<QString> why = IniDocument::unstorable(text))
        return why;
    // The ini document's own refusal is reported first; control characters are refused after it.
    if (std::ranges::any_of(text, [](QChar c) { return IsControlCode(c.unicode()); }))
        return QStringLiteral("a control character cannot be stored");
    return std::nullopt;
}

} // namespace

// Each edited element is checked in turn for unstorable text, then text the reader cannot read
// back, then the gate, and gives at most one refusal; relations are checked only when no element
// was refused.
std::vector<EditorCopies::Refused> EditorCopies::refusals(const std::vector<NewCode>& codes,
                                                          const SettingNames& names) const
{
    std::vector<Refused> out;
    for (int f = 0; f < fieldCount(); ++f) {
        const FieldDefinition& d = definition(f);
        for (int i = 1; i <= count(f); ++i) {
            if (!holdsEdit(f, i))
                continue;
            const QString text = toStore(f, i);
            if (std::optional<QString> why = UnstorableText(text)) {
                out.push_back({FieldElement{f, i}, *why});
            } else if (unreadable(f, i)) {
                // A check made for Apply speaks for whatever the reader
                // refuses, any other only for what it refuses itself ("12ab"
                // passes a range check, and its message would tell of a range
                // it is in).
                const std::optional<FieldCheck>& check = d.check;
                const QString& typed = copy(f, i);
                if (check && (check->when == FieldCheck::When::Apply || check->refuses(typed)))
                    out.push_back({FieldElement{f, i}, check->speaking(typed).message});
                else
                    out.push_back({FieldElement{f, i},
                                   QStringLiteral("\"%1\" cannot be stored, because the configuration file could "
                                                  "not read it back")
                                       .arg(typed)});
            } else if (std::optional<QString> reason = d.gate ? d.gate(text) : std::nullopt) {
                out.push_back({FieldElement{f, i}, *reason});
            }
        }
    }
    // Relations only of what each value alone may hold.
    if (out.empty())
        relationRefusals(codes, names, out);
    return out;
}

void EditorCopies::relationRefusals(const std::vector<NewCode>& codes, const SettingNames& names,
                                    std::vector<Refused>& out) const
{
    // before holds no new codes; after holds them and every edited value written into its tables,
    // and FaultsMade reports the faults present in after.
    const Prospect before{m_tables, {}};
    Prospect after{m_tables, codes};
    for (int f = 0; f < fieldCount(); ++f)
        for (int i = 1; i <= count(f); ++i)
            if (holdsEdit(f, i))
                definition(f).setting.setting.at(after.tables, i) = toStore(f, i);
    for (const RelationFault& fault : FaultsMade(before, after, DtmfMode(m_tables))) {
        // A fault of a new code names no element, so it carries no field and is told by the code's
        // capitalised name.
        if (fault.code) {
            out.push_back({std::nullopt, QStringLiteral("%1 %2").arg(Capitalised(CodeName(*fault.code)), fault.why)});
            continue;
        }
        const SettingElement& e = *fault.element;
        // A fault on an element of this editor points at its field; any other becomes an
        // unsendable-line message.
        if (const std::optional<FieldElement> own = find(e))
            out.push_back({own, fault.why});
        else
            out.push_back({std::nullopt, UnsendableLines({{e, fault.value, fault.why}}, names)});
    }
}

// The base follows the copy even for an element without an edit; only an edit raises flags, is
// written and returns true.
bool EditorCopies::store(int field, int i)
{
    Field& f = m_fields.at(field);
    const bool edit = holdsEdit(field, i);
    f.bases[i] = f.copies[i];
    if (!edit)
        return false;
    const SettingBinding& setting = f.definition.setting;
    setting.raiseFlag(m_tables, i);
    for (const SettingBinding& also : f.definition.alsoFlags)
        also.raiseFlag(m_tables, i);
    raiseSections(field);
    // The value is written after the flags are raised, and the notice goes out after the write.
    setting.setting.at(m_tables, i) = toStore(field, i);
    if (m_notices)
        m_notices->written(setting.element(i), this);
    return true;
}

void EditorCopies::raiseSections(int field)
{
    // sections was filled in add, so it is set here.
    for (bool SettingsTables::* flag : *definition(field).sections)
        m_tables.*flag = true;
}

std::vector<FieldElement> EditorCopies::apply()
{
    std::vector<FieldElement> written;
    for (int f = 0; f < fieldCount(); ++f)
        for (int i = 1; i <= count(f); ++i)
            if (store(f, i))
                written.push_back({f, i});
    // DataSaved is cleared only when at least one element was written.
    if (!written.empty())
        m_tables.DataSaved = false;
    return written;
}

// Writes and notifies without raising any flag or clearing DataSaved, used for loading and
// tidying.
void EditorCopies::writeQuietly(const SettingBinding& setting, int i, const QString& value)
{
    setting.setting.at(m_tables, i) = value;
    if (m_notices)
        m_notices->written(setting.element(i), this);
}

// Returns true only when the copy changed; tidying only the stored text returns false.
bool EditorCopies::tidy(int field, int i)
{
    Field& f = m_fields.at(field);
    const IntakeRule tidy = f.definition.tidy;
    if (!tidy)
        return false;
    // Stored text is tidied first, and an unedited base follows it so the element stays unedited.
    if (f.definition.tidiesStored) {
        const QString tidied = tidy(stored(field, i));
        if (tidied != stored(field, i)) {
            // The base follows a copy that was not edited, which stays so.
            const bool wasEdited = edited(field, i);
            writeQuietly(f.definition.setting, i, tidied);
            if (!wasEdited)
                f.bases[i] = tidy(f.bases[i]);
        }
    }
    const QString tidied = tidy(f.copies[i]);
    // An edited copy keeps its base, so it still counts as an edit after tidying.
    if (tidied == f.copies[i])
        return false;
    const bool wasEdited = edited(field, i);
    f.copies[i] = tidied;
    if (!wasEdited)
        f.bases[i] = tidied;
    return true;
}

// The policy chooses which flags a changed value raises; a value equal to the stored one writes
// nothing.
std::optional<FieldElement> EditorCopies::storeNow(const SettingBinding& setting, int index, const QString& value,
                                                   const StorePolicy& policy)
{
    if (setting.setting.at(m_tables, index) != value) {
        if (policy.itemFlag)
            setting.raiseFlag(m_tables, index);
        for (bool SettingsTables::* flag : policy.sections)
            m_tables.*flag = true;
        if (policy.unsaved)
            m_tables.DataSaved = false;
        writeQuietly(setting, index, value);
    }
    // Any field showing the element is reloaded even when nothing was written, and its position is
    // returned.
    const std::optional<FieldElement> own = find(setting.element(index));
    if (own)
        load(own->field, own->index);
    return own;
}
