/*
 * Builds the Special Codes editor: access codes, user DTMF regenerate, autopatch, autodial
 * memories, the toll restriction list and a row of prefix frames, all laid out in one grid. Most
 * boxes are form rows bound to settings, which the SettingsEditor base loads and applies. The
 * "Current" and "New" access code boxes are plain line edits, found by object name and port.
 * typedCodes gathers the new codes, vetoApply checks them against the tables, and afterApply sends
 * them, empties the boxes whose codes were taken and redraws the current codes. While
 * applyForCommand runs, m_codesWait turns off checking and sending, so only the settings are
 * written.
 */
#include "editors/ports/SpecialCodes.h"

#include "editors/ControlNames.h"
#include "editors/PortSets.h"
#include "download/OptionBoardFile.h"
#include "editors/ports/NewCodeSender.h"
#include "link/ControllerLink.h"
#include "platform/SingleLine.h"
#include "store/AppContext.h"
#include "store/ProgramName.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

using S = SettingsTables;

namespace {

// One access code: the code in use, and the box for a new one.
struct CodeRow {
    const char* caption;
    // current and fresh are object name stems that ControlName joins with port. The three port
    // rows share stems and differ only by port, while the lock and terminator rows use port 0.
    const char* current;
    const char* fresh;
    // newBox picks a row back out of a NewCode by kind and port together, so no two rows may share
    // both.
    NewCode::Kind kind;
    int port;
};
// The order here is the order of the rows on screen, from top to bottom.
const CodeRow codeRows[] = {
    {"Port 1 Unlock", "CurrentPortUnlock", "NewPortUnlockSet", NewCode::Kind::PortUnlock, 1},
    {"Port 2 Unlock", "CurrentPortUnlock", "NewPortUnlockSet", NewCode::Kind::PortUnlock, 2},
    {"Port 3 Unlock", "CurrentPortUnlock", "NewPortUnlockSet", NewCode::Kind::PortUnlock, 3},
    {"Global Lock", "CurrentLock", "NewLockSet", NewCode::Kind::Lock, 0},
    {"Terminator", "CurrentTerminator", "NewTerminatorSet", NewCode::Kind::Terminator, 0},
};

// Reads the code in use from the tables for the row's kind, normalised for display. A port unlock
// code is indexed by the row's port (1 to 3). A kind outside the switch yields an empty string.
QString CurrentCode(const SettingsTables& t, const CodeRow& row)
{
    switch (row.kind) {
    case NewCode::Kind::PortUnlock: return NormalisedCode(t.CurrentPortUnlock[row.port]);
    case NewCode::Kind::Lock: return NormalisedCode(t.CurrentLock);
    case NewCode::Kind::Terminator: return NormalisedCode(t.CurrentTerminator);
    }
    return {};
}

// A code that may not be empty: refused when its box is left empty, the
// stored code put back and the focus returned.
FormRow requiredCodeRow(const char* caption, const char* box, SettingBinding setting, const char* message)
{
    FieldDefinition f = ReaderField(setting, Intake::Code);
    // The text is trimmed before the test, so a box holding only blanks is refused as if it were
    // empty.
    f.check = Plain(Refusing([](const QString& t) { return t.trimmed().isEmpty(); }, QString::fromLatin1(message)));
    f.check->refocus = true;
    return {QString::fromLatin1(caption), QString::fromLatin1(box), {}, TextBox(), f};
}

// Any text but an empty one, which the configuration file could not read back.
FormRow textRow(const char* caption, const char* box, SettingBinding setting, IntakeRule intake = Intake::Trimmed)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(box), {}, TextBox(),
            ReaderField(setting, intake)};
}

// A prefix of at most `digits` keys whose "0" means none, shown as "NONE";
// a longer text is refused as it is typed and the box emptied.
FormRow noneRow(const char* caption, const char* box, SettingBinding setting, int digits)
{
    // Unlike the required and text rows, this row uses Field with a send gate for its setting, as
    // the autodial number and the toll list do.
    FieldDefinition f = Field(setting, Intake::Code, LoadForm::Trimmed);
    f.gate = SendGate(setting.setting);
    f.check = Plain(Refusing(
        [digits](const QString& t) {
            // The text is normalised before it is counted, and "NONE" passes at any length because
            // it is the shown form of "0". With digits 3, "123" passes, "1234" is refused and the
            // box emptied, and "NONE" passes.
            const QString code = NormalisedCode(t);
            return code.size() > digits && code != u"NONE";
        },
        QStringLiteral("You can have a maximum of %1 digits. Try Again").arg(digits)));
    f.check->when = FieldCheck::When::Change;
    f.check->repair = FieldCheck::Repair::Empty;
    return {QString::fromLatin1(caption), QString::fromLatin1(box), {},
            TextBoxNamingEmpty(QStringLiteral("0"), QStringLiteral("NONE")), f};
}

FormRow listRow(const char* caption, const char* box, SettingBinding setting, std::vector<ListEntry> entries,
                LoadRule load = LoadForm::Trimmed)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(box), {}, ListOf(std::move(entries)),
            Field(setting, Intake::AsTyped, load)};
}

FormRow portSetRow(const char* caption, const char* box, SettingBinding setting)
{
    // Port set lists load the stored value through PortSetForm rather than LoadForm::Trimmed.
    return listRow(caption, box, setting, PortSetEntries(), LoadRule{&PortSetForm});
}

FormRow checkRow(const char* caption, const char* box, SettingBinding setting)
{
    return {QString::fromLatin1(caption), QString::fromLatin1(box), {}, CheckBox(),
            Field(setting, Intake::AsTyped, LoadForm::Trimmed)};
}

// The row named in messages as `name`, which its caption alone would not
// pin down: the tab shows "Prefix" on two boxes, "Enable" and "Range" in a frame.
FormRow namedAs(FormRow row, const char* name)
{
    // Only the field's caption changes. row.caption, which is shown beside the box and used as the
    // title by singleBox, stays as given.
    row.field.caption = QString::fromLatin1(name);
    return row;
}

// The row saved with the section of `flag`; with none, in a section that
// is always written.
FormRow inSection(FormRow row, std::vector<bool SettingsTables::*> flags)
{
    // An empty list, as userDtmf passes, replaces any sections the row had before.
    row.field.sections = std::move(flags);
    return row;
}

std::vector<ListEntry> SpeechMacros()
{
    // "NONE" stores "0" and comes first, so the macros numbered 1 to Count::Macros follow it in
    // order.
    std::vector<ListEntry> entries{{QStringLiteral("NONE"), QStringLiteral("0")}};
    for (const ListEntry& e : NumberEntries(1, Count::Macros))
        entries.push_back(e);
    return entries;
}

} // namespace

SpecialCodes::SpecialCodes(AppContext& context, ControllerLink& link, QWidget* parent)
    : SettingsEditor(context, {&S::SpecialCodesChanged}, parent),
      m_link(link)
{
    setWindowTitle(QStringLiteral("Special Codes"));
    // Every message of this window is plain: the program's title, no icon.
    setMessageStyle(PlainStyle());

    // Access codes and autopatch fill the top row, and user DTMF and autodial the second. The toll
    // restriction frame spans both rows in the third column. The prefix frames take grid row 2
    // across all three columns, and row 3 stretches to hold everything at the top.
    auto* grid = new QGridLayout;
    grid->addWidget(accessCodes(), 0, 0);
    grid->addWidget(autopatch(), 0, 1);
    grid->addWidget(tollRestrict(), 0, 2, 2, 1);
    grid->addWidget(userDtmf(), 1, 0);
    grid->addWidget(autodial(), 1, 1);

    auto* prefixes = new QHBoxLayout;
    auto* padTest = new QGridLayout;
    // The pad test prefix is a plain code text row, framed by hand so that the frame, not the box,
    // carries "DTMF Pad Test".
    addRow(padTest, 0,
           namedAs(textRow("Prefix", "DTMFTestPrefixSet", Bind(&S::DTMFTestPrefix, &S::DTMFTestPrefixChanged),
                           Intake::Code),
                   "DTMF Pad Test Prefix"),
           Single());
    prefixes->addWidget(Frame(QStringLiteral("DTMF Pad Test"), padTest));
    prefixes->addWidget(singleBox(
        noneRow("Pre Access Code", "PreAccessSet", Bind(&S::PreAccessPrefix, &S::PreAccessPrefixChanged), 3)));
    prefixes->addWidget(singleBox(
        noneRow("Pre Program Prefix", "PreProgramSet", Bind(&S::PreProgramPrefix, &S::PreProgramPrefixChanged), 3)));

    auto* subset = new QGridLayout;
    const FormRow enable = namedAs(
        checkRow("Enable", "MacroSubsetEnable", Bind(&S::MacroSubsetEnable, &S::MacroSubsetEnableChanged)),
        "Macro SubSet Enable");
    // Both the enable box and the range are saved with the MacroSubsetChanged section, while the
    // range raises its own flag, MacroSubsetValueChanged.
    addRow(subset, 0, inSection(enable, {&S::MacroSubsetChanged}), Single());
    const FormRow range = namedAs(
        noneRow("Range", "MacroRangeSet", Bind(&S::MacroSubset, &S::MacroSubsetValueChanged), 4),
        "Macro SubSet Range");
    addRow(subset, 1, inSection(range, {&S::MacroSubsetChanged}), Single());
    prefixes->addWidget(Frame(QStringLiteral("Macro SubSet"), subset));
    // The mute select is two options that store "1" or "2". Each button has its own object name,
    // and the row is saved in the DTMFMuteDigitSelectChanged section.
    prefixes->addWidget(addControl(
        inSection({QStringLiteral("DTMF Mute Select"), QStringLiteral("DTMFMuteDigitSelect"), {},
                   Options({{QStringLiteral("1st Digit"), QStringLiteral("1"), QStringLiteral("FirstDigitSet")},
                            {QStringLiteral("2nd Digit"), QStringLiteral("2"), QStringLiteral("SecondDigitSet")}}),
                   Field(Bind(&S::DTMFMuteDigitSelect, &S::DTMFMuteDigitSelectValueChanged), Intake::AsTyped,
                         LoadForm::Trimmed)},
                  {&S::DTMFMuteDigitSelectChanged}),
        Single()));
    grid->addLayout(prefixes, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(applyButtons(Qt::Horizontal, QStringLiteral("Cancel"), QStringLiteral("C&ancel Changes")));
    // loadControls fills only the bound rows. The Current boxes are bound to no field, so
    // showCurrentCodes must follow it to fill them from the tables.
    loadControls();
    showCurrentCodes();
}

SpecialCodes::~SpecialCodes() = default;

// The codes in use stand in boxes of their own, in the column "Current".
QString SpecialCodes::captionOf(const Setting& setting) const
{
    // The port unlock codes are one array setting, so every port's current box shares this
    // caption.
    if (setting == Setting(&S::CurrentPortUnlock))
        return QStringLiteral("Current Port Unlock");
    if (setting == Setting(&S::CurrentLock))
        return QStringLiteral("Current Global Lock");
    if (setting == Setting(&S::Terminator) || setting == Setting(&S::CurrentTerminator))
        return QStringLiteral("Current Terminator");
    return SettingsEditor::captionOf(setting);
}

QWidget* SpecialCodes::accessCodes()
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Current")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New")), 0, 2);
    int gridRow = 1;
    // Below the header in grid row 0, each entry adds a caption, a read-only current box and a new
    // box. Neither box is bound to a setting, so typedCodes, showCurrentCodes and afterCancel
    // reach them by name and port.
    for (const CodeRow& row : codeRows) {
        auto* current = new QLineEdit;
        current->setObjectName(ControlName(QString::fromLatin1(row.current), row.port));
        // The code in use, shown as no box to type in: a new one goes beside it.
        current->setReadOnly(true);
        current->setFocusPolicy(Qt::NoFocus);
        QPalette shown = current->palette();
        shown.setColor(QPalette::Base, shown.color(QPalette::Window));
        current->setPalette(shown);
        current->setMaximumWidth(90);
        auto* fresh = new QLineEdit;
        fresh->setObjectName(ControlName(QString::fromLatin1(row.fresh), row.port));
        fresh->setMaximumWidth(90);
        KeepSingleLine(fresh);
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption)), gridRow, 0);
        grid->addWidget(current, gridRow, 1);
        grid->addWidget(fresh, gridRow, 2);
        ++gridRow;
    }
    // The table of codes has a frame of its own but no caption.
    return Frame({}, grid);
}

// All three rows are bound with the same flag, CommandPrefixChanged, so a change to the port or to
// the macro is flagged as a prefix change.
QWidget* SpecialCodes::userDtmf()
{
    // Saved with the access codes, whose section is always written.
    const FormRow rows[] = {
        inSection(textRow("User DTMF Prefix", "CurrentCommandPrefixSet",
                          Bind(&S::CommandPrefix, &S::CommandPrefixChanged), Intake::Code),
                  {}),
        inSection(portSetRow("Send To Port", "DTMFPortSet", Bind(&S::DTMFPort, &S::CommandPrefixChanged)),
                  {}),
        inSection(listRow("Macro To Use", "DTMFSpeechSet", Bind(&S::DTMFSpeech, &S::CommandPrefixChanged), SpeechMacros()),
                  {}),
    };
    auto* grid = new QGridLayout;
    addRows(grid, rows, Single());
    return Frame(QStringLiteral("User DTMF Regenerate"), grid);
}

QWidget* SpecialCodes::autopatch()
{
    // The autopatch prefix and the answer code refuse an empty box. Rings and timeout take any
    // trimmed text, the allowed ports come from the port set list, and muting is a tick box.
    const FormRow rows[] = {
        namedAs(requiredCodeRow("Prefix", "APPrefixSet", Bind(&S::APPrefix, &S::APPrefixChanged),
                                "The Autopatch Prefix MUST be at least one digit long. Please try again"),
                "Autopatch Prefix"),
        requiredCodeRow("Answer Code", "AnswerCodeSet", Bind(&S::AnswerCode, &S::AnswerCodeChanged),
                        "The Answer Code MUST be at least one digit long. Please try again"),
        textRow("Number of Rings to Answer", "RingNumberSet", Bind(&S::RingNumber, &S::RingNumberChanged)),
        textRow("Timeout", "APTimeOutSet", Bind(&S::APTimeOut, &S::APTimeOutChanged)),
        portSetRow("Ports To Allow", "EnablePatchSet", Bind(&S::EnablePatch, &S::EnablePatchChanged)),
        checkRow("Patch Muting", "PatchMuteSet", Bind(&S::PatchMute, &S::PatchMuteChanged)),
    };
    auto* grid = new QGridLayout;
    addRows(grid, rows, Single());
    return Frame(QStringLiteral("Autopatch"), grid);
}

QWidget* SpecialCodes::autodial()
{
    // addSelector registers a slot list of Count::AutoDialSlots entries. The phone row uses
    // ChosenBy(slot), so its one box edits the number of whichever slot is picked.
    const int slot = addSelector(QStringLiteral("AutoDialSlotSet"), Count::AutoDialSlots);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("AutoDial Slot")), 0, 0);
    grid->addWidget(selectorList(slot), 0, 1);
    // Keys only: the controller dials what it is given.
    FieldDefinition phone = Field(Bind(&S::AutoDial, &S::AutoDialChanged), Intake::Trimmed, LoadForm::Trimmed);
    phone.gate = SendGate(phone.setting.setting);
    addRow(grid, 1, {QStringLiteral("Phone Number"), QStringLiteral("AutoDialNumberSet"), {}, TextBox(), phone},
           ChosenBy(slot));
    return Frame(QStringLiteral("Autodial Memories"), grid);
}

QWidget* SpecialCodes::tollRestrict()
{
    // The entry box is kept as a member because TollAdd_Click reads it, clears it and refocuses
    // it.
    m_tollEntry = new QLineEdit;
    m_tollEntry->setObjectName(QStringLiteral("TollRestrictSet"));
    m_tollEntry->setMaximumWidth(120);
    KeepSingleLine(m_tollEntry);
    auto* add = new QPushButton(QStringLiteral("&Add"));
    add->setObjectName(QStringLiteral("TollAdd"));
    auto* remove = new QPushButton(QStringLiteral("&Delete"));
    remove->setObjectName(QStringLiteral("TollDelete"));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("TollRestrictList"));
    // bindEntries ties the EntryList around the list widget to the TollRestrict field added
    // through copies().
    m_toll = std::make_unique<EntryList>(list);
    FieldDefinition entries = Field(Bind(&S::TollRestrict, &S::TollRestrictChanged), Intake::Trimmed, LoadForm::Trimmed);
    entries.caption = QStringLiteral("Toll Restrict");
    entries.gate = SendGate(entries.setting.setting);
    bindEntries(copies().add(entries), m_toll.get());
    connect(add, &QPushButton::clicked, this, &SpecialCodes::TollAdd_Click);
    // Pressing Return in the entry box adds the entry, just as the Add button does.
    connect(m_tollEntry, &QLineEdit::returnPressed, this, &SpecialCodes::TollAdd_Click);
    // Only the list changes; Apply writes it to the table.
    connect(remove, &QPushButton::clicked, this, [this] { (void)m_toll->removeSelected(); });

    auto* layout = new QVBoxLayout;
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_tollEntry);
    entry->addWidget(add);
    entry->addWidget(remove);
    layout->addLayout(entry);
    layout->addWidget(list);
    return Frame(QStringLiteral("Toll Restrict"), layout);
}

// A frame holding one box, its caption the frame's title.
QWidget* SpecialCodes::singleBox(const FormRow& row)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(addControl(row, Single()));
    return Frame(row.caption, layout);
}

void SpecialCodes::TollAdd_Click()
{
    // The text is trimmed first, so an entry made only of spaces adds nothing.
    const QString entry = m_tollEntry->text().trimmed();
    if (entry.isEmpty())
        return;
    // A false return is taken to mean the list is full. The typed text then stays in the box, so
    // nothing typed is lost.
    if (!m_toll->add(entry)) {
        context().dialogs.message(ProgramName,
                                  QStringLiteral("The toll restriction list holds at most %1 entries. Delete one "
                                                 "before you add another.")
                                      .arg(Count::TollEntries));
        return;
    }
    // After a successful add, the box is emptied and refocused for the next entry.
    m_tollEntry->clear();
    m_tollEntry->setFocus();
}

QLineEdit* SpecialCodes::newBox(const NewCode& code) const
{
    // Matching on both kind and port keeps the lock and terminator rows (port 0) apart from the
    // port unlock rows. The result is nullptr when no row matches.
    for (const CodeRow& row : codeRows)
        if (row.kind == code.kind && row.port == code.port)
            return control<QLineEdit>(QString::fromLatin1(row.fresh), row.port);
    return nullptr;
}

std::vector<NewCode> SpecialCodes::typedCodes() const
{
    // ports is filled at indices 1 to Count::Ports from each port's new unlock box. TypedCodes
    // builds the list of NewCode from these with the lock and terminator boxes.
    TextArray ports(Count::Ports);
    for (int port = 1; port <= Count::Ports; ++port)
        ports[port] = control<QLineEdit>(QStringLiteral("NewPortUnlockSet"), port)->text();
    return TypedCodes(ports, control<QLineEdit>(QStringLiteral("NewLockSet"))->text(),
                      control<QLineEdit>(QStringLiteral("NewTerminatorSet"))->text());
}

void SpecialCodes::showCurrentCodes()
{
    // Each call reads context().tables afresh, so after afterApply the column shows the codes in
    // use at that point.
    for (const CodeRow& row : codeRows)
        control<QLineEdit>(QString::fromLatin1(row.current), row.port)->setText(CurrentCode(context().tables, row));
}

void SpecialCodes::showOptionBoard(const OptionBoardFile& board)
{
    // Each part of the board is optional, and only the parts present overwrite boxes. They go
    // through edit as typed values, which Apply must still write.
    if (board.tollRestrict) {
        const auto& list = *board.tollRestrict;
        const int toll = fieldOf(&S::TollRestrict);
        // Slots past the file's list are emptied. With 3 entries in the file, slots 1 to 3 get the
        // second element of each pair, and every slot after that gets an empty string.
        for (int i = 1; i <= Count::TollEntries; ++i)
            edit(toll, i, std::size_t(i) <= list.size() ? list[std::size_t(i) - 1].second : QString());
    }
    if (board.answerCode)
        edit(fieldOf(SettingBinding{&S::AnswerCode}), 1, *board.answerCode);
    if (board.ringNumber)
        edit(fieldOf(SettingBinding{&S::RingNumber}), 1, *board.ringNumber);
}

void SpecialCodes::focusFirstEntry() { control<QLineEdit>(QStringLiteral("NewLockSet"))->setFocus(); }

bool SpecialCodes::applyForCommand()
{
    // QScopedValueRollback sets m_codesWait for the length of applyEdits and restores the old
    // value on return. vetoApply, newCodes and afterApply therefore see it only during this call.
    const QScopedValueRollback waiting(m_codesWait, true);
    return applyEdits();
}

std::vector<EditorWindow::Waiting> SpecialCodes::waitingToSend() const
{
    std::vector<Waiting> waiting;
    for (const NewCode& code : typedCodes())
        waiting.push_back({QStringLiteral("%1 \"%2\"").arg(CodeName(code), code.code),
                           SentByApply(code, m_link.dtmfMode())});
    return waiting;
}

// Nothing is stored or sent while a new code breaks a rule.
std::optional<SettingsEditor::Refusal> SpecialCodes::vetoApply()
{
    if (m_codesWait)
        return std::nullopt;
    // RefusalOf weighs the typed codes against the tables. Any message it returns blocks the whole
    // Apply and is shown as the refusal.
    if (std::optional<QString> refused = RefusalOf(typedCodes(), context().tables))
        return Refusal{*refused};
    return std::nullopt;
}

// An Apply for a command sends no new code; a code that breaks a rule of its
// own is told by vetoApply.
std::vector<NewCode> SpecialCodes::newCodes() const
{
    return m_codesWait ? std::vector<NewCode>{} : WellFormed(typedCodes());
}

SettingNames SpecialCodes::settingNames() const { return m_link.settingNames(); }

void SpecialCodes::afterApply(const std::vector<FieldElement>&)
{
    // The codes are read again from the boxes, which Apply has left untouched.
    const std::vector<NewCode> codes = typedCodes();
    if (m_codesWait || codes.empty())
        return;
    AppContext& c = context();
    // The sender returns a count, and the loop treats it as the first codes of the list. A code
    // after one that was not taken keeps its box for the next Apply.
    const int taken = runDisabled([&] { return NewCodeSender(c.tables, c.profile, c.dialogs, m_link).send(codes); });
    // The controller has these: a later Apply must not send them again.
    for (int i = 0; i < taken; ++i)
        newBox(codes[static_cast<std::size_t>(i)])->clear();
    // The Current column is refreshed from the tables once sending is over.
    showCurrentCodes();
}

void SpecialCodes::afterCancel()
{
    // Cancel empties every new code box, while the Current boxes go on showing the tables.
    for (const CodeRow& row : codeRows)
        control<QLineEdit>(QString::fromLatin1(row.fresh), row.port)->clear();
}
