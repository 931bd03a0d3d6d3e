/*
 * Drives a QTimer from an interval and an enabled flag: each setter ignores an unchanged value,
 * and otherwise apply() restarts or stops the countdown.
 */
#include "platform/vbtimer.h"
#include <cmath>

namespace {
double gScale = 1.0;
}

VbTimer::VbTimer(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &VbTimer::Timer);
}

void VbTimer::setTimeScale(double scale)
{
    gScale = scale > 0 ? scale : 1.0;
}

double VbTimer::timeScale()
{
    return gScale;
}

void VbTimer::apply()
{
    if (enabled_ && interval_ > 0) {
        // The minimum of 1 keeps a scaled-down interval from becoming 0, which would fire on every
        // event loop pass.
        timer_.start(std::max(1, int(std::lround(interval_ * gScale))));
    } else {
        timer_.stop();
    }
}

void VbTimer::setInterval(int ms)
{
    if (ms < 0)
        ms = 0;
    if (ms == interval_)
        return;
    interval_ = ms;
    apply();
}

void VbTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    apply();
}

void VbTimer::restart()
{
    enabled_ = true;
    apply();
}
