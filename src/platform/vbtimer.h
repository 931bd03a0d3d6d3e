#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

// A timer with the classic control's rules: an interval in milliseconds, an
// Enabled switch and a tick. Enabling a timer that already runs keeps its
// countdown; an interval of 0 never ticks; changing the interval of a running
// timer starts a new countdown. One-shot use is "disable yourself in the tick".
class VbTimer : public QObject
{
    Q_OBJECT
public:
    explicit VbTimer(QObject *parent = nullptr);

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Disable and enable again: a fresh countdown.
    void restart();

    // Tests shorten every timer by this factor (1 = real time).
    static void setTimeScale(double scale);
    static double timeScale();

Q_SIGNALS:
    void Timer();

private:
    void apply();
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};
