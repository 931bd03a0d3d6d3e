#include "spots/spotlog.h"
#include "spots/charblocks.h"
#include "core/timedate.h"
#include "platform/blocklines.h"
#include "platform/cp1252.h"
#include "platform/vbruntime.h"
#include "spots/currentspot.h"
#include "spots/spotdates.h"
#include "spots/spottext.h"
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>
#include <cstdio>
#include <QSet>

namespace {
// What the file at path lacks of its last line end: nothing, "\n" after a
// lone CR, or the whole CR LF.
QByteArrayView missingLineEnd(const QString &path)
{
    QFile f(path);
    char last = '\n';
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0 || !f.seek(f.size() - 1) || !f.getChar(&last))
        return {};
    if (last == '\n')
        return {};
    return last == '\r' ? QByteArrayView("\n") : QByteArrayView("\r\n");
}

// A record's key is of its first four fields, found by the reader at its
// separators: it can be taken from the bytes as written only while no field
// holds a separator of its own (a caret anywhere, or a comma or quote in
// those four). The fields are looked at as they are written; plain turns
// false at such a byte.
template<bool InHead>
char *putField(char *d, const QString &field, bool &plain)
{
    const char16_t *p = QStringView(field).utf16();
    const qsizetype n = field.size();
#if defined(__SSE2__)
    // Nearly every field is plain ASCII: narrowed eight characters at a
    // time, the separators looked for on the way; a field with any other
    // character is written again below, one character at a time.
    bool ascii = true;
    int separators = 0;
    const auto narrow = [&](__m128i v, qsizetype at, int lanes) {
        const int bits = CharBlocks::laneBits(lanes);
        const __m128i high = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) & bits) != bits) {
            ascii = false;
            return false;
        }
        int found = CharBlocks::lanesEqual(v, u'^');
        if constexpr (InHead)
            found |= CharBlocks::lanesEqual(v, u',') | CharBlocks::lanesEqual(v, u'"');
        separators |= found & bits;
        const __m128i bytes = _mm_packus_epi16(v, v);
        if (lanes == 8) {
            _mm_storel_epi64(reinterpret_cast<__m128i *>(d + at), bytes);
        } else {
            const int four = _mm_cvtsi128_si32(bytes);
            std::memcpy(d + at, &four, sizeof four);
        }
        return true;
    };
    if (CharBlocks::forEach(p, n, narrow) && ascii) {
        plain &= separators == 0;
        return d + n;
    }
#endif
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        const char b = u < 0x80 ? char(u) : Cp1252::encodeChar(QChar(u));
        // Tested without branches: nearly every byte passes.
        if constexpr (InHead)
            plain &= (b != ',') & (b != '"') & (b != '^');
        else
            plain &= b != '^';
        d[i] = b;
    }
    return d + n;
}

// The comment with the record's separators escaped.
char *putComment(char *d, const QString &comment)
{
    auto put = [&d](const char *escape) {
        *d++ = escape[0];
        *d++ = escape[1];
        *d++ = escape[2];
    };
    for (QChar c : comment) {
        switch (c.unicode()) {
        case u'"': put("%22"); break;
        case u',': put("%2C"); break;
        case u'^': put("%5E"); break;
        default: *d++ = Cp1252::encodeChar(c); break;
        }
    }
    return d;
}

// Undoes putComment's three escapes, and only those.
void unescapeComment(QString &comment)
{
    if (!comment.contains(u'%'))
        return;
    QString out;
    out.reserve(comment.size());
    for (qsizetype i = 0; i < comment.size(); ++i) {
        if (comment[i] == u'%' && i + 2 < comment.size()) {
            const QStringView code = QStringView(comment).mid(i + 1, 2);
            QChar c;
            if (code == u"22")
                c = u'"';
            else if (code.compare(u"2C", Qt::CaseInsensitive) == 0)
                c = u',';
            else if (code.compare(u"5E", Qt::CaseInsensitive) == 0)
                c = u'^';
            if (!c.isNull()) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += comment[i];
    }
    comment = out;
}

} // namespace

SpotLog::SpotLog(const QString &programFolder, std::size_t maxKeysInMemory)
    : root_(programFolder), dayKeys_(maxKeysInMemory)
{
}

SpotLog::~SpotLog()
{
    close();
}

QString SpotLog::logFileName(const QDate &day)
{
    QString name = QStringLiteral("dx-");
    appendEnglishDate(name, day);
    name += QStringLiteral(".txt");
    return name;
}

QString SpotLog::logFilePath(const QString &programFolder, const QDate &day)
{
    const QDir year(QDir(programFolder).filePath(QString::number(day.year())));
    return year.filePath(logFileName(day));
}

qsizetype SpotLog::recordRoom(const CurrentSpot &s)
{
    qsizetype room = s.SpotTimeText.size() + kFreqRoom + s.DxCall.size() + s.Spotter.size()
                     + s.OriginNode.size() + 3 * s.SpotComment.size() + 2 + 6;
    for (const QString *f : {&s.LotwMark, &s.DxItuZone, &s.SpotterItuZone, &s.DxCqZone, &s.SpotterCqZone,
                             &s.DxGrid, &s.SpotterGrid, &s.DxCountry, &s.SpotterCountry, &s.DxState,
                             &s.SpotterState, &s.SpotterIp})
        room += f->size() + 1;
    return room;
}

char *SpotLog::writeHead(const CurrentSpot &s, char *d, bool *plain)
{
    d = putField<true>(d, s.SpotTimeText, *plain);
    *d++ = ',';
    d += SpotText::formatShortest(d, kFreqRoom, s.SpotFreq);
    *d++ = ',';
    d = putField<true>(d, s.DxCall, *plain);
    *d++ = ',';
    return putField<true>(d, s.Spotter, *plain);
}

char *SpotLog::writeTail(const CurrentSpot &s, char *d, bool *plain)
{
    *d++ = ',';
    // Most fields of a spot are empty, and those cost no call.
    if (!s.OriginNode.isEmpty())
        d = putField<false>(d, s.OriginNode, *plain);
    *d++ = ',';
    d = putComment(d, s.SpotComment);
    for (const QString *f : {&s.LotwMark, &s.DxItuZone, &s.SpotterItuZone, &s.DxCqZone, &s.SpotterCqZone,
                             &s.DxGrid, &s.SpotterGrid, &s.DxCountry, &s.SpotterCountry, &s.DxState,
                             &s.SpotterState, &s.SpotterIp}) {
        *d++ = ',';
        if (!f->isEmpty())
            d = putField<false>(d, *f, *plain);
    }
    *d++ = ',';
    *d++ = '~';
    return d;
}

void SpotLog::formatRecord(const CurrentSpot &s, QByteArray &out)
{
    out.resize(recordRoom(s));
    bool plain = true;
    out.truncate(writeTail(s, writeHead(s, out.data(), &plain), &plain) - out.constData());
}

bool SpotLog::Append(const CurrentSpot &spot, const QDate &day, int *error)
{
    if (error)
        *error = 0;
    if (std::exchange(flushFailed_, false)) {
        if (error)
            *error = 75;
        return false;
    }
    if (!file_.isOpen() || day != fileDay_) {
        close();
        const QString path = logFilePath(day);
        QDir().mkpath(QFileInfo(path).absolutePath());
        dayKeys_.load(path);
        file_.setFileName(path);
        // The records wait in waiting_ and go to the file in one write.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            if (error)
                *error = 75;
            return false;
        }
        fileEnd_ = file_.size();
        fileDay_ = day;
        // A record cut short by a crash keeps the file without its last line
        // end; the next record would run straight on from it and both would
        // be one damaged line. The cut line is ended first, so it is skipped
        // on its own and the new record stands whole.
        if (const QByteArrayView end = fileEnd_ > 0 ? missingLineEnd(path) : QByteArrayView();
            !end.isEmpty()) {
            if (file_.write(end.data(), end.size()) != end.size()) {
                if (error)
                    *error = 75;
                close();
                return false;
            }
            fileEnd_ += end.size();
        }
    }
    // The record is formatted straight into the waiting bytes, in room for
    // the longest it can be (every comment character escaped), and counts
    // as waiting once it is known to be new.
    const std::size_t room = std::size_t(recordRoom(spot)) + 2;
    if (waiting_.size() < waitingBytes_ + room)
        waiting_.resize(std::max(waitingBytes_ + room, std::size_t(kMaxWaitingBytes) * 2));
    char *record = waiting_.data() + waitingBytes_;
    bool plain = true;
    char *const headEnd = writeHead(spot, record, &plain);
    // The key's slot is fetched while the rest of the record is written:
    // the set of a flooded minute is far larger than the nearest cache.
    const QByteArrayView head(record, headEnd - record);
    const int minute = DayKeys::minuteOf(head);
    std::uint64_t key = DayKeys::keyOfHead(head);
    if (plain)
        dayKeys_.prefetch(key, minute);
    char *end = writeTail(spot, headEnd, &plain);
    const qint64 length = end - record;
    if (!plain)
        key = DayKeys::keyOf(QByteArrayView(record, length));
    // A minute whose keys left memory is read back from the file, which
    // must then hold every record written.
    if (!dayKeys_.inMemory(minute)) {
        if (!flushForRead(error))
            return false;
        std::memmove(waiting_.data(), record, std::size_t(length));
        record = waiting_.data();
        end = record + length;
        dayKeys_.bringIn(minute);
    }
    if (!dayKeys_.insert(key, minute))
        return true;
    *end++ = '\r';
    *end++ = '\n';
    dayKeys_.written(minute, fileEnd_, length);
    fileEnd_ += length + 2;
    waitingBytes_ += std::size_t(length) + 2;
    if (waitingBytes_ >= kMaxWaitingBytes && !flushForRead(error))
        return false;
    if (waitingBytes_ > 0 && !flushScheduled_) {
        flushScheduled_ = true;
        QTimer::singleShot(0, &flushContext_, [this] {
            flushScheduled_ = false;
            flush();
        });
    }
    return true;
}

bool SpotLog::flushForRead(int *error)
{
    if (flush())
        return true;
    flushFailed_ = false;
    if (error)
        *error = 75;
    return false;
}

bool SpotLog::writeWaiting()
{
    const qint64 bytes = qint64(std::exchange(waitingBytes_, 0));
    return bytes == 0 || file_.write(waiting_.data(), bytes) == bytes;
}

bool SpotLog::flush()
{
    if (!file_.isOpen())
        return true;
    if (writeWaiting())
        return true;
    flushFailed_ = true;
    close();
    return false;
}

void SpotLog::close()
{
    if (file_.isOpen()) {
        if (!writeWaiting())
            flushFailed_ = true;
        file_.close();
    }
    waitingBytes_ = 0;
    fileDay_ = QDate();
}

bool SpotLog::parseRecord(QStringView line, CurrentSpot &spot)
{
    spot.reset();
    const QChar sep = line.contains(u'^') ? QChar(u'^') : QChar(u',');
    QStringView f[20];
    int n = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = line.indexOf(sep, start);
        if (n == 20)
            return false;
        f[n++] = at < 0 ? line.mid(start) : line.mid(start, at - start);
        if (at < 0)
            break;
        start = at + 1;
    }
    if (n != 18 && n != 19)
        return false;
    const auto unquoted = [](QStringView v) {
        while (v.startsWith(u'"'))
            v = v.mid(1);
        while (v.endsWith(u'"'))
            v.chop(1);
        return v;
    };
    if (unquoted(f[n - 1]) != u"~")
        return false;
    const QStringView time = unquoted(f[0]);
    int minutes = 0;
    if (!SpotText::isFourDigits(time) || !SpotDates::hhmmMinutes(time, &minutes))
        return false;
    const QStringView freq = f[1];
    if (freq.isEmpty())
        return false;
    for (QChar c : freq)
        if (!((c >= u'0' && c <= u'9') || c == u'.'))
            return false;
    spot.SpotFreq = SpotText::kHzValue(Vb::Val(freq));
    if (spot.SpotFreq <= 0)
        return false;
    SpotText::setText(spot.SpotTimeText, time);
    spot.SpotTimeNumber = Vb::Fix32(Vb::Val(time));
    QString *const fields[] = {&spot.DxCall,         &spot.Spotter,        &spot.OriginNode,
                               &spot.SpotComment,    &spot.LotwMark,       &spot.DxItuZone,
                               &spot.SpotterItuZone, &spot.DxCqZone,       &spot.SpotterCqZone,
                               &spot.DxGrid,         &spot.SpotterGrid,    &spot.DxCountry,
                               &spot.SpotterCountry, &spot.DxState,        &spot.SpotterState};
    for (int i = 0; i < 15; ++i)
        SpotText::setText(*fields[i], f[i + 2]);
    unescapeComment(spot.SpotComment);
    if (n == 19)
        SpotText::setText(spot.SpotterIp, f[17]);
    spot.SpotterIsSkimmer = spot.Spotter.endsWith(u'#');
    return true;
}

bool SpotLog::isLogFileName(QStringView name, QDate *day, bool *sideFile)
{
    if (!name.startsWith(u"dx-"))
        return false;
    bool side = false;
    QStringView date = name.mid(3);
    if (date.endsWith(u"tmp.txt")) {
        side = true;
        date.chop(7);
    } else if (date.endsWith(u".txt")) {
        date.chop(4);
    } else {
        return false;
    }
    if (!SpotDates::parseSpotDate(date, day))
        return false;
    if (sideFile)
        *sideFile = side;
    return true;
}

int SpotLog::DeleteLogFiles(const QDate &today, int KeepSpotsDays)
{
    if (KeepSpotsDays < 0)
        return -1;
    QSet<QString> keep;
    for (int i = 0; i <= KeepSpotsDays; ++i)
        keep.insert(logFileName(today.addDays(-i)));
    // Only this year's folder: the folders of other years are the user's
    // record and are never touched.
    int deleted = 0;
    QDir dir(QDir(root_).filePath(QString::number(today.year())));
    if (!dir.exists())
        return 0;
    const QStringList names = dir.entryList({QStringLiteral("dx-*.txt")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        QDate day;
        if (!isLogFileName(name, &day) || keep.contains(name))
            continue;
        if (file_.isOpen() && name == logFileName(fileDay_))
            continue;
        if (dir.remove(name))
            ++deleted;
    }
    return deleted;
}
