#pragma once
#include "platform/soundout.h"
#include <QStringList>

// A sound device for tests: records every file it is asked to play and how.
// A started clip keeps the device busy for the next busyPolls idle checks
// (0: it ends at once), so tests can show what waits for a free device.
class RecordingSoundOut : public SoundOut
{
public:
    int devices = 1;
    int busyPolls = 0;
    // Every clip started asynchronously ("start:" path), played to its end
    // ("end:" path), refused ("refused:" path) and every stop ("stop").
    QStringList calls;
    // The files that were started or played to their end, in order.
    QStringList played;

    int deviceCount() override { return devices; }
    bool startIfIdle(const QString &path) override;
    void playToEnd(const QString &path) override;
    void stopAll() override;
    bool playing() const override { return remaining_ > 0; }
    // Ends the clip that plays now.
    void finish() { remaining_ = 0; }

private:
    int remaining_ = 0;
};
