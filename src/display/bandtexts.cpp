#include "display/bandtexts.h"
#include <cstring>

namespace {
constexpr int kMaxStars = 123;
constexpr QByteArrayView kStarRun("********************");
constexpr QByteArrayView kStarRunEnd("******************** ");
// A new text's first block, in bytes: a few lines.
constexpr qsizetype kFirstBlock = 512;

bool continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}
}

QString Stars(int width)
{
    const int n = std::clamp(width - 1, 0, kMaxStars);
    QString s(n, QLatin1Char('*'));
    s += QLatin1Char(' ');
    return s;
}

qsizetype BandTexts::byteOfUnit(const Text &t, qsizetype unit)
{
    const qsizetype size = t.end - t.front;
    if (t.ascii)
        return std::min(unit, size);
    const auto *p = reinterpret_cast<const unsigned char *>(t.data.get() + t.front);
    qsizetype units = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (continuation(p[i]))
            continue;
        // A four-byte sequence is a UTF-16 pair.
        units += p[i] >= 0xF0 ? 2 : 1;
        if (units > unit)
            return i;
    }
    return size;
}

qsizetype BandTexts::unitsIn(const Text &t, qsizetype at, qsizetype n)
{
    if (t.ascii)
        return n;
    const auto *p = reinterpret_cast<const unsigned char *>(t.data.get() + t.front + at);
    qsizetype units = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (!continuation(p[i]))
            units += p[i] >= 0xF0 ? 2 : 1;
    return units;
}

int BandTexts::dropFront(Text &t, qsizetype n, bool countLines)
{
    // Line by line with memchr: the view's count takes its argument as a
    // text to find, a search per match over the thousands of bytes a trim
    // drops, and a plain loop goes a byte at a time.
    int lines = 0;
    const char *p = t.data.get() + t.front;
    const char *const end = p + n;
    while (countLines && p < end && (p = static_cast<const char *>(std::memchr(p, '\r', size_t(end - p))))) {
        ++lines;
        ++p;
    }
    t.units -= unitsIn(t, 0, n);
    t.front += n;
    if (t.front == t.end) {
        t.front = t.end = 0;
        t.ascii = true;
    }
    return lines;
}

int BandTexts::keepTail(Text &t, qsizetype keep, bool countLines)
{
    const qsizetype from = t.units - keep;
    if (from <= 0)
        return 0;
    // Every stored line starts with its CR LF: keep from the first CR at or
    // after the cut. A text of one endless line has no line start to keep.
    const qsizetype cr = t.live().indexOf('\r', byteOfUnit(t, from));
    return dropFront(t, cr < 0 ? t.end - t.front : cr, countLines);
}

void BandTexts::makeRoom(Text &t, qsizetype n)
{
    const qsizetype live = t.end - t.front;
    if (t.capacity - live >= n && 2 * t.front >= live) {
        std::memmove(t.data.get(), t.data.get() + t.front, size_t(live));
        t.front = 0;
        t.end = live;
        return;
    }
    const qsizetype capacity = std::max(kFirstBlock, (live + n) * 3 / 2);
    std::unique_ptr<char[]> grown(new char[size_t(capacity)]);
    if (live > 0)
        std::memcpy(grown.get(), t.data.get() + t.front, size_t(live));
    t.data = std::move(grown);
    t.capacity = capacity;
    t.front = 0;
    t.end = live;
}

QString BandTexts::text(int entry, int mode) const
{
    return QString::fromUtf8(texts_[entry][mode].live());
}

void BandTexts::append(int entry, int mode, QStringView line)
{
    append({{entry, mode}}, line);
}

void BandTexts::appendEncoded(Text &t, QByteArrayView bytes, qsizetype units, bool ascii)
{
    if (t.capacity - t.end < bytes.size())
        makeRoom(t, bytes.size());
    std::memcpy(t.data.get() + t.end, bytes.data(), size_t(bytes.size()));
    t.end += bytes.size();
    t.units += units;
    if (!ascii)
        t.ascii = false;
}

void BandTexts::append(std::initializer_list<Place> places, QStringView line)
{
    const qsizetype most = 2 + utf8_.requiredSpace(line.size());
    if (encodedRoom_ < most) {
        encodedRoom_ = std::max<qsizetype>(most, 256);
        encoded_.reset(new char[size_t(encodedRoom_)]);
    }
    char *out = encoded_.get();
    out[0] = '\r';
    out[1] = '\n';
    char *const stop = utf8_.appendToBuffer(out + 2, line);
    const QByteArrayView bytes(out, stop - out);
    const bool ascii = bytes.size() == 2 + line.size();
    for (const Place &p : places)
        appendEncoded(texts_[p.entry][p.mode], bytes, 2 + line.size(), ascii);
}

void BandTexts::clearAll()
{
    for (auto &entry : texts_)
        for (Text &t : entry)
            t = Text();
}

int BandTexts::trim(int entry, int units, int shownMode)
{
    if (units < 1)
        units = 1;
    int shownCut = 0;
    const qsizetype hardLimit = qsizetype(units) * 1100;
    for (int mode = 0; mode < Modes; ++mode) {
        Text &t = texts_[entry][mode];
        if (t.units > hardLimit) {
            // Only the shown mode's lost lines are counted: no view follows
            // the others line for line.
            const int lines = keepTail(t, qsizetype(units) * 1010, mode == shownMode);
            if (mode == shownMode)
                shownCut += lines;
        }
    }
    Text &shown = texts_[entry][shownMode];
    if (shown.units > qsizetype(units) * 1000 && shown.units >= 5000) {
        const qsizetype cr = shown.live().lastIndexOf('\r', byteOfUnit(shown, 4999));
        if (cr > 0)
            shownCut += dropFront(shown, cr, true);
    }
    return shownCut;
}

bool BandTexts::ClearStars(int entry, int mode)
{
    Text &t = texts_[entry][mode];
    bool removed = false;
    qsizetype p;
    while ((p = t.live().indexOf(kStarRun)) >= 0) {
        // The marker's end: the first run of 20 asterisks and a blank.
        const qsizetype q = t.live().indexOf(kStarRunEnd, p);
        if (q < 0)
            break;
        // From the line break in front of the marker to the end of its blank.
        const qsizetype from = std::max<qsizetype>(0, p - 2);
        const qsizetype n = q + kStarRunEnd.size() - from;
        t.units -= unitsIn(t, from, n);
        char *at = t.data.get() + t.front + from;
        std::memmove(at, at + n, size_t(t.end - t.front - from - n));
        t.end -= n;
        removed = true;
    }
    return removed;
}
