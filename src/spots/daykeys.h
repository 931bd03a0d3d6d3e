#pragma once
#include "spots/recordkeyset.h"
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The keys of the records one daily-log file holds, by which the log knows a
// spot it has written already. Two records can only be the same spot when
// their time fields are the same, so the keys are filed by the minute of the
// day that field names, each minute in a small set of its own: live spots
// come with times near the clock, so the set in use is the current
// minute's. A flood day holds millions of records: only the keys of the
// minutes near the one in use stay in memory, at most a bound's worth, and
// for every minute the places in the file where its records lie are kept.
// Leaving memory is dropping a minute's set; a record of a minute whose
// keys left memory brings them back from those places first, so every
// answer is the one a set of all the day's keys would give, while memory
// holds a bounded number of them.
class DayKeys
{
public:
    // Eight to sixteen MiB of keys, by how full the minutes' sets are: more
    // than an hour of a day at 200 spots a second, every minute of a quiet
    // day.
    static constexpr std::size_t kMaxKeysInMemory = std::size_t(1) << 20;
    // The minute of a time field that names none.
    static constexpr int kOtherMinute = 1440;

    explicit DayKeys(std::size_t maxKeysInMemory = kMaxKeysInMemory);

    // The minute of the day (0..1439) of a record's first field, its time
    // ("hhmm", quoted or not), else kOtherMinute.
    static int minuteOf(QByteArrayView record);

    // The key of a record: a hash of its first four fields (time, frequency,
    // DX call, spotter), for a line as the log writes it or as the reload
    // reads it ("^" for ",", quotes around the time).
    static std::uint64_t keyOf(QByteArrayView record);
    // The same key from a record's first four fields alone, for a record
    // whose fields hold no separator or quote of their own: then they are
    // the reader's fields as they stand.
    static std::uint64_t keyOfHead(QByteArrayView head);

    // Reads the keys of the day's file at path (none when it does not
    // exist); later read-backs go to that file.
    void load(const QString &path);
    void clear();

    // Whether the minute's keys are all in memory (always for a minute with
    // no records). When not, the caller writes out what it holds back and
    // calls bringIn first.
    bool inMemory(int minute) const { return minutes_[std::size_t(minute)].resident; }
    // Reads the minute's keys back from the file.
    void bringIn(int minute);
    // Files the key of a record of the minute; false when it was there (the
    // record is a repeat). Past the bound, other minutes leave memory.
    bool insert(std::uint64_t key, int minute);
    // Starts loading the memory that insert(key, minute) will look at.
    void prefetch(std::uint64_t key, int minute) const { minutes_[std::size_t(minute)].keys.prefetch(key); }
    // The record of the key just inserted went to the file at offset, length
    // bytes without its line end.
    void written(int minute, qint64 offset, qint64 length);


    std::size_t keysInMemory() const { return keysInMemory_; }

private:
    struct Span
    {
        qint64 begin, end; // the bytes of whole records, line ends aside
    };
    struct Minute
    {
        std::vector<Span> spans;
        RecordKeySet keys; // in memory
        std::uint64_t lastUse = 0;
        bool resident = true;
    };
    // Records of one minute a little apart are read back in one go; a
    // minute is read back from at most this many places.
    static constexpr qint64 kJoinGap = 64 * 1024;
    static constexpr std::size_t kMaxSpans = 32;

    void addSpan(Minute &m, qint64 begin, qint64 end);
    // Files the key in the minute's set; false when it was there.
    bool file(Minute &m, std::uint64_t key);
    bool overBound() const { return keysInMemory_ > maxKeys_; }
    // Drops the keys of the minutes of the day furthest from the one last
    // used until the bound holds; the minute last used stays. Their records
    // are all in the file, so nothing is read or written.
    void evict();
    // Drops the keys of every minute, keeping where their records lie.
    void dropAllKeys();
    Minute &minute(int m) { return minutes_[std::size_t(m)]; }

    std::size_t maxKeys_;
    QString path_;
    std::size_t keysInMemory_ = 0;
    std::array<Minute, kOtherMinute + 1> minutes_;
    std::uint64_t useClock_ = 0;
    int lastMinute_ = -1;
};
