/*
 * Fixture for UpdateWindow tests over WireFixture's serial port, which the controller simulator
 * answers. SetUp prepares the tables and sends DTMF-mode output to a recording transport. window()
 * builds one window and shows it again before each run, because a finished run hides it. The
 * helpers find widgets by object name and read back what the simulator received and what the
 * dialogs showed. The constants below are those dialog texts, title first.
 */
#pragma once

#include "LinkMessages.h"
#include "RecordingTransport.h"
#include "StoreFixture.h"
#include "TestCodes.h"
#include "WireFixture.h"
#include "link/UpdateWindow.h"
#include "store/SettingsTables.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

// The upload window over the real serial port to the controller simulator.
class UploadWire : public WireFixture {
protected:
    void SetUp() override
    {
        WireFixture::SetUp();
        UseTestCodes(m_tables);
        m_tables.CurrentLock = "9";
        // DTMF-mode runs write into m_dtmf, and the DTMF test reads its lines and ends back from
        // there.
        m_controller.standIn(m_dtmf);
    }

    UpdateWindow& window()
    {
        // The window is built once per test, so a later window() call reuses it and the same
        // tables.
        if (!m_window)
            m_window = std::make_unique<UpdateWindow>(m_context, m_controller);
        m_window->show();
        return *m_window;
    }
    QPushButton* button(const char* name) { return m_window->findChild<QPushButton*>(name); }
    QString percentText() { return m_window->findChild<QLabel*>("PercentProgress")->text(); }

    // The lines the controller got, without their CRs; every one ended in CR.
    QStringList received()
    {
        QStringList out;
        for (const auto& line : m_sim.lines())
            out << QString::fromLatin1(line.text);
        // Checks that the simulator parsed exactly as many lines as CRs arrived, so no line is
        // missing its CR.
        EXPECT_EQ(m_sim.received().count('\r'), out.size());
        return out;
    }
    QStringList messages() const { return m_dialogs.messageTexts(); }

    RecordingTransport m_dtmf{true};
    std::unique_ptr<UpdateWindow> m_window;
};

// The upload window's messages, each with its title.
inline const QString Done = "Tarvex Programmer: Update Complete";
// A changes-only run that finds no flag set shows this instead of Done alone. Its last sentence
// names the complete-upload button by its shown text.
inline const QString NothingChanged = Done + "\nNothing was sent to the Tarvex: no setting has changed since the file "
                                             "was opened or last sent.\n\"Send Complete Config\" sends the whole "
                                             "configuration.";
inline const QString InterruptQuestion = "Interrupt Update: Are you sure you want to interrupt the update?";
inline const QString PleaseWait = "Wait: Please wait while I finish the current operation";
inline const QString CompleteQuestion = "Send Complete Configuration: Are you sure you want to update your complete "
                                        "configuration? It could take some time";
inline const QString CompleteDone = "Tarvex Programmer: Complete Upload Is Complete. The Tarvex will now reset.";
