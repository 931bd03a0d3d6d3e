#pragma once

// Holds a busy flag set for the rest of a scope, so a timer tick or an event
// that runs while the work lets events pass does not start it again.
class BusyFlag
{
public:
    explicit BusyFlag(bool &flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;

private:
    bool &flag_;
};
