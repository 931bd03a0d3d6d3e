#pragma once
#include "platform/vbtimer.h"

// Runs the program's timers faster for the life of the object (0.02: the
// 5-s settings-file quiet period passes in 100 ms).
struct TimeScale
{
    explicit TimeScale(double scale) { VbTimer::setTimeScale(scale); }
    ~TimeScale() { VbTimer::setTimeScale(1.0); }
    TimeScale(const TimeScale &) = delete;
    TimeScale &operator=(const TimeScale &) = delete;
};
