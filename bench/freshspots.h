#pragma once
// Classic spot lines none of which the program has seen: spot n has a call
// of its own, a frequency over the HF bands and a time in the hour before
// 12:00 (the benches pin the clock at 12:00 or a little after), so that
// every one is parsed, accepted, logged and shown, and none is a repeat of
// another, however many a bench takes.
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace FreshSpots {

// Spot n with its line end, at out (128 bytes of room); returns its length.
inline int line(long n, char *out)
{
    static const double bands[] = {1820.0, 3510.0, 7010.0, 10110.0, 14010.0,
                                   18070.0, 21010.0, 24891.0, 28010.0};
    static const char *comments[] = {"CQ up 2", "599 tnx QSO", "CW 22 dB 25 WPM CQ", "loud in EU", ""};
    char suffix[8];
    int k = 0;
    long rest = n;
    do {
        suffix[k++] = char('A' + rest % 26);
        rest /= 26;
    } while (rest > 0 && k < 7);
    suffix[k] = 0;
    char call[16];
    std::snprintf(call, sizeof call, "VK%ld%s", n % 10, suffix);
    const double freq = bands[n % 9] + double((n / 9) % 40) * 0.5;
    char spotter[16];
    std::snprintf(spotter, sizeof spotter, "DL%ldABC:", (n / 7) % 10);
    const int minute = int((n / 1000) % 60);
    return std::snprintf(out, 128, "DX de %-9s%9.1f  %-12s %-30s 11%02dZ JN58\r\n", spotter, freq, call,
                         comments[n % 5], minute);
}

// Spots first..first+count-1 as the node sends them.
inline QByteArray bytes(long first, long count)
{
    QByteArray out;
    out.reserve(count * 90);
    char buf[128];
    for (long n = first; n < first + count; ++n)
        out.append(buf, line(n, buf));
    return out;
}

// Spot lines one at a time, without line end, as the line chain takes them;
// made a batch at a time with the bench's clock stopped.
class Stream
{
public:
    explicit Stream(long first = 0, int batch = 1000) : next_(first), batch_(batch) {}
    const QString &next(benchmark::State &state)
    {
        if (at_ == lines_.size()) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        return lines_[at_++];
    }
    // The same without a bench's clock (a warm-up before it).
    const QString &next()
    {
        if (at_ == lines_.size())
            refill();
        return lines_[at_++];
    }

private:
    void refill()
    {
        lines_.resize(size_t(batch_));
        char buf[128];
        for (QString &l : lines_) {
            const int n = line(next_++, buf);
            l = QString::fromLatin1(buf, n - 2);
        }
        at_ = 0;
    }
    long next_;
    int batch_;
    std::vector<QString> lines_;
    size_t at_ = 0;
};

} // namespace FreshSpots
