#pragma once

#include "link/ChangesUpload.h"
#include "link/CompleteUpload.h"
#include "store/Setting.h"

#include <algorithm>
#include <vector>

// Each setting the two uploads send of `tables`, once, by its first element
// they send. A set point's week goes out only while it is monthly.
inline std::vector<SettingElement> SettingsTheUploadsSend(const SettingsTables& tables)
{
    std::vector<SettingElement> sent;
    for (const auto& steps : {ChangesUpload::steps(), CompleteUpload::steps()})
        for (const UploadStep& step : steps)
            for (const SettingElement& e : step.build ? step.build(tables).from : std::vector<SettingElement>{})
                if (std::ranges::none_of(sent, [&](const SettingElement& s) { return s.setting == e.setting; }))
                    sent.push_back(e);
    return sent;
}
