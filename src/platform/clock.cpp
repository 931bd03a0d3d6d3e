/*
 * Answers the time questions from pinnedUtc_ when it is set and from the system clock otherwise.
 */
#include "platform/clock.h"

QDateTime Clock::nowUtc() const
{
    if (pinnedUtc_)
        return *pinnedUtc_;
    return QDateTime::currentDateTimeUtc();
}

qint64 Clock::nowUtcMSecs() const
{
    if (pinnedUtc_)
        return pinnedUtc_->toMSecsSinceEpoch();
    return QDateTime::currentMSecsSinceEpoch();
}

int Clock::utcOffsetSeconds() const
{
    if (pinnedUtc_)
        return pinnedOffset_;
    return QDateTime::currentDateTime().offsetFromUtc();
}

QDateTime Clock::nowLocal() const
{
    // A plain (zone-less) local date and time, as the rules compute with.
    const QDateTime shifted = nowUtc().addSecs(utcOffsetSeconds());
    // With an offset of 7200, 23:30 UTC becomes 01:30 of the next day.
    return QDateTime(shifted.date(), shifted.time());
}

void Clock::pin(const QDateTime &utc, int offset)
{
    pinnedUtc_ = utc.toUTC();
    pinnedOffset_ = offset;
}

void Clock::advance(qint64 ms)
{
    // An unpinned clock is first pinned at the system time, so it stands still between advances
    // until release().
    if (!pinnedUtc_)
        pinnedUtc_ = QDateTime::currentDateTimeUtc();
    pinnedUtc_ = pinnedUtc_->addMSecs(ms);
}

void Clock::release()
{
    pinnedUtc_.reset();
}
