#include "spots/daykeys.h"
#include "platform/blocklines.h"
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>

DayKeys::DayKeys(std::size_t maxKeysInMemory) : maxKeys_(maxKeysInMemory) {}

int DayKeys::minuteOf(QByteArrayView record)
{
    qsizetype i = 0;
    while (i < record.size() && record[i] == '"')
        ++i;
    if (record.size() - i < 4)
        return kOtherMinute;
    int digits[4];
    for (int k = 0; k < 4; ++k) {
        const char c = record[i + k];
        if (c < '0' || c > '9')
            return kOtherMinute;
        digits[k] = c - '0';
    }
    // The field ends after its four digits.
    if (record.size() > i + 4) {
        const char after = record[i + 4];
        if (after != ',' && after != '^' && after != '"')
            return kOtherMinute;
    }
    const int hours = digits[0] * 10 + digits[1];
    const int minutes = digits[2] * 10 + digits[3];
    if (hours > 23 || minutes > 59)
        return kOtherMinute;
    return hours * 60 + minutes;
}

std::uint64_t DayKeys::keyOf(QByteArrayView record)
{
    if (record.isEmpty())
        return qHash(record);
    // memchr straight on the bytes: this runs for every spot logged.
    const char *const begin = record.data();
    const char *const stop = begin + record.size();
    const char sep = std::memchr(begin, '^', size_t(record.size())) ? '^' : ',';
    const char *end = begin;
    for (int i = 0; i < 4; ++i) {
        const void *at = end < stop ? std::memchr(end + (i > 0), sep, size_t(stop - end - (i > 0))) : nullptr;
        if (!at) {
            end = stop;
            break;
        }
        end = static_cast<const char *>(at);
    }
    const QByteArrayView head(begin, end - begin);
    if (sep == ',' && !std::memchr(begin, '"', size_t(end - begin)))
        return qHash(head);
    // The reader's other forms, brought to the writer's.
    QByteArray same;
    same.reserve(head.size());
    for (char c : head)
        if (c != '"')
            same.append(c == sep ? ',' : c);
    return qHash(QByteArrayView(same));
}

void DayKeys::clear()
{
    keys_.clear();
    for (Minute &m : minutes_)
        m = Minute();
    path_.clear();
    useClock_ = 0;
    lastMinute_ = -1;
}

void DayKeys::load(const QString &path)
{
    clear();
    path_ = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // A block at a time: a day of a flood is a file of a hundred megabytes
    // and more, which must not all be in memory for its keys.
    BlockLines lines(f, BlockLines::Ends::Lf);
    QByteArrayView line;
    bool overflowed = false;
    while (lines.next(line)) {
        if (line.size() <= 5)
            continue;
        const int m = minuteOf(line);
        Minute &mm = minute(m);
        addSpan(mm, lines.lineOffset(), lines.lineOffset() + line.size());
        mm.lastUse = ++useClock_;
        if (!overflowed) {
            if (keys_.insert(keyOf(line)))
                ++mm.keys;
            overflowed = overBound();
        }
    }
    if (!overflowed)
        return;
    // More records than memory holds keys of: the minutes written last come
    // back, the others are read back when a record of theirs comes.
    keys_.clear();
    std::vector<int> order;
    for (int m = 0; m <= kOtherMinute; ++m) {
        Minute &mm = minute(m);
        mm.keys = 0;
        mm.resident = mm.spans.empty();
        if (!mm.spans.empty())
            order.push_back(m);
    }
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return minute(a).lastUse > minute(b).lastUse; });
    for (int m : order) {
        if (keys_.size() >= maxKeys_)
            break;
        const std::uint64_t use = minute(m).lastUse;
        bringIn(m);
        minute(m).lastUse = use; // the file's order stays the order of use
    }
    lastMinute_ = order.front();
}

template<typename Use>
void DayKeys::readMinute(int m, Use use) const
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const Span &s : minutes_[std::size_t(m)].spans) {
        if (!f.seek(s.begin))
            return;
        BlockLines lines(f, BlockLines::Ends::Lf, s.end - s.begin);
        QByteArrayView line;
        // A joined span holds records of other minutes between this one's.
        while (lines.next(line))
            if (line.size() > 5 && minuteOf(line) == m)
                use(keyOf(line));
    }
}

void DayKeys::bringIn(int m)
{
    Minute &mm = minute(m);
    readMinute(m, [&](std::uint64_t key) {
        if (keys_.insert(key))
            ++mm.keys;
    });
    mm.resident = true;
    mm.lastUse = ++useClock_;
    lastMinute_ = m;
    if (overBound())
        evict();
}

bool DayKeys::insert(std::uint64_t key, int m)
{
    Minute &mm = minute(m);
    mm.lastUse = ++useClock_;
    lastMinute_ = m;
    if (!keys_.insert(key))
        return false;
    ++mm.keys;
    return true;
}

void DayKeys::erase(std::uint64_t key, int m)
{
    if (keys_.erase(key))
        --minute(m).keys;
}

void DayKeys::written(int m, qint64 offset, qint64 length)
{
    addSpan(minute(m), offset, offset + length);
}

void DayKeys::addSpan(Minute &mm, qint64 begin, qint64 end)
{
    std::vector<Span> &spans = mm.spans;
    if (!spans.empty() && begin >= spans.back().end && begin - spans.back().end <= kJoinGap) {
        spans.back().end = end;
        return;
    }
    spans.push_back({begin, end});
    if (spans.size() <= kMaxSpans)
        return;
    // The two neighbours closest together become one span: a read-back
    // reads a little more, and a minute's places stay few.
    std::size_t best = 0;
    qint64 gap = std::numeric_limits<qint64>::max();
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        const qint64 g = spans[i + 1].begin - spans[i].end;
        if (g < gap) {
            gap = g;
            best = i;
        }
    }
    spans[best].begin = std::min(spans[best].begin, spans[best + 1].begin);
    spans[best].end = std::max(spans[best].end, spans[best + 1].end);
    spans.erase(spans.begin() + std::ptrdiff_t(best) + 1);
}

void DayKeys::evict()
{
    while (overBound()) {
        int victim = -1;
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        for (int m = 0; m <= kOtherMinute; ++m) {
            const Minute &mm = minute(m);
            if (mm.resident && mm.keys > 0 && m != lastMinute_ && mm.lastUse < oldest) {
                oldest = mm.lastUse;
                victim = m;
            }
        }
        // The minute in use alone is over the bound: it stays whole, or
        // each of its records would read the file.
        if (victim < 0)
            return;
        readMinute(victim, [this](std::uint64_t key) { keys_.erase(key); });
        minute(victim).keys = 0;
        minute(victim).resident = false;
    }
}
