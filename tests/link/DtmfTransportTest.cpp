/*
 * Tests a transport that plays commands as DTMF tones into captured sound, optionally keying a
 * transmitter through a port's DTR line. KeyedRig adds the transport to the keyed rig, which
 * counts time slept while the transmitter was unkeyed. The tests drive begin, send, lock, pause,
 * sendWithoutReply and end in order. They check the keys heard, the framing of each command, tone
 * timing, and that every way out unkeys the transmitter and closes the port.
 */
#include "DtmfRig.h"
#include "link/ChangesUpload.h"
#include "link/CommandCatalogue.h"
#include "link/DtmfTransport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct KeyedRig : KeyedDtmfRig {
    // The transport is built over the rig's own tables, sound, link and player, which exist before
    // this derived member is initialised.
    DtmfTransport transport{tables, sound, link, player};
};

} // namespace

TEST(DtmfTransport, ChangedHangTimeGoesOutFramedWhileKeyed)
{
    KeyedRig rig;
    rig.tables.KeyUpDelayValue = "250";
    rig.tables.HangTime[1] = "50";
    rig.tables.HangTimeChanged[1] = true;

    EXPECT_EQ(ChangesUpload(rig.tables, rig.transport, rig.dialogs).run(), UploadRunner::Result::Completed);
    // Three fields each end with the terminator D: the port's unlock code, the hang-time command
    // ending in the value 50, and the lock code.
    EXPECT_EQ(rig.heard(), "123D*100050D0D");
    EXPECT_FALSE(rig.tables.HangTimeChanged[1]);
    EXPECT_EQ(rig.dialogs.untitledTexts(), QStringList{"Update Complete"});
    // The keying port is the one named by DTMFComPortValue "3", not the serial ComPortValue.
    EXPECT_EQ(rig.port.portNumber(), 3);
    EXPECT_EQ(rig.unkeyedMs, 0);
    EXPECT_FALSE(rig.port.keyed());
    EXPECT_FALSE(rig.port.isOpen());
    // The radio's key-up delay, then the first key's gap.
    const QList<DtmfTone> tones = FindDtmfTones(rig.sound.wav());
    ASSERT_FALSE(tones.isEmpty());
    // The first tone starts after the 250 ms key-up delay plus the 40 ms gap before a key, so
    // about 290 ms.
    EXPECT_NEAR(tones[0].startMs, 250 + 40, 1);
}

TEST(DtmfTransport, EachFramingPlaysItsCodes)
{
    KeyedRig rig;
    rig.tables.Terminator = "#";
    rig.tables.HangTime[3] = "120";
    rig.tables.TxEnable[2] = "1";
    // The blanks around the prefix are not played: the bare command is heard as "*21041C#".
    rig.tables.CommandPrefix = " 1C ";
    CommandTransport& t = rig.transport;
    ASSERT_TRUE(t.begin());
    // Full framing plays unlock code, command and lock code. NoLock drops the lock, and Bare plays
    // the command alone.
    EXPECT_EQ(t.send(BuildCommand(CommandId::HangTime, rig.tables, 3), 3, Framing::Full), Outcome::Accepted);
    EXPECT_EQ(t.send(BuildCommand(CommandId::TxEnable, rig.tables, 2), 2, Framing::NoLock), Outcome::Accepted);
    EXPECT_EQ(t.send(BuildCommand(CommandId::CommandPrefix, rig.tables), 1, Framing::Bare), Outcome::Accepted);
    EXPECT_EQ(t.lock(), Outcome::Accepted);
    t.pause(500);
    EXPECT_TRUE(t.sendWithoutReply(LockChangeCommand("12")));
    EXPECT_TRUE(t.end());

    // The per-port unlock codes differ, so each frame's port can be read off what was heard: "789"
    // opens the port-3 frame and "456" the port-2 one.
    const QString beforePause = "789#*1000120#0#" "456#2111#" "*21041C#" "0#";
    EXPECT_EQ(rig.heard(), beforePause + "*901012#");
    const QList<DtmfTone> tones = FindDtmfTones(rig.sound.wav());
    // The lock change after the pause adds the eight keys of "*901012#".
    ASSERT_EQ(tones.size(), beforePause.size() + 8);
    const DtmfTone& last = tones[beforePause.size() - 1];
    // The silence between the last key before the pause and the next one is the 500 ms pause plus
    // the 40 ms key gap.
    EXPECT_NEAR(tones[beforePause.size()].startMs - (last.startMs + last.lengthMs), 500 + 40, 1);
    EXPECT_EQ(rig.unkeyedMs, 0);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_TRUE(rig.dialogs.shown().empty());
}

// Nothing is played when the transmitter cannot be keyed or there is no
// sound; the transmitter is not left keyed either way.
TEST(DtmfTransport, AFailedBeginSendsNothing)
{
    struct Case {
        const char* openFailure;
        const char* soundFailure;
        const char* reason;
    };
    // One case fails opening the keying port and one fails the sound output; each begin reason
    // must start with the given text.
    for (const Case c : {Case{"Device or resource busy", "", "COM3 is in use"},
                         Case{"", "No audio output device", "No audio output device"}}) {
        SCOPED_TRACE(c.reason);
        KeyedRig rig;
        rig.port.setOpenFailure(c.openFailure);
        rig.sound.failWith(c.soundFailure);
        const Status begun = rig.transport.begin();
        ASSERT_FALSE(begun);
        EXPECT_TRUE(begun.reason().startsWith(c.reason)) << begun.reason().toStdString();
        // Once begin has failed, send and lock report Interrupted instead of playing anything.
        EXPECT_EQ(rig.transport.send(BuildCommand(CommandId::HangTime, rig.tables, 1), 1, Framing::Full),
                  Outcome::Interrupted);
        EXPECT_EQ(rig.transport.lock(), Outcome::Interrupted);
        EXPECT_TRUE(rig.transport.end()) << "the failure was the begin's, given there";
        // No sound image was rendered at all, not merely a silent one.
        EXPECT_TRUE(rig.sound.images().isEmpty());
        EXPECT_FALSE(rig.port.keyed());
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_FALSE(rig.sound.inRun());
    }
}

TEST(DtmfTransport, WithoutAKeyingPortTheTonesPlayUnkeyed)
{
    DtmfRig rig;
    DtmfTransport transport(rig.tables, rig.sound, rig.link, rig.player);
    ASSERT_TRUE(transport.begin());
    EXPECT_EQ(transport.lock(), Outcome::Accepted);
    EXPECT_TRUE(transport.end());
    // Without a keying port the lock still plays, heard as lock code and terminator, and the port
    // is never touched.
    EXPECT_EQ(rig.heard(), "0D");
    EXPECT_TRUE(rig.port.log().isEmpty());
}

TEST(DtmfTransport, EveryWayOutReleasesTheTransmitter)
{
    {
        SCOPED_TRACE("an exception");
        KeyedRig rig;
        try {
            DtmfTransport transport(rig.tables, rig.sound, rig.link, rig.player);
            ASSERT_TRUE(transport.begin());
            ASSERT_TRUE(rig.port.keyed());
            // The transport is destroyed while the exception unwinds, so the checks after the
            // catch show its destructor alone unkeys and closes.
            throw std::runtime_error("lost");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(rig.port.keyed());
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_FALSE(rig.sound.inRun());
    }
    {
        SCOPED_TRACE("the keying port vanished");
        KeyedRig rig;
        ASSERT_TRUE(rig.transport.begin());
        // The keying port disappears mid-run; the tones still play and end still succeeds while
        // releasing what is left.
        rig.port.vanish();
        EXPECT_EQ(rig.transport.send(BuildCommand(CommandId::FanTime, rig.tables), 1, Framing::Full),
                  Outcome::Accepted);
        EXPECT_TRUE(rig.transport.end());
        EXPECT_FALSE(rig.port.keyed());
        EXPECT_FALSE(rig.port.isOpen());
    }
    {
        SCOPED_TRACE("an interrupt between commands");
        KeyedRig rig;
        rig.tables.HangTime[1] = "50";
        rig.tables.HangTimeChanged[1] = true;
        rig.tables.FanTime = "30";
        rig.tables.FanTimeChanged = true;
        // Any sleep after some sound was rendered sets the interrupt flag, so the pause after the
        // hang-time frame stops the run before the fan time is sent.
        rig.clock.onSleep([&](int) { rig.tables.UpdateInterrupted = !rig.sound.images().isEmpty(); });
        EXPECT_EQ(ChangesUpload(rig.tables, rig.transport, rig.dialogs).run(), UploadRunner::Result::Stopped);
        EXPECT_EQ(rig.heard(), "123D*100050D0D");
        // The unsent fan time keeps its changed flag for a later upload.
        EXPECT_TRUE(rig.tables.FanTimeChanged);
        EXPECT_FALSE(rig.port.keyed());
        EXPECT_FALSE(rig.port.isOpen());
    }
}
