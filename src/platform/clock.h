#pragma once
#include <QDateTime>
#include <optional>

// The program's one source of "now". The system clock by default; tests pin
// it to a moment and move it by hand, so time-dependent rules can be checked
// without waiting.
class Clock
{
public:
    Clock() = default;
    virtual ~Clock() = default;

    QDateTime nowUtc() const;
    // The same moment as milliseconds since 1970-01-01T00:00Z: read once a
    // spot, and without a QDateTime to build and take apart again.
    qint64 nowUtcMSecs() const;
    // Local time as the system (or the pinned zone offset) has it.
    QDateTime nowLocal() const;
    // Seconds to add to UTC to get local time (east positive).
    int utcOffsetSeconds() const;

    // Test controls.
    void pin(const QDateTime &utc, int utcOffsetSeconds = 0);
    void advance(qint64 milliseconds);
    void release();
    bool pinned() const { return pinnedUtc_.has_value(); }

private:
    std::optional<QDateTime> pinnedUtc_;
    int pinnedOffset_ = 0;
};
