/*
 * Decides whether a spot repeats a recent one, with one store for ordinary spots and another for
 * skimmer spots. Testing and storing are separate calls in both, and a test never adds the spot it
 * looks at. The ordinary store is a fixed ring whose call hashes and bucket counts rule out most
 * calls before a field is compared, so hashes, counts and slots must change together. The skimmer
 * store is three parallel arrays used from index 1, scanned from the newest entry back until the
 * entries are too old.
 */
#include "spots/dupestore.h"
#include "spots/currentspot.h"
#include "core/callsign.h"
#include "spots/spottext.h"
#include <bit>
#include <cmath>
#include <cstdlib>

namespace {
QStringView commentKey(QStringView comment)
{
    // The node pads its comment column with blanks: those go in a plain
    // loop, and trimmed() then looks only at the ends that are left.
    QStringView c = comment.left(24);
    while (!c.isEmpty() && c.back() == u' ')
        c.chop(1);
    while (!c.isEmpty() && c.front() == u' ')
        c = c.sliced(1);
    return c.trimmed();
}
// Rounds instead of truncating, so a binary fraction just under a whole hertz does not lose one:
// 14025.3 kHz gives 14025300.
int hertz(double kHz)
{
    return int(std::llround(kHz * 1000.0));
}
} // namespace

quint32 RecentSpotRing::keyOf(const QString &call)
{
    quint32 h = 2166136261u; // FNV-1a
    for (QChar c : call)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

bool RecentSpotRing::dupefound(const Slot &s, const CurrentSpot &spot) const
{
    // The cheap tests first: the same call is often spotted again on
    // another frequency or an hour later.
    if (std::abs(s.RingStamp - spot.SpotMinuteStamp) >= 5)
        return false;
    // Compared in whole hertz, so that 0.31 kHz apart is never a duplicate
    // because of the last bits of a binary fraction.
    if (std::llround(std::fabs(s.RingFreq - spot.SpotFreq) * 1000.0) >= 310)
        return false;
    // Equal hashes do not prove equal calls, so the text decides here.
    if (s.RingCall != spot.DxCall)
        return false;
    if (CleanCallView(s.RingSpotter, false) != CleanCallView(spot.Spotter, false))
        return false;
    return commentKey(s.RingComment) == commentKey(spot.SpotComment);
}

bool RecentSpotRing::IsDupe(const CurrentSpot &spot) const
{
    if (spot.DxCall.isEmpty())
        return false;
    // An empty bucket proves that no slot holds the call; a taken one may belong to another call
    // and only leads to the scan.
    const quint32 key = keyOf(spot.DxCall);
    if (bucketCounts_[size_t(bucketOf(key))] == 0)
        return false;
    // Eight slots' keys per step, as a mask of those that hold the call;
    // only they are compared field by field.
    static_assert(Slots % 8 == 0);
    for (int b = 0; b < Slots; b += 8) {
        unsigned hits = 0;
        for (int i = 0; i < 8; ++i)
            hits |= unsigned(callKeys_[size_t(b + i)] == key) << i;
        // Each round clears the lowest set bit: a mask of 00100100 in the step at b = 16 tests
        // slots 18 and 21.
        for (; hits; hits &= hits - 1)
            if (dupefound(ring_[size_t(b + std::countr_zero(hits))], spot))
                return true;
    }
    return false;
}

void RecentSpotRing::Record(const CurrentSpot &spot)
{
    // The index may rest at 200 after the last slot is filled; the wrap happens here, at the next
    // write, which then replaces the oldest spot.
    if (RecentSpotIndex_ > Slots - 1)
        RecentSpotIndex_ = 0;
    Slot &s = ring_[RecentSpotIndex_];
    s.RingStamp = spot.SpotMinuteStamp;
    setCallKey(RecentSpotIndex_, keyOf(spot.DxCall));
    s.RingFreq = spot.SpotFreq;
    // Copied into the slot's own buffers: sharing them with the spot would
    // make the next spot's fields allocate again.
    SpotText::setText(s.RingCall, spot.DxCall);
    SpotText::setText(s.RingComment, spot.SpotComment);
    SpotText::setText(s.RingSpotter, spot.Spotter);
    ++RecentSpotIndex_;
}

void RecentSpotRing::setCallKey(int slot, quint32 key)
{
    quint32 &k = callKeys_[size_t(slot)];
    // Every slot is counted in exactly one bucket, so the old key's count is at least 1 here and
    // the counts always add up to Slots.
    --bucketCounts_[size_t(bucketOf(k))];
    ++bucketCounts_[size_t(bucketOf(key))];
    k = key;
}

void RecentSpotRing::fillCallKeys(quint32 key)
{
    callKeys_.fill(key);
    bucketCounts_.fill(0);
    bucketCounts_[size_t(bucketOf(key))] = Slots;
}

void SkimmerStore::ResetDupeTable()
{
    SkimmerStoreSize_ = 0;
    SkimmerFreqHz.assign(1, 0);
    SkimmerCalls.assign(1, QString());
    SkimmerStamp.assign(1, 0);
    SkimmerNewest_ = SkimmerOldest_ = 0;
    SkimmerDupeCount = SkimmerSpotCount = 0;
    SkimmerDupeSeen = false;
}

bool SkimmerStore::SkimmerDupeCheck(const CurrentSpot &spot, int nowMinuteStamp,
                                    QStringView ownCall, bool showSkimmerDupes)
{
    ++SkimmerSpotCount;
    if (SkimmerSpotCount < 0) { // restart a counter that ran over
        SkimmerSpotCount = 1;
        SkimmerDupeCount = 0;
    }
    const int d = std::abs(nowMinuteStamp - spot.SpotMinuteStamp);
    // An older spot still counts in SkimmerSpotCount, and so in the percentage, but is not
    // compared.
    if (d < 5)
        return dupefoundskm(spot, ownCall, showSkimmerDupes);
    return false;
}

// Walks from slot from down to slot to. True means the walk ended early, by a duplicate or by age;
// only *dupe tells which.
bool SkimmerStore::scanRange(int from, int to, int hz, const CurrentSpot &spot, bool *dupe)
{
    for (int k = from; k >= to; --k) {
        const int age = std::abs(SkimmerStamp[k] - spot.SpotMinuteStamp);
        if (std::abs(SkimmerFreqHz[k] - hz) <= 300 && SkimmerCalls[k] == spot.DxCall) {
            if (age <= 2) {
                SkimmerDupeSeen = true;
                ++SkimmerDupeCount;
                *dupe = true;
                return true;
            }
        }
        if (age >= 3) {
            // Slot k is too old, so the next slot up becomes the oldest worth scanning, and later
            // scans stop there.
            SkimmerOldest_ = k + 1 > SkimmerStoreSize_ ? 1 : k + 1;
            return true; // range ends
        }
    }
    return false;
}

bool SkimmerStore::dupefoundskm(const CurrentSpot &spot, QStringView ownCall,
                                bool showSkimmerDupes)
{
    if (!ownCall.isEmpty() && spot.DxCall == ownCall)
        return false;
    if (showSkimmerDupes)
        return false;
    if (SkimmerStoreSize_ == 0)
        return false;
    const int hz = hertz(spot.SpotFreq);
    bool dupe = false;
    // With newest below oldest the recent entries run over the end of the store: newest 50 and
    // oldest 900 of 1000 means slots 50 to 1, then 1000 to 900.
    if (SkimmerNewest_ >= SkimmerOldest_) {
        scanRange(SkimmerNewest_, std::max(SkimmerOldest_, 1), hz, spot, &dupe);
    } else {
        scanRange(SkimmerNewest_, 1, hz, spot, &dupe);
        if (!dupe)
            scanRange(SkimmerStoreSize_, std::max(SkimmerOldest_, 1), hz, spot, &dupe);
    }
    return dupe;
}

void SkimmerStore::StoreSkimmerSpot(const CurrentSpot &spot)
{
    if (SkimmerStoreSize_ == 0) {
        SkimmerStoreSize_ = 1000;
        // One element more than the size, because slot 0 stays unused.
        SkimmerFreqHz.assign(SkimmerStoreSize_ + 1, 0);
        SkimmerCalls.assign(SkimmerStoreSize_ + 1, QString());
        SkimmerStamp.assign(SkimmerStoreSize_ + 1, 0);
    }
    ++SkimmerNewest_;
    if (SkimmerNewest_ > SkimmerStoreSize_) {
        // Slot 1 holds the oldest entry when the end is reached. If it is 10 minutes old, a store
        // of 1000 grows to 1200 and the spot goes to slot 1001; at 11 minutes slot 1 is
        // overwritten.
        if (spot.SpotMinuteStamp - SkimmerStamp[1] >= 11
            || SkimmerStoreSize_ + 200 > SkimmerStoreLimit) {
            SkimmerNewest_ = 1;
        } else {
            SkimmerStoreSize_ += 200;
            SkimmerFreqHz.resize(SkimmerStoreSize_ + 1, 0);
            SkimmerCalls.resize(SkimmerStoreSize_ + 1);
            SkimmerStamp.resize(SkimmerStoreSize_ + 1, 0);
        }
    }
    SkimmerFreqHz[SkimmerNewest_] = hertz(spot.SpotFreq);
    SpotText::setText(SkimmerCalls[SkimmerNewest_], spot.DxCall);
    SkimmerStamp[SkimmerNewest_] = spot.SpotMinuteStamp;
}

QString SkimmerStore::SkimmerDupeCaption() const
{
    const double p = SkimmerSpotCount > 0 ? SkimmerDupeCount * 100.0 / SkimmerSpotCount : 0.0;
    QString s = QStringLiteral("Skimmer Dupes =  ");
    // Two digits at least before the point: 3 duplicates in 40 spots give "07.50".
    const QString num = QString::asprintf("%05.2f", p);
    s += num;
    s += u'%';
    return s;
}

void RecentSpotRing::clearCalls()
{
    for (Slot &s : ring_)
        s.RingCall.clear();
    // The keys must follow the emptied calls. IsDupe turns away an empty call before it looks at
    // keys, so cleared slots match nothing.
    fillCallKeys(keyOf(QString()));
}
