/*
 * Builds the message macro editor: tabbed pages of numbered message boxes made from one shared
 * row, and beside them a vocabulary list with a word counter and a frame for sending a wave file
 * to a voice track. The vocabulary list works only while a message box is in use. `entered`
 * enables it and `left` disables it again unless the focus moved to the list or to a page tab.
 * `afterCancel` also disables it. A double-click on a word goes through `BuildVoiceMessage` into
 * the insertion box registered in the constructor. The counter shows the word count of the box
 * being entered or changed.
 */
#include "editors/speech/MessageMacros.h"

#include "editors/ControlNames.h"
#include "editors/speech/MessageFields.h"
#include "editors/speech/MessageLayout.h"
#include "editors/speech/SpeechLists.h"
#include "link/VoiceTrackRecording.h"
#include "platform/Dialogs.h"
#include "store/AppContext.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using S = SettingsTables;

namespace {

// Sets both the boxes on each tab and the tab's caption: the first tab shows "1-10", the second
// "11-20", and so on.
constexpr int MessagesPerPage = 10;
// The insertion rule passed with every word taken from the vocabulary list.
const InsertionRule Words{true, InsertionRule::AfterSelection::AfterItem};

// Stored as Apply stores it, tidied in the tables as the editor loads and as
// a box is left, with no flag: the same words. An empty box is an empty
// macro, "NONE STORED", shown as a hint.
FormRow messageRow()
{
    FieldDefinition f =
        MessageField(MessageMacroBox, Bind(&S::MessageMacro, &S::MessageMacroChanged), &StoredMessageMacro);
    f.caption = QStringLiteral("Message Macro");
    f.load = LoadRule{&StoredMessageMacro};
    f.tidy = &StoredMessageMacro;
    f.tidiesStored = true;
    // The row itself has no caption; `page` gives each copy its message number as its caption.
    return {{}, QStringLiteral("MessageSet"), {}, TextBoxEmptyAs(NoneStored, NoneStored), f};
}

} // namespace

MessageMacros::MessageMacros(AppContext& context, ControllerLink& link, QWidget* parent)
    : SettingsEditor(context, {&S::MessageMacrosChanged}, parent), m_link(link)
{
    setWindowTitle(QStringLiteral("Message Macros"));
    const FormRow row = messageRow();
    QTabWidget* pages = EditorPages(QStringLiteral("SSTab1"));
    // `first` steps 1, 11, 21, … while it is at most `Count::MessageMacros`, and each step builds
    // one page of `MessagesPerPage` boxes.
    for (int first = 1; first <= Count::MessageMacros; first += MessagesPerPage)
        pages->addTab(page(row, first), QStringLiteral("%1-%2").arg(first).arg(first + MessagesPerPage - 1));
    // The field number that `changed`, `entered` and `left` compare against to tell a message box
    // from the other fields.
    m_messages = fieldOf(row.field.setting);
    setInsertionBoxes({m_messages});

    auto* side = new QWidget;
    auto* lists = new QVBoxLayout(side);
    lists->setContentsMargins({});
    lists->addWidget(listPanel());
    lists->addWidget(recorderFrame());
    PagesBeside(this, pages, side,
                applyButtons(Qt::Vertical, QStringLiteral("CancelChanges"), QStringLiteral("&Cancel Changes")));
    // The counter and the list are reset after loading because no box has been entered yet: the
    // counter has nothing to count, and a word would have no box to go into.
    loadControls();
    m_counter->clear();
    m_vocabulary->setEnabled(false);
}

QWidget* MessageMacros::page(const FormRow& row, int first)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int i = first; i < first + MessagesPerPage; ++i) {
        FormRow numbered = row;
        numbered.caption = QString::number(i);
        // Each box sits in grid row `i - first` (0 to 9), is bound to message `i`, and is at least
        // 380 pixels wide while growing with its page.
        WordBox(addRow(grid, i - first, numbered, At(i)), 380);
    }
    // The empty row below the ten boxes takes the spare height, which keeps the boxes together at
    // the top.
    grid->setRowStretch(MessagesPerPage, 1);
    return page;
}

QWidget* MessageMacros::listPanel()
{
    m_vocabulary = new QListWidget;
    m_vocabulary->setObjectName(QStringLiteral("VocabList"));
    // Passing false leaves out the blank row before the track words, so the rows are exactly the
    // vocabulary.
    m_vocabulary->addItems(VocabularyRows(false));
    WordList(m_vocabulary);
    m_vocabulary->setToolTip(QStringLiteral("Double-click a word to put it into the message box last entered"));
    // The word inserted is the list's current item, which a double-click has just set.
    connect(m_vocabulary, &QListWidget::itemDoubleClicked, this, [this] { BuildVoiceMessage(); });
    m_counter = CounterBox(QStringLiteral("CharCounter"));
    auto* grid = new QGridLayout;
    grid->addWidget(NamedLabel(QStringLiteral("Vocabulary List"), QStringLiteral("VocabListLabel")), 0, 0, 1, 2);
    grid->addWidget(m_vocabulary, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Word Counter")), 2, 0);
    grid->addWidget(m_counter, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("(9 Max)")), 3, 0);
    auto* panel = new QWidget;
    panel->setLayout(grid);
    return panel;
}

QWidget* MessageMacros::recorderFrame()
{
    auto* track = new QComboBox;
    track->setObjectName(QStringLiteral("DVRTrackSet"));
    // Offers the tracks 1 to `Count::VoiceTracks`; `m_track` holds the track number itself, read
    // from the item text, not the combo box index.
    for (int t = 1; t <= Count::VoiceTracks; ++t)
        track->addItem(QString::number(t));
    // Only a choice of the user's sets the track.
    connect(track, &QComboBox::activated, this, [this, track](int index) { m_track = track->itemText(index).toInt(); });
    auto* load = new QPushButton(QStringLiteral("&Load Wav"));
    load->setObjectName(QStringLiteral("GetFile"));
    connect(load, &QPushButton::clicked, this, &MessageMacros::GetFile_Click);
    auto* send = new QPushButton(QStringLiteral("&Send to Tarvex"));
    send->setObjectName(QStringLiteral("SendToTarvex"));
    connect(send, &QPushButton::clicked, this, &MessageMacros::SendToTarvex_Click);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("DVR Track")), 0, 0);
    grid->addWidget(track, 0, 1);
    grid->addWidget(load, 1, 0, 1, 2);
    grid->addWidget(send, 2, 0, 1, 2);
    QGroupBox* frame = Frame(QStringLiteral("DVR Wave Record"), grid);
    frame->setObjectName(QStringLiteral("Frame1"));
    return frame;
}

void MessageMacros::showCount(int message)
{
    // Finds the box of message `message` by its control name and shows the number that
    // `MessageCount` gives for its current text.
    m_counter->setText(QString::number(MessageCount(control<QLineEdit>(QStringLiteral("MessageSet"), message)->text())));
}

void MessageMacros::changed(int field, int index)
{
    if (field == m_messages)
        showCount(index);
}

void MessageMacros::entered(int field, int index)
{
    if (field != m_messages)
        return;
    m_vocabulary->setEnabled(true);
    showCount(index);
}

void MessageMacros::left(int field, int, bool)
{
    // The list stays in use only when the focus went to it, or to the page
    // tabs: a word goes into the box last entered from any page.
    QWidget* now = QApplication::focusWidget();
    // A tab bar belonging to another window does not count; only one inside this editor keeps the
    // list enabled.
    const bool pageTab = qobject_cast<QTabBar*>(now) && isAncestorOf(now);
    if (field == m_messages && now != m_vocabulary && !pageTab)
        m_vocabulary->setEnabled(false);
}

void MessageMacros::afterCancel() { m_vocabulary->setEnabled(false); }

void MessageMacros::BuildVoiceMessage()
{
    // With no current item, nothing is inserted.
    if (const QListWidgetItem* word = m_vocabulary->currentItem())
        insertAtTarget(word->text(), Words);
}

// The dialog opens where the last file was chosen.
void MessageMacros::GetFile_Click()
{
    // A reference into the tables, so a chosen path is stored there and read when the track is
    // sent.
    QString& chosen = context().tables.WavFileName;
    // With no file chosen yet, the folder is empty and the dialog picks its own starting place.
    const QString folder = chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
    // A cancelled dialog returns no path and leaves the stored name as it was.
    if (const auto path =
            context().dialogs.openFile(QStringLiteral("Open Wav File"), folder, QStringLiteral("Wav Files (*.wav)")))
        chosen = *path;
}

void MessageMacros::SendToTarvex_Click()
{
    // Sends the stored wave file name from the tables, over the controller link, to the track last
    // chosen in the combo box.
    runDisabled([this] { return RecordVoiceTrack(context().tables, m_link, context().dialogs, m_track); });
}
