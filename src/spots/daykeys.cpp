#include "spots/daykeys.h"
#include "platform/blocklines.h"
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdlib>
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

namespace {

std::uint64_t mixed(std::uint64_t h)
{
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

// A hash of the bytes, eight at a time: it runs for every spot logged. Each
// step is one-to-one in the state and the word, and the length starts it,
// so records alike but in one word never meet.
std::uint64_t hashOf(const char *p, std::size_t n)
{
    std::uint64_t h = mixed(0x243F6A8885A308D3ull ^ n);
    std::uint64_t w;
    for (; n >= 8; p += 8, n -= 8) {
        std::memcpy(&w, p, 8);
        h = mixed(h ^ w);
    }
    if (n > 0) {
        w = 0;
        for (std::size_t i = 0; i < n; ++i)
            w |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        h = mixed(h ^ w);
    }
    h ^= h >> 29;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 32);
}

} // namespace

std::uint64_t DayKeys::keyOf(QByteArrayView record)
{
    // memchr straight on the bytes: this runs for every record a day's file
    // is read back with.
    const char *const begin = record.data();
    const char *const stop = begin + record.size();
    const char sep = begin && std::memchr(begin, '^', size_t(record.size())) ? '^' : ',';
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
    if (sep == ',' && (!begin || !std::memchr(begin, '"', size_t(head.size()))))
        return keyOfHead(head);
    // The reader's other forms, brought to the writer's.
    QByteArray same;
    same.reserve(head.size());
    for (char c : head)
        if (c != '"')
            same.append(c == sep ? ',' : c);
    return hashOf(same.constData(), size_t(same.size()));
}

std::uint64_t DayKeys::keyOfHead(QByteArrayView head)
{
    return hashOf(head.data(), size_t(head.size()));
}

void DayKeys::clear()
{
    for (Minute &m : minutes_)
        m = Minute();
    keysInMemory_ = 0;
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
            file(mm, keyOf(line));
            overflowed = overBound();
        }
    }
    if (!overflowed)
        return;
    // More records than memory holds keys of: the minutes written last come
    // back, the others are read back when a record of theirs comes.
    dropAllKeys();
    std::vector<int> order;
    for (int m = 0; m <= kOtherMinute; ++m) {
        Minute &mm = minute(m);
        mm.resident = mm.spans.empty();
        if (!mm.spans.empty())
            order.push_back(m);
    }
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return minute(a).lastUse > minute(b).lastUse; });
    for (int m : order) {
        if (keysInMemory_ >= maxKeys_)
            break;
        const std::uint64_t use = minute(m).lastUse;
        bringIn(m);
        minute(m).lastUse = use; // the file's order stays the order of use
    }
    lastMinute_ = order.front();
}

bool DayKeys::file(Minute &mm, std::uint64_t key)
{
    if (!mm.keys.insert(key))
        return false;
    ++keysInMemory_;
    return true;
}

void DayKeys::dropAllKeys()
{
    for (Minute &mm : minutes_)
        mm.keys.clear();
    keysInMemory_ = 0;
}

void DayKeys::bringIn(int m)
{
    Minute &mm = minute(m);
    QFile f(path_);
    if (f.open(QIODevice::ReadOnly)) {
        for (const Span &s : mm.spans) {
            if (!f.seek(s.begin))
                break;
            BlockLines lines(f, BlockLines::Ends::Lf, s.end - s.begin);
            QByteArrayView line;
            // A joined span holds records of other minutes between this one's.
            while (lines.next(line))
                if (line.size() > 5 && minuteOf(line) == m)
                    file(mm, keyOf(line));
        }
    }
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
    if (!file(mm, key))
        return false;
    if (overBound())
        evict();
    return true;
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
    // The victim is the minute of the day furthest from the one in use, the
    // least recently used of two as far. Live spots come with times near
    // the clock, so that is the minute least likely to come again, as the
    // least recently used would be; but a feed that goes round the minutes
    // of an hour again and again (more of them than memory holds) would
    // find each minute it comes to just dropped, were the victim always
    // the least recently used: this way part of them stays.
    while (overBound()) {
        int victim = -1;
        int farthest = -1;
        std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
        for (int m = 0; m <= kOtherMinute; ++m) {
            const Minute &mm = minute(m);
            if (!mm.resident || mm.keys.size() == 0 || m == lastMinute_)
                continue;
            const int distance = std::abs(m - lastMinute_);
            if (distance > farthest || (distance == farthest && mm.lastUse < oldest)) {
                farthest = distance;
                oldest = mm.lastUse;
                victim = m;
            }
        }
        // The minute in use alone is over the bound: it stays whole, or
        // each of its records would read the file.
        if (victim < 0)
            return;
        Minute &mm = minute(victim);
        keysInMemory_ -= mm.keys.size();
        mm.keys.clear();
        mm.resident = false;
    }
}
