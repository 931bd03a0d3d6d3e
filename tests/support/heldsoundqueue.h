#pragma once
#include "alarms/alarms.h"
#include "alarms/soundqueue.h"
#include "program/core.h"
#include "program/program.h"
#include "core/scheduler.h"
#include <QStringList>

// The program's own sound queue, held: every kind of request let through and
// the scheduler's player element stopped, so what the program asked to hear
// stays in the queue, in order, for a test to read.
class HeldSoundQueue
{
public:
    explicit HeldSoundQueue(Program &program) : program_(program) {}

    // Call after the settings are in place (their defaults switch sounds
    // off). The boxes that change what is queued (the alarm's once in six
    // minutes, its hush after a listing) stay as they are.
    void hold()
    {
        for (int gate : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 15})
            program_.core().settings.SoundOptions[size_t(gate)] = true;
        program_.core().scheduler().TimeCounter(kPlayerElement).setEnabled(false);
        queue().WaveQueue.clear();
    }
    // The queued records ("TalkAlert^K1ABC", "Gmf" ...).
    QStringList records() const { return queue().WaveQueue; }
    // Their kinds: each record up to its first "^".
    QStringList kinds() const
    {
        QStringList out;
        for (const QString &r : queue().WaveQueue)
            out << r.section(QLatin1Char('^'), 0, 0);
        return out;
    }
    qsizetype size() const { return queue().WaveQueue.size(); }
    bool isEmpty() const { return queue().WaveQueue.isEmpty(); }
    void clear() { queue().WaveQueue.clear(); }

private:
    static constexpr int kPlayerElement = 24;
    SoundQueue &queue() const { return program_.alarms().soundQueue(); }
    Program &program_;
};
