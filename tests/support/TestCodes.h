#pragma once

#include "store/SettingsTables.h"

// The codes in use by which the DTMF tests tell a frame's parts apart: each
// port's own unlock code, the lock code "0", the terminator "D".
inline void UseTestCodes(SettingsTables& t)
{
    t.CurrentPortUnlock[1] = "123";
    t.CurrentPortUnlock[2] = "456";
    t.CurrentPortUnlock[3] = "789";
    t.CurrentLock = "0";
    t.Terminator = t.CurrentTerminator = "D";
}
