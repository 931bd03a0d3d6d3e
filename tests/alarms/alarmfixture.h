/*
 * Builds a whole program on a temporary folder for each test and gives the tests short accessors
 * into it. SetUp creates the program, then applies settings, sound timings and node slots. Helpers
 * such as switches and wav prepare a case, and played reads back what the recording device was
 * given. The accessors go through tp, so they work only between SetUp and TearDown.
 */
#pragma once
#include "alarms/alarmmail.h"
#include "alarms/alarms.h"
#include "alarms/frmsoundoptions.h"
#include "alarms/soundqueue.h"
#include "alarms/waveplayer.h"
#include "program/core.h"
#include "display/display.h"
#include "messages/nodemessages.h"
#include "messages/talk.h"
#include "messages/wwvbulletins.h"
#include "nodelink/nodelink.h"
#include "platform/recordingsoundout.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include "support/waituntil.h"
#include "ui/form1.h"
#include "users/nodeusers.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>
#include <initializer_list>

// GoogleTest finds these overloads by argument type, so a failed comparison prints readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}

// A program on a temp folder with a recording sound device, short clip
// pauses and a connected-looking slot 1.
class AlarmFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tp = std::make_unique<TestProgram>();
        Program &p = **tp;
        p.core().settings.applyDefaults(9000);
        out = tp->sound;
        out->devices = 1;
        a().SoundDevicePresent = true;
        // Pauses this short keep a test that plays several clips from waiting on real playback
        // times.
        WavePlayer::Timing &t = a().player().timing;
        t.afterStart = 1;
        t.retry = 1;
        t.missing = 1;
        t.giveUp = 300;
        // Slots 0 and 1 must exist before the lines below write to them.
        p.nodeLink().SizeNodeSlots(2);
        p.nodeLink().CurrentSlot = 1;
        p.nodeLink().slot(0).LoginCall = QStringLiteral("K1ABC");
        p.nodeLink().slot(1).LoginCall = QStringLiteral("K1ABC-2");
        p.nodeLink().slot(1).SlotNodeCall = QStringLiteral("GB7XX");
    }
    void TearDown() override { tp.reset(); }

    Alarms &a() { return (*tp)->alarms(); }
    SoundQueue &q() { return a().soundQueue(); }
    WavePlayer &player() { return a().player(); }
    Settings &s() { return (*tp)->core().settings; }
    CurrentSpot &spot() { return (*tp)->spots().current; }
    NodeSlot &slot1() { return (*tp)->nodeLink().slot(1); }

    // Replaces the whole selection in both forms the settings keep, the array and the bit mask,
    // which must agree. For example, {0, 3} sets elements 0 and 3 and makes SoundOnCount 1 + 8 =
    // 9.
    void switches(std::initializer_list<int> on)
    {
        s().SoundOptions = {};
        s().SoundOnCount = 0;
        for (int i : on) {
            s().SoundOptions[size_t(i)] = true;
            s().SoundOnCount |= 1 << i;
        }
    }
    // Empty wave files below the program folder ("wavfiles/20.wav").
    void wav(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            tp->temp.put(QStringLiteral("wavfiles/") + QLatin1String(n), "RIFF");
    }
    // What was played, relative to the "wavfiles" folder.
    QStringList played() const
    {
        const QString root = tp->temp.path(QStringLiteral("wavfiles")) + QLatin1Char('/');
        QStringList outList;
        // Taken by value, because remove() edits the string in place and the recording must stay
        // as it was.
        for (QString p : out->played)
            outList << p.remove(root);
        return outList;
    }
    QString lblTech(int i) { return (*tp)->form1().lblTech[i]->text(); }

    std::unique_ptr<TestProgram> tp;
    // Borrowed from tp->sound in SetUp and not deleted here; it is of no use once TearDown has
    // reset tp.
    RecordingSoundOut *out = nullptr;
};
