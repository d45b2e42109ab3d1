/*
 * Drives UpdateWindow through button clicks against the controller simulator, scripting each reply
 * as accepted, delayed, refused or silent. After each run a test checks the lines the simulator
 * received, the changed flags left in the tables and the dialog texts in order. m_onEvents lets a
 * test act while a run waits for a reply, which is how Interrupt and Close are pressed mid-run.
 * DTMF-mode runs go to the recording transport instead of the port.
 */
#include "QtPrinters.h"
#include "UploadWire.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using Answer = ControllerSimulator::Answer;

TEST_F(UploadWire, ChangesOnlySendsTheOneChangedLineThenNothing)
{
    m_tables.HangTime[1] = "50";
    m_tables.HangTimeChanged[1] = true;
    window();
    button("Update")->click();
    EXPECT_EQ(m_sim.received(), "1*100050\r");
    EXPECT_FALSE(m_tables.HangTimeChanged[1]);
    EXPECT_EQ(messages(), QStringList{Done});
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_port.isOpen()); // until the window's Close

    // The second run finds the flag the first one cleared, so it sends no line and adds
    // NothingChanged after the earlier Done.
    window();
    button("Update")->click();
    EXPECT_EQ(received().size(), 1);
    EXPECT_EQ(messages(), (QStringList{Done, NothingChanged}));
}

// Changed marks are not kept in the file: after a restart edits saved earlier
// go out only with the complete upload. A run that sent nothing says so in
// either mode, and names that upload's button as the window shows it.
TEST_F(UploadWire, ARunThatSendsNothingSaysSoUnderUpdateComplete)
{
    const struct {
        const char* name;
        bool dtmf;
        bool alarmMacroChanged; // no DTMF form
        QString message;
    } cases[] = {
        {"serial, nothing changed", false, false, NothingChanged},
        {"DTMF, nothing changed", true, false, NothingChanged},
        {"DTMF, only an alarm macro changed", true, true,
         Done + "\nNothing was sent to the Tarvex.\nThe alarm macros are sent in serial mode only."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.clear();
        // "0" selects DTMF mode and "3" a serial port, as in the DTMF test.
        m_tables.ComPortValue = c.dtmf ? "0" : "3";
        m_tables.AlarmHighMacroNum[2] = "95";
        // An alarm macro marked changed has no DTMF form, so in DTMF mode it is left unsent and
        // gets its own message.
        m_tables.AlarmHighMacroNumChanged[2] = c.alarmMacroChanged;
        window();
        // The ampersand is Qt's mnemonic marker; without it the text matches the one the message
        // quotes.
        EXPECT_EQ(button("Complete")->text().remove('&'), "Send Complete Config");
        button("Update")->click();
        EXPECT_TRUE(m_sim.received().isEmpty());
        EXPECT_TRUE(m_dtmf.sent().empty());
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_FALSE(m_window->isVisible());
    }
}

TEST_F(UploadWire, ChangedSettingsGoOutInTheFixedOrder)
{
    m_tables.FanTime = "30";
    m_tables.FanTimeChanged = true;
    m_tables.HangTime[2] = "60";
    m_tables.HangTimeChanged[2] = true;
    m_tables.CWTone1[1] = "800", m_tables.CWTone2[1] = "0";
    m_tables.CWTone2Changed[1] = true;
    m_tables.CWTone1[2] = "900", m_tables.CWTone2[2] = "1200";
    m_tables.CWTone2Changed[2] = true;
    m_tables.DTMFMemory[3] = "NONE STORED";
    m_tables.DTMFMemoryChanged[3] = true;
    window();
    button("Update")->click();

    // Lines follow the fixed step order, not the order the flags were set. Port 2's CW tones go
    // out twice, first tone alone and then both, while port 1, with a second tone of "0", gets
    // only the first form.
    EXPECT_EQ(received(), (QStringList{"2*100060", "1*100430", "1*80010800", "2*80010900", "2*800109001200",
                                       "1*210503"}));
    // The run pads the first CW tones to four digits in the tables, matching 0800 and 0900 in the
    // lines.
    EXPECT_EQ(m_tables.CWTone1[1], "0800");
    EXPECT_EQ(m_tables.CWTone1[2], "0900");
    EXPECT_EQ(m_tables.DTMFMemory[3], "NONE STORED");
    EXPECT_FALSE(m_tables.CWTone2Changed[1] || m_tables.CWTone2Changed[2] || m_tables.DTMFMemoryChanged[3]);
    EXPECT_EQ(messages(), QStringList{Done});
}

TEST_F(UploadWire, ARefusalStopsAtItsLineAndNamesTheSetting)
{
    struct Row {
        const char* name;
        FlagArray SettingsTables::*flag;
        QString line;
        bool keptWhenRefused;
    };
    const Row rows[] = {
        {"hang time of port 2", &SettingsTables::HangTimeChanged, "2*1000", true},
        {"auxiliary time of port 2", &SettingsTables::AuxTimeChanged, "2*1014", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows' lines stay in the simulator, so this row's lines are the ones past this
        // count.
        const std::size_t before = m_sim.lines().size();
        m_dialogs.clear();
        // Each row marks port 1's hang time, one setting of port 2 and the fan time. The first
        // line is accepted and the second refused, so the fan time is never reached.
        m_tables.HangTimeChanged[1] = true;
        (m_tables.*row.flag)[2] = true;
        m_tables.FanTimeChanged = true;
        m_sim.script({Answer::accept(), Answer::refuse()});
        window();
        button("Update")->click();

        const QStringList lines = received().mid(static_cast<int>(before));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[1], row.line);
        EXPECT_FALSE(m_tables.HangTimeChanged[1]);
        // After a refusal the hang-time flag stays set but the auxiliary-time flag is cleared, as
        // keptWhenRefused records.
        EXPECT_EQ((m_tables.*row.flag)[2], row.keptWhenRefused);
        EXPECT_TRUE(m_tables.FanTimeChanged);
        EXPECT_FALSE(m_tables.UpdateError);
        ASSERT_EQ(messages().size(), 2);
        EXPECT_EQ(messages()[0], RefusalMessage);
        EXPECT_TRUE(messages()[1].contains(row.name)) << messages()[1].toStdString();
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_TRUE(button("Update")->isEnabled());
        // Clears this row's marks so the next row starts with only its own.
        m_tables.FanTimeChanged = false;
        (m_tables.*row.flag)[2] = false;
    }
}

TEST_F(UploadWire, AnUnansweredCommandStaysMarkedAndTheEndSaysSo)
{
    m_tables.HangTimeChanged[1] = true;
    m_tables.FanTimeChanged = true;
    // Only the first reply is silent. The fan time's line gets the default answer and is cleared,
    // while port 1's hang time stays marked.
    m_sim.script({Answer::silence()});
    window();
    button("Update")->click();
    EXPECT_EQ(received().size(), 2);
    EXPECT_TRUE(m_tables.HangTimeChanged[1]);
    EXPECT_FALSE(m_tables.FanTimeChanged);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], TimeoutMessage);
    EXPECT_FALSE(messages()[1].contains("Update Complete"));
    EXPECT_TRUE(messages()[1].contains("1 command(s) got no answer"));
}

TEST_F(UploadWire, SilenceGivesUpOnTheFourthCommandAndEveryFlagStays)
{
    for (int p = 1; p <= 3; ++p)
        m_tables.HangTimeChanged[p] = true;
    m_tables.FanTimeChanged = true;
    m_tables.XmtDelayChanged = true;
    // Every reply is silent: three timeouts, then the fourth command gives up, so XmtDelay never
    // goes out.
    m_sim.setDefaultAnswer(Answer::silence());
    window();
    button("Update")->click();

    EXPECT_EQ(messages(), (QStringList{TimeoutMessage, TimeoutMessage, TimeoutMessage, GiveUpMessage}));
    // The give-up writes its lock line and closes the port at once: the
    // simulator's thread may still be reading the last two lines.
    EXPECT_TRUE(m_sim.waitForLines(5));
    EXPECT_EQ(received(), (QStringList{"1*1000", "2*1000", "3*1000", "1*1004", "19"}));
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(m_tables.HangTimeChanged[p]);
    EXPECT_TRUE(m_tables.FanTimeChanged && m_tables.XmtDelayChanged);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_port.isOpen());

    // The next run is not cut short by what the give-up left behind.
    m_sim.setDefaultAnswer(Answer::accept());
    window();
    button("Update")->click();
    // Five lines from the give-up run plus one for each of the five flags it left set.
    EXPECT_EQ(received().size(), 5 + 5);
    EXPECT_FALSE(m_tables.XmtDelayChanged);
    EXPECT_EQ(messages().back(), Done);
}

TEST_F(UploadWire, InterruptDuringTheRemoteMemoriesStopsAfterTheCurrentOne)
{
    m_tables.RemoteMemoryChanged = true;
    m_tables.MacroChanged[1] = true;
    constexpr int LinesPerMemory = 4;
    // The first line of memory 3 is answered late, so Interrupt comes during its wait.
    std::vector<Answer> answers(2 * LinesPerMemory, Answer::accept());
    // Eight accepted lines finish memories 1 and 2. The ninth answer, for memory 3's first line,
    // is delayed.
    answers.push_back(Answer::accept(50));
    m_sim.script(answers);
    bool clicked = false;
    m_onEvents = [&] {
        // Fires once the ninth line has arrived, during the wait for memory 3's first reply;
        // clicked keeps it to one Interrupt.
        if (!clicked && m_sim.lines().size() > 2 * LinesPerMemory) {
            clicked = true;
            m_dialogs.answer(Dialogs::Answer::Yes);
            button("Interrupt")->click();
        }
    };
    window();
    button("Update")->click();

    EXPECT_TRUE(clicked);
    const QStringList lines = received();
    // The run finishes memory 3 before stopping, and the macro step after the memories never
    // starts.
    ASSERT_EQ(lines.size(), 3 * LinesPerMemory);
    EXPECT_EQ(lines.last(), "1*20863");
    EXPECT_TRUE(m_tables.RemoteMemoryChanged);
    EXPECT_TRUE(m_tables.MacroChanged[1]);
    EXPECT_EQ(messages(), (QStringList{InterruptQuestion, PleaseWait}));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_port.isOpen());
}

TEST_F(UploadWire, CompleteUploadFromTerminatorToResetWithoutAReplyWait)
{
    StoreFixture().readDefaults(m_tables);
    m_tables.ComPortValue = "3";
    m_tables.HangTimeChanged[1] = true;
    QString percentAtTheEnd;
    m_dialogs.onMessage([&](const ScriptedDialogs::Shown& shown) {
        if (shown.text.startsWith("Complete Upload"))
            percentAtTheEnd = percentText();
    });
    // The controller says nothing to the reset: a reply wait would time out.
    std::vector<Answer> answers(1024, Answer::accept());
    answers.push_back(Answer::silence());
    m_sim.script(answers);
    m_dialogs.answer(Dialogs::Answer::Yes);
    window();
    button("Complete")->click();

    // With the alarm macros of the defaults, without second CW tones; the reset
    // is not waited for, so it may still be on its way.
    EXPECT_TRUE(m_sim.waitForLines(1025));
    const QStringList lines = received();
    ASSERT_EQ(lines.size(), 1025);
    EXPECT_EQ(lines.first(), "1*9020" + m_tables.Terminator);
    EXPECT_EQ(lines.last(), "1*21999");
    // Read inside the CompleteDone callback, before the window resets the bar to 0 and hides the
    // label, as checked below.
    EXPECT_EQ(percentAtTheEnd, "100% Complete");
    EXPECT_EQ(messages(), (QStringList{CompleteQuestion, CompleteDone}));
    EXPECT_FALSE(m_tables.HangTimeChanged[1]);
    EXPECT_EQ(m_window->findChild<QProgressBar*>("ProgressBar1")->value(), 0);
    EXPECT_TRUE(m_window->findChild<QLabel*>("PercentProgress")->isHidden());
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(UploadWire, NoAtTheConfirmationSendsAndChangesNothing)
{
    m_tables.HangTimeChanged[1] = true;
    // After No, no line goes out, the flag stays set and the window stays open, with the question
    // as the only message.
    m_dialogs.answer(Dialogs::Answer::No);
    window();
    button("Complete")->click();
    EXPECT_TRUE(m_sim.received().isEmpty());
    EXPECT_TRUE(m_tables.HangTimeChanged[1]);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(UploadWire, ButtonsAreOffDuringARunAndCloseInterruptsThenCloses)
{
    m_tables.HangTimeChanged[1] = true;
    m_tables.FanTimeChanged = true;
    // Only the first reply is delayed, so m_onEvents runs during that wait, while both start
    // buttons are disabled.
    m_sim.script({Answer::accept(50)});
    window();
    bool clicked = false;
    m_onEvents = [&] {
        if (clicked)
            return;
        clicked = true;
        EXPECT_FALSE(button("Update")->isEnabled());
        EXPECT_FALSE(button("Complete")->isEnabled());
        button("Update")->click(); // ignored: disabled
        m_dialogs.answer(Dialogs::Answer::Yes);
        // Close asks InterruptQuestion first. After Yes, the run waits out the pending reply, then
        // shows PleaseWait, closes the port and hides the window.
        button("Close")->click();
        EXPECT_TRUE(m_port.isOpen()); // not while the wait is on
    };
    button("Update")->click();

    EXPECT_TRUE(clicked);
    // The port closed right after the line went out: the simulator's thread
    // may still be reading it.
    EXPECT_TRUE(m_sim.waitForLines(1));
    EXPECT_EQ(received().size(), 1);
    // The run stopped after port 1's hang time, so the fan time is still marked.
    EXPECT_TRUE(m_tables.FanTimeChanged);
    EXPECT_EQ(messages(), (QStringList{InterruptQuestion, PleaseWait}));
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_port.isOpen());
    EXPECT_FALSE(m_tables.UpdateInterrupted); // Close has finished
    EXPECT_TRUE(button("Update")->isEnabled());
    // Closing stored the window width in the profile's Update section.
    EXPECT_FALSE(m_profile.read("zarn.ini", "Update", "Window Width").isEmpty());
}

TEST_F(UploadWire, DtmfModeUsesTheDtmfTransport)
{
    RecordingTransport& dtmf = m_dtmf;
    m_tables.ComPortValue = "0";
    m_tables.HangTimeChanged[1] = true;
    window();
    button("Update")->click();
    EXPECT_EQ(dtmf.lines(), QStringList{"1*1000"});
    EXPECT_FALSE(m_tables.HangTimeChanged[1]);
    EXPECT_EQ(dtmf.ends(), 1);

    // Nothing answers in DTMF mode: the bar's own percent is shown, and no reset goes out.
    QString percentAtTheEnd;
    m_dialogs.onMessage([&](const ScriptedDialogs::Shown& shown) {
        if (shown.text.startsWith("Complete Upload"))
            percentAtTheEnd = percentText();
    });
    m_dialogs.answer(Dialogs::Answer::Yes);
    window();
    button("Complete")->click();
    // No replies come back in DTMF mode, so the percent comes from the bar, and no reset is sent.
    EXPECT_EQ(percentAtTheEnd, "100% Complete");
    EXPECT_FALSE(dtmf.events().join(" ").contains("reset"));
    EXPECT_EQ(dtmf.ends(), 2);
    EXPECT_TRUE(m_sim.received().isEmpty());
}

TEST_F(UploadWire, APortThatWillNotOpenIsNamedAndNothingIsSent)
{
    m_tables.ComPortValue = "5"; // no device behind it
    m_tables.HangTimeChanged[1] = true;
    window();
    m_dialogs.clear(); // the loading's own port message
    button("Update")->click();
    // The port fails to open before any line, so the flag stays set, the simulator sees no open
    // and Update stays enabled.
    EXPECT_TRUE(m_tables.HangTimeChanged[1]);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              "Tarvex Programmer: COM5 does not exist on this machine. Choose another port and try again");
    EXPECT_EQ(m_sim.opensSeen(), 0);
    EXPECT_TRUE(button("Update")->isEnabled());
}
