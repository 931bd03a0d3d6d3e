// A whole UTC day of spots into the daily log, on the day's simulated clock:
//
//   bench_daylog [--rate SPOTS_PER_SECOND] [--hours H]
//
// Spot n arrives at second n / rate of the day and carries that minute as
// its time; every one is new. Each hour a node's history listing repeats the
// 30 spots of a minute an hour back (the log must know them, long after
// their keys left memory) and a late spot of that minute comes new.
//
// Reported: the spots offered, the records in the file at the end (every
// new spot once), the keys in memory at the end, CPU seconds, and the growth
// of peak resident memory over the run (the repeat-check keys must stay
// bounded however long the day).
#include "program/core.h"
#include "spots/currentspot.h"
#include "spots/spotlog.h"
#include "processfigures.h"
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Spot n of the day at its minute: a call of its own.
void fill(CurrentSpot &spot, long n, int minute)
{
    char call[16];
    char *p = call + sizeof call - 1;
    *p = 0;
    long k = n;
    do {
        *--p = char('A' + k % 26);
        k /= 26;
    } while (k > 0);
    *--p = char('0' + n % 10);
    *--p = 'K';
    spot.DxCall = QString::fromLatin1(p);
    spot.SpotFreq = 1800.0 + double(n % 50000) * 0.5;
    char time[8];
    std::snprintf(time, sizeof time, "%02d%02d", minute / 60, minute % 60);
    spot.SpotTimeText = QString::fromLatin1(time);
}

} // namespace

int main(int argc, char **argv)
{
    long rate = 200;
    int hours = 24;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rate") && i + 1 < argc)
            rate = std::max(1L, std::atol(argv[++i]));
        else if (!std::strcmp(argv[i], "--hours") && i + 1 < argc)
            hours = std::clamp(std::atoi(argv[++i]), 1, 24);
        else {
            std::fprintf(stderr, "usage: %s [--rate SPOTS_PER_SECOND] [--hours H]\n", argv[0]);
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QDate day(2026, 1, 5);
    long offered = 0, repeats = 0;
    double cpu = 0;
    long startKiB = 0, peakKiB = 0;
    std::size_t keysAtEnd = 0;
    {
        SpotLog log(folder.path());
        CurrentSpot spot;
        spot.Spotter = QStringLiteral("DL1ABC");
        spot.SpotComment = QStringLiteral("CQ");
        // The file is open and the first record written before the peak is
        // taken: what grows after is the day's.
        fill(spot, 0, 0);
        log.Append(spot, day);
        ++offered;
        ProcessFigures::restartPeak();
        startKiB = ProcessFigures::statusKiB("VmRSS:");
        const double cpu0 = ProcessFigures::cpuSeconds();
        const long perMinute = rate * 60;
        for (int minute = 0; minute < hours * 60; ++minute) {
            for (long i = minute == 0 ? 1 : 0; i < perMinute; ++i) {
                fill(spot, minute * perMinute + i, minute);
                if (!log.Append(spot, day)) {
                    std::fprintf(stderr, "append failed\n");
                    return 1;
                }
                ++offered;
            }
            if (minute >= 60 && minute % 60 == 0) {
                const int back = minute - 60;
                for (long i = 0; i < 30; ++i) {
                    fill(spot, back * perMinute + i, back);
                    log.Append(spot, day);
                    ++repeats;
                }
                fill(spot, 100000000L + minute, back); // late, new
                log.Append(spot, day);
                ++offered;
            }
            // The event loop's pass: the records go to disk.
            QCoreApplication::processEvents();
        }
        log.flush();
        cpu = ProcessFigures::cpuSeconds() - cpu0;
        peakKiB = ProcessFigures::statusKiB("VmHWM:");
        keysAtEnd = log.dayKeysInMemory();
    }
    QFile f(SpotLog::logFilePath(folder.path(), day));
    long records = 0;
    qint64 bytes = 0;
    if (f.open(QIODevice::ReadOnly)) {
        char buf[1 << 16];
        qint64 got;
        while ((got = f.read(buf, sizeof buf)) > 0) {
            bytes += got;
            for (qint64 i = 0; i < got; ++i)
                records += buf[i] == '\n';
        }
    }
    std::printf("day log: %d h at %ld spots/s\n", hours, rate);
    std::printf("  new spots        %ld (and %ld repeats of an hour back)\n", offered, repeats);
    std::printf("  records in file  %ld (%.0f MiB, %.1f bytes logged per spot)\n", records,
                double(bytes) / 1048576.0, double(bytes) / double(offered));
    std::printf("  keys in memory   %zu at the end\n", keysAtEnd);
    std::printf("  cpu              %.2f s (%.2f us per spot)\n", cpu, cpu * 1e6 / double(offered));
    std::printf("  peak rss growth  %.1f MiB\n", double(peakKiB - startKiB) / 1024.0);
    return records == offered ? 0 : 1;
}
