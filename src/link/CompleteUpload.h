#pragma once

#include "link/UploadRunner.h"

// "&Send Complete Config": the whole configuration, once every value is one
// the controller can take and the user confirms, then the controller's reset.
class CompleteUpload {
public:
    static constexpr int ProgressMaximum = 724;
    // Its button's caption.
    static constexpr QLatin1String Caption{"&Send Complete Config"};

    // `names` names the settings of values the controller cannot take.
    CompleteUpload(SettingsTables& tables, CommandTransport& transport, Dialogs& dialogs, SettingNames names = {});
    void onProgress(std::function<void(const UploadProgress&)> listener) { m_runner.onProgress(std::move(listener)); }
    // NotStarted when a value is one the controller cannot take, or the user
    // answers anything but Yes.
    UploadRunner::Result run();

    static std::vector<UploadStep> steps();

private:
    Dialogs& m_dialogs;
    SettingNames m_names;
    UploadRunner m_runner;
};
