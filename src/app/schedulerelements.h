#pragma once
#include "core/scheduler.h"
#include <QString>

class Program;

// What each of the scheduler's elements does at its tick: the program's
// periodic and delayed work, each a direct call to the module that owns it.
// The timer mechanism (core/scheduler) knows none of the modules; the
// program object hands it this table when it creates the run's state.
class SchedulerElementTable : public SchedulerElements
{
public:
    explicit SchedulerElementTable(Program &program) : program_(program) {}

    void tick(int Index) override;

private:
    void clockTick();
    void minuteTick();
    void noticeTimeOut();
    void autoConnectStep();
    void listingRequest();
    void versionCheck();
    bool pauseBoxVisible() const;
    Scheduler &scheduler() const;

    Program &program_;
    QString lastDateText_;
};
