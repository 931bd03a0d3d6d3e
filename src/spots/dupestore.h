#pragma once
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

struct CurrentSpot;

// The last 200 accepted ordinary spots; a spot repeating one of them within
// five minutes is a duplicate.
class RecentSpotRing
{
public:
    static constexpr int Slots = 200;

    // True when the spot matches a recorded one (call, frequency within
    // 0.31 kHz, spotter without SSID, first 24 comment characters, stamp
    // within 5 minutes). The spot's SpotMinuteStamp must be set.
    bool IsDupe(const CurrentSpot &spot) const;
    void Record(const CurrentSpot &spot);
    int RecentSpotIndex() const { return RecentSpotIndex_; }
    // Forgets the calls of every slot (the display was cleared); the other
    // fields stay.
    void clearCalls();

    struct Slot
    {
        int RingStamp = 0;
        double RingFreq = 0;
        QString RingCall;
        QString RingComment;
        QString RingSpotter;
    };
    const Slot &slot(int i) const { return ring_[i]; }

private:
    bool dupefound(const Slot &s, const CurrentSpot &spot) const;
    static quint32 keyOf(const QString &call);
    // How many slots hold a call of each bucket of keys: a flood's new spot,
    // whose bucket is nearly always empty, needs no scan of the slots.
    static constexpr int kBuckets = 1 << 14;
    // The top bits of a multiplicative hash: calls that differ in a letter
    // or two (a flood's VK0AB, VK0AC, ...) spread over all the buckets.
    // With 200 calls in 16384 buckets, one new call in a hundred finds its
    // bucket taken.
    static int bucketOf(quint32 key) { return int((key * 2654435769u) >> 18); }
    static_assert(kBuckets == 1 << 14, "bucketOf gives fourteen bits");
    void setCallKey(int slot, quint32 key);
    void fillCallKeys(quint32 key);
    std::array<Slot, Slots> ring_;
    // The hash of each slot's call, apart from the slots so that the scan
    // for the new spot's call reads one small array.
    std::array<quint32, Slots> callKeys_{};
    static_assert(Slots <= 255, "a bucket counts up to every slot");
    std::array<quint8, kBuckets> bucketCounts_ = [] {
        std::array<quint8, kBuckets> counts{};
        counts[size_t(bucketOf(0))] = Slots; // every slot's key starts at 0
        return counts;
    }();
    int RecentSpotIndex_ = 0;
};

// Skimmer spots (spotter ending "#"), keyed by call and frequency in hertz.
// The store starts with 1000 slots and grows by 200 while it holds less than
// 11 minutes of traffic; then writing wraps to slot 1. SkimmerStoreLimit
// bounds the growth under a flood.
class SkimmerStore
{
public:
    static constexpr int SkimmerStoreLimit = 100000;

    void ResetDupeTable();
    // The duplicate test of a skimmer spot whose SpotMinuteStamp is set;
    // nowMinuteStamp is the current UTC minute. ownCall never counts as a
    // duplicate, nor does anything with showSkimmerDupes on.
    bool SkimmerDupeCheck(const CurrentSpot &spot, int nowMinuteStamp, QStringView ownCall,
                          bool showSkimmerDupes);
    void StoreSkimmerSpot(const CurrentSpot &spot);

    int SkimmerStoreSize() const { return SkimmerStoreSize_; }
    int SkimmerNewest() const { return SkimmerNewest_; }
    int SkimmerOldest() const { return SkimmerOldest_; }
    int SkimmerSpotCount = 0;
    int SkimmerDupeCount = 0;
    bool SkimmerDupeSeen = false;

    // Statistics text for the technical page: "Skimmer Dupes =  07.50%".
    QString SkimmerDupeCaption() const;

private:
    bool dupefoundskm(const CurrentSpot &spot, QStringView ownCall, bool showSkimmerDupes);
    bool scanRange(int from, int to, int hz, const CurrentSpot &spot, bool *dupe);

    std::vector<int> SkimmerFreqHz{0};
    std::vector<QString> SkimmerCalls{QString()};
    std::vector<int> SkimmerStamp{0};
    int SkimmerStoreSize_ = 0;
    int SkimmerNewest_ = 0;
    int SkimmerOldest_ = 0;
};
