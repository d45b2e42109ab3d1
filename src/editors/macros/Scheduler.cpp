/*
 * Builds the scheduler and clock editor. Set points are chosen by a selector, each holding a day,
 * start hour, minute, macro to run and a monthly tick with its week; beside them sit clock
 * options, a date format and a button that sets the controller clock. The set point rows share one
 * changed flag and follow the selector, while the clock rows are single values. followTicks
 * enables the week and Say Hours from the copies, so it runs after loading and on each pick,
 * cancel and tick change. A date format pick skips Apply: it is written to the configuration file
 * at once and then stored.
 */
#include "editors/macros/Scheduler.h"

#include "link/ClockCommands.h"
#include "link/ClockSetting.h"
#include "platform/Dialogs.h"
#include "platform/Profile.h"
#include "store/AppContext.h"
#include "store/KeyRegistry.h"
#include "store/ProgramName.h"
#include "store/rules/SchedulerRules.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using S = SettingsTables;

namespace {

const QString Ticked = QStringLiteral("1");

// Each entry pairs the shown text with the code stored, which is not the day's place in the list:
// Sunday is 7 and Monday is 1.
const std::vector<ListEntry> days{
    {"Sunday", "7"},   {"Monday", "1"},   {"Tuesday", "2"},  {"Wednesday", "3"}, {"Thursday", "4"},
    {"Friday", "5"},   {"Saturday", "6"}, {"Weekdays", "8"}, {"Weekends", "9"},  {"Everyday", "0"},
};
const std::vector<ListEntry> weeks{{"1st", "1"}, {"2nd", "2"}, {"3rd", "3"}, {"4th", "4"}, {"5th", "5"}};
const std::vector<ListEntry> dateFormats{
    {"United States", "False", "USDate"},
    {"International", "True", "InternationalDate"},
};

// The start hours in the controller's 24-hour codes, shown on a 12-hour clock.
std::vector<ListEntry> hourEntries()
{
    std::vector<ListEntry> entries{{"Disabled", "25"}, {"Every Hour", "0A"}};
    for (ListEntry hour : TwoDigitEntries(0, 23)) {
        const int h = hour.code.toInt();
        // The code keeps its 24-hour value and only the text changes: 00 shows as 12 AM, 12 as 12
        // PM, and 13 as 1 PM.
        hour.text = QStringLiteral("%1 %2").arg(h % 12 == 0 ? 12 : h % 12).arg(h < 12 ? QLatin1String("AM")
                                                                                     : QLatin1String("PM"));
        entries.push_back(hour);
    }
    return entries;
}

// One flag for the six values of a set point. A stored form of an entry's
// number ("07" for Sunday, "5" for 5 AM) loads as that entry's code.
FieldDefinition setPointField(TextArray S::* array)
{
    // All six set point values raise the one SetPointChanged flag, whichever array is edited.
    return Field(Bind(array, &S::SetPointChanged), Intake::AsTyped, LoadForm::Trimmed);
}

const FormRow setPointRows[] = {
    {"Day Of The Week", "DOWSet", {}, ListOf(days), setPointField(&S::DOW)},
    {"Start Hours", "HoursSet", {}, ListOf(hourEntries()), setPointField(&S::Hours)},
    {"Start Minutes", "MinutesSet", {}, ListOf(TwoDigitEntries(0, 59)), setPointField(&S::Minutes)},
    {"Macro To Run", "MacroSet", {}, ListOf(TwoDigitEntries(1, Count::Macros)), setPointField(&S::MacroToRun)},
    {"Monthly", "DOMEnable", {}, CheckBox(), setPointField(&S::Monthly)},
};
// This row is kept out of setPointRows because the constructor lays it out by hand to keep its
// label for enabling.
const FormRow weekRow{"Week Of The Month", "WeekSet", {}, ListOf(weeks), setPointField(&S::Week)};

FormRow clockOption(const char* caption, const char* name, SettingBinding setting)
{
    // A check box carries its own caption, so addRow spans it over all three columns.
    return {QString::fromLatin1(caption), QString::fromLatin1(name), {}, CheckBox(),
            Field(setting, Intake::AsTyped, LoadForm::Trimmed)};
}

// A stored "-5" (a file's form) loads as the controller's "A5".
QString CorrectionLoaded(const QString& stored) { return ControllerCorrection(stored.trimmed()); }

FormRow correctionRow()
{
    FieldDefinition f = Field(Bind(&S::ClockCorrection, &S::ClockCorrectionChanged), Intake::DashAsA,
                              LoadRule{&CorrectionLoaded});
    f.gate = ClockCorrectionRefusal;
    // The unit "seconds" goes in the grid's third column.
    return {QStringLiteral("Clock Correction"), QStringLiteral("ClockCorrectionSet"), QStringLiteral("seconds"),
            TextBox(), f};
}

// The format the clock commands read of the stored text: "True" with blanks
// around it too is International, any other text United States.
QString FormatLoaded(const QString& stored)
{
    return InternationalDateFormat(stored) ? QStringLiteral("True") : QStringLiteral("False");
}

// Never applied: a pick is stored at once.
FormRow dateFormatRow()
{
    FieldDefinition f = Field(SettingBinding{&S::DateFormat}, Intake::AsTyped, LoadRule{&FormatLoaded});
    f.sections = std::vector<bool S::*>{};
    return {QStringLiteral("Date Format"), QStringLiteral("DateFormatSet"), {},
            Options(dateFormats), f};
}

QLabel* Note(const char* text)
{
    auto* note = new QLabel(QString::fromLatin1(text));
    note->setWordWrap(true);
    return note;
}

} // namespace

Scheduler::Scheduler(AppContext& context, ControllerLink& link, QWidget* parent)
    : SettingsEditor(context, {&S::SchedulerChanged}, parent), m_link(link)
{
    setWindowTitle(QStringLiteral("Scheduler/Clock Configuration"));
    auto* frames = new QHBoxLayout;
    frames->addWidget(schedulerFrame());
    frames->addWidget(clockFrame(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addStretch();
    layout->addLayout(applyButtons(Qt::Horizontal, QStringLiteral("CancelChanges"), QStringLiteral("&Cancel Changes")));
    // Found by name once clockFrame has bound it: it is the Say Hours check box.
    m_sayHours = control<QWidget>(QStringLiteral("HoursSelect"));
    loadControls();
    // This runs after loading, so the enabled state matches the loaded copies.
    followTicks();
}

QWidget* Scheduler::schedulerFrame()
{
    auto* grid = new QGridLayout;
    // The selector's list sits in row 0; addRows then puts the five rows under it and binds them
    // to the picked set point.
    m_setPoint = addSelector(QStringLiteral("SetPointNumSet"), Count::SetPoints);
    grid->addWidget(new QLabel(QStringLiteral("Setpoint Number")), 0, 0);
    grid->addWidget(selectorList(m_setPoint), 0, 1);
    addRows(grid, setPointRows, ChosenBy(m_setPoint));
    // This is the Monthly field, found by the setting alone; followTicks reads its copy for the
    // picked set point.
    m_monthly = fieldOf(&S::Monthly);

    m_weekLabel = new QLabel(weekRow.caption);
    m_weekLabel->setObjectName(QStringLiteral("WOMLabel"));
    m_week = addControl(weekRow, ChosenBy(m_setPoint));
    const int row = grid->rowCount();
    grid->addWidget(m_weekLabel, row, 0);
    grid->addWidget(m_week, row, 1);
    // The stretch goes to the row under the last control, holding the rows at the top of the
    // frame.
    grid->setRowStretch(row + 1, 1);
    return Frame(QStringLiteral("Scheduler"), grid);
}

QWidget* Scheduler::clockFrame()
{
    auto* options = new QGridLayout;
    const FormRow rows[] = {
        clockOption("Say Year", "SayYearSet", Bind(&S::SayYear, &S::SayYearChanged)),
        clockOption("24 Hour Readback", "TwentyFourSet", Bind(&S::TwentyFour, &S::TwentyFourChanged)),
        clockOption("Say Hours", "HoursSelect", Bind(&S::SayHour, &S::SayHourChanged)),
        correctionRow(),
    };
    addRows(options, rows, Single());
    // Columns 0 to 2 hold captions, controls and units; column 3 is empty and takes the spare
    // room.
    options->setColumnStretch(3, 1);
    // Found by the same binding the 24 Hour Readback row was made with.
    m_twentyFour = fieldOf(Bind(&S::TwentyFour, &S::TwentyFourChanged));

    auto* layout = new QVBoxLayout;
    layout->addLayout(options);
    layout->addWidget(dateFormatFrame());
    layout->addWidget(clockSetting());
    layout->addStretch();
    return Frame(QStringLiteral("Real Time Clock"), layout);
}

QWidget* Scheduler::dateFormatFrame()
{
    const FormRow row = dateFormatRow();
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(addControl(row, Single())); // the frame "Date Format" with its buttons
    // Kept so that changed() can tell a date format pick from other changes.
    m_dateFormat = fieldOf(row.field.setting);
    layout->addWidget(Note("Note: Changes to Date Format take effect and are written immediately to .dat  file"));
    auto* box = new QWidget;
    box->setLayout(layout);
    return box;
}

QWidget* Scheduler::clockSetting()
{
    auto* button = new QPushButton(QStringLiteral("Set Clock"));
    button->setObjectName(QStringLiteral("ClockSet"));
    connect(button, &QPushButton::clicked, this, &Scheduler::ClockSet_Click);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button, 0, Qt::AlignTop);
    layout->addWidget(Note("Note: Setting the Clock will immediately set the Tarvex clock and calendar to your "
                           "computer's system time"),
                      1);
    auto* box = new QWidget;
    box->setLayout(layout);
    return box;
}

void Scheduler::changed(int field, int)
{
    // A tick change re-runs followTicks at once, so the week and Say Hours follow it without
    // waiting for Apply.
    if (field == m_monthly || field == m_twentyFour)
        followTicks();
    // Loading and showing the stored format is no pick: only the user's edit is.
    else if (field == m_dateFormat && copies().holdsEdit(m_dateFormat, 1))
        pickDateFormat(copies().copy(m_dateFormat, 1));
}

// A new set point shows a different Monthly copy.
void Scheduler::afterSelect(int) { followTicks(); }

// Cancel restores the copies, so the enabling follows them back.
void Scheduler::afterCancel() { followTicks(); }

void Scheduler::followTicks()
{
    // n is the set point picked; the 24-hour option is a single value, element 1.
    const int n = selected(m_setPoint);
    const bool monthly = copies().copy(m_monthly, n) == Ticked;
    m_week->setEnabled(monthly);
    m_weekLabel->setEnabled(monthly);
    // Disabled, Say Hours keeps its tick and its copy.
    m_sayHours->setEnabled(copies().copy(m_twentyFour, 1) == Ticked);
}

// Into the open configuration file first: a format the file did not take
// stays as it was, in memory too. No flag, and the saved state is kept.
void Scheduler::pickDateFormat(const QString& value)
{
    // The key is found from the field's setting; the date format is a single value, so its key is
    // number 1.
    const SettingBinding& setting = copies().definition(m_dateFormat).setting;
    AppContext& c = context();
    const KeyStem& key = FindStem(setting.setting);
    const Status written = c.profile.write(c.tables.CurrentDatFile, key.section, key.keyName(1), value);
    if (!written) {
        // The shown choice is put back to the stored value before the warning goes up.
        edit(m_dateFormat, 1, copies().stored(m_dateFormat, 1));
        c.dialogs.message(ProgramName,
                          QStringLiteral("The date format was not changed, because the configuration file could not "
                                         "take it: %1")
                              .arg(written.reason()),
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    storeNow(setting, 1, value, Quietly());
}

void Scheduler::ClockSet_Click()
{
    AppContext& c = context();
    // The whole clock setting runs through runDisabled, using the context's tables, dialogs and
    // clock.
    runDisabled([&] { return SetControllerClock(c.tables, m_link, c.dialogs, c.clock); });
}
