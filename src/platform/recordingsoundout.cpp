/*
 * Logs each sound request instead of playing it and imitates a busy device with a countdown.
 */
#include "platform/recordingsoundout.h"

bool RecordingSoundOut::startIfIdle(const QString &path)
{
    // With busyPolls at 2, two calls after a start are refused and the third starts.
    if (remaining_ > 0) {
        --remaining_;
        calls << QStringLiteral("refused:") + path;
        return false;
    }
    calls << QStringLiteral("start:") + path;
    played << path;
    remaining_ = busyPolls;
    return true;
}

void RecordingSoundOut::playToEnd(const QString &path)
{
    remaining_ = 0;
    calls << QStringLiteral("end:") + path;
    played << path;
}

void RecordingSoundOut::stopAll()
{
    remaining_ = 0;
    calls << QStringLiteral("stop");
}
