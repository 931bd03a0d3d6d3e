#pragma once
// What the spot road did while a bench ran, read where a user sees it: the
// bytes the daily log grew by, the spots the DX tab counts as shown (its
// "All" count) and those the "Dx Spots Rejected" count took. Printed per
// spot beside the rate, so a reader sees the work was done.
#include "program/program.h"
#include "display/display.h"
#include "spots/spots.h"
#include "support/testprogram.h"
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <benchmark/benchmark.h>

class RoadWork
{
public:
    RoadWork(TestProgram &tp, const QDate &day)
        : tp_(tp), log_(SpotLog::logFilePath(tp.temp.path(QString()), day))
    {
        start();
    }
    // The figures count from here.
    void start()
    {
        settle();
        logBytes_ = QFileInfo(log_).size();
        shown_ = tp_->display().BandSpotTotal[0];
        rejected_ = tp_->spots().RejectedCount;
    }
    void report(benchmark::State &state, double spots)
    {
        settle();
        const double n = spots > 0 ? spots : 1;
        state.counters["logBytes/spot"] = double(QFileInfo(log_).size() - logBytes_) / n;
        state.counters["shown/spot"] = double(tp_->display().BandSpotTotal[0] - shown_) / n;
        state.counters["rejected/spot"] = double(tp_->spots().RejectedCount - rejected_) / n;
    }

private:
    void settle()
    {
        QCoreApplication::processEvents();
        tp_->spots().log().flush();
    }
    TestProgram &tp_;
    QString log_;
    qint64 logBytes_ = 0;
    long shown_ = 0;
    long rejected_ = 0;
};
