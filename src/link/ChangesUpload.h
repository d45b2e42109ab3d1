#pragma once

#include "link/UploadRunner.h"

// "&Update Changes Only": every setting whose changed flag is set, in the
// controller's fixed order, once every value is one the controller can take.
class ChangesUpload {
public:
    // `names` names the settings of values the controller cannot take.
    ChangesUpload(SettingsTables& tables, CommandTransport& transport, Dialogs& dialogs, SettingNames names = {});
    UploadRunner::Result run();

    // The steps, in order; exposed so the order can be checked.
    static std::vector<UploadStep> steps();

private:
    SettingNames m_names;
    UploadRunner m_runner;
};
