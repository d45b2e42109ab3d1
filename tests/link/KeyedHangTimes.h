#pragma once

#include "StoreFixture.h"
#include "TestCodes.h"
#include "store/SettingsTables.h"

// The defaults with the three ports' hang times to send in DTMF mode, the
// transmitter keyed by COM3's DTR line, and the codes that tell a frame's
// parts apart.
inline void KeyedHangTimes(SettingsTables& t)
{
    StoreFixture().readDefaults(t);
    t.ComPortValue = "0";
    t.DTMFComPortValue = "3";
    t.PTTLine = "1";
    UseTestCodes(t);
    t.CommandPrefixChanged = false; // set by the defaults
    for (int p = 1; p <= 3; ++p)
        t.HangTimeChanged[p] = true;
}
