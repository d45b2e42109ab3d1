#pragma once

#include "link/SendCheck.h"
#include "link/UploadStep.h"

#include <QString>
#include <functional>
#include <vector>

class Dialogs;
struct SettingsTables;

struct UploadProgress {
    int value = 0;
    int maximum = 0;
    QString text; // "N% Complete"
};

// Walks the steps of one upload over a transport: the flags, the stops, the
// end message. The caller holds the controller link for the run.
class UploadRunner {
public:
    enum class Result { Completed, Stopped, NotStarted };
    struct Plan {
        std::vector<UploadStep> steps;
        bool sendAll = false; // false: only the steps with a flag set
        int progressMaximum = 0;
        QString endText;
        bool endTextOnlyWhenAllAnswered = false;
        // Why no step had anything to send, said under the end text.
        QString nothingDueText;
        // Sent without a reply wait after the end message (serial mode).
        std::function<ControllerCommand(const SettingsTables&)> finalCommand;
        // Asked once the values were found sendable, before the port opens
        // or the transmitter is keyed; false: nothing is sent. Unset: no question.
        std::function<bool()> confirm;
        // Names the settings whose values the controller cannot take; may be unset.
        SettingNames names;
    };

    UploadRunner(SettingsTables& tables, CommandTransport& transport, Dialogs& dialogs);

    void onProgress(std::function<void(const UploadProgress&)> listener) { m_onProgress = std::move(listener); }
    // NotStarted, nothing sent and no flag touched, when anything the run
    // would send is refused by the check (RunRefusals; the user is told
    // which), when the confirmation is not given, or when the transport cannot
    // begin. A run with nothing to send opens no port and keys nothing.
    Result run(const Plan& plan);

private:
    // What the run does with one step, decided once for the check and the run.
    struct Planned {
        enum class Fate { Send, SerialOnly, ClearOnly, WaitsForSerial };
        const UploadStep* step;
        Fate fate;
        ControllerCommand command; // built before the run, sent as checked (or refused)
    };
    std::vector<Planned> walk(const Plan& plan);
    enum class Next { Go, Stop };
    Next runStep(const Planned& planned);
    void finishFlags(const UploadStep& step, Outcome outcome);
    void advance(int by);
    void tell(const QString& text);

    SettingsTables& m_tables;
    CommandTransport& m_transport;
    Dialogs& m_dialogs;
    std::function<void(const UploadProgress&)> m_onProgress;
    UploadProgress m_progress;
    QStringList m_unanswered; // flag keys whose command got no answer this run
    int m_unansweredCommands = 0;
    bool m_serialOnlySkipped = false;
    bool m_frameOpen = false;
};
