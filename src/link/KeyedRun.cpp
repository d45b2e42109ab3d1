#include "link/KeyedRun.h"

#include "link/SerialLink.h"
#include "platform/SoundOutput.h"
#include "store/SettingsTables.h"
#include "store/TextHelpers.h"

#include <utility>

KeyedRun::KeyedRun(SettingsTables& tables, SoundOutput& sound, SerialLink& link)
    : m_tables(tables), m_sound(sound), m_link(link)
{
}

// Reached with the run still open only on an early way out: silence at once,
// no trailing silence to wait for.
KeyedRun::~KeyedRun()
{
    const bool active = std::exchange(m_active, false);
    if (active)
        m_sound.stop();
    release();
    if (active)
        m_link.keying().end();
}

Status KeyedRun::begin()
{
    if (m_active)
        return Status::success();
    // An open serial port keys with its own lines, as the link does.
    if (LeadingNumber(m_tables.DTMFComPortValue) >= 1 || m_link.isPortOpen()) {
        if (const Status keyed = m_link.DoComPort(true); !keyed)
            return keyed; // the link left the port closed
        m_keyed = true;
    }
    if (const Status begun = m_sound.beginRun(); !begun) {
        (void)m_sound.endRun(); // a failed run still counts until it is ended
        release();
        return begun;
    }
    m_active = true;
    m_link.keying().begin();
    return Status::success();
}

// The release comes after the last tone has played; only then may a box show.
Status KeyedRun::end()
{
    const bool active = std::exchange(m_active, false);
    const Status ended = active ? m_sound.endRun() : Status::success();
    release();
    if (active)
        m_link.keying().end();
    return ended;
}

void KeyedRun::release()
{
    if (!m_keyed)
        return;
    m_keyed = false;
    (void)m_link.DoComPort(false);
}
