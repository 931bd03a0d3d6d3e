/*
 * Checks two stores that recognise repeated spots: a ring of the last 200 recorded spots, and a
 * skimmer table that grows or wraps with the traffic. The tests build spots with one helper, store
 * them, and ask whether a second spot counts as a repeat. Asking does not store the spot in either
 * of them, so that is a separate call. The skimmer table is reset before use, and its check also
 * keeps the counters behind the caption.
 */
#include "spots/currentspot.h"
#include "spots/dupestore.h"
#include <gtest/gtest.h>

namespace {
// fromUtf8 copies the text, so a caller may pass a pointer into a temporary QByteArray. The stamp
// counts minutes.
CurrentSpot spot(const char *call, double freq, const char *spotter, int stamp,
                 const char *comment = "")
{
    CurrentSpot s;
    s.DxCall = QString::fromUtf8(call);
    s.SpotFreq = freq;
    s.Spotter = QString::fromUtf8(spotter);
    s.SpotMinuteStamp = stamp;
    s.SpotComment = QString::fromUtf8(comment);
    return s;
}
const int T = 1000000;
} // namespace

TEST(RecentSpotRing, DuplicateNeedsCallFrequencySpotterCommentAndTime)
{
    RecentSpotRing ring;
    ring.Record(spot("VK0EK", 14025.0, "W1XYZ", T, "CQ CQ CQ up 2 listening here A"));
    // The first row moves several fields at once and must still match: 0.3 kHz, four minutes, an
    // added -5 on the spotter, and a comment whose first 24 characters, up to the blank after
    // "listening", are the same. The other rows change one field each, so a failure points to one
    // rule.
    const struct
    {
        const char *name;
        CurrentSpot s;
        bool dupe;
    } cases[] = {
        {"0.3 kHz, SSID, comment differs after 24, 4 min",
         spot("VK0EK", 14025.3, "W1XYZ-5", T + 4, "CQ CQ CQ up 2 listening there B"), true},
        {"0.31 kHz apart", spot("VK0EK", 14025.31, "W1XYZ", T, "CQ CQ CQ up 2 listening here A"), false},
        {"5 minutes apart", spot("VK0EK", 14025.0, "W1XYZ", T + 5, "CQ CQ CQ up 2 listening here A"), false},
        {"comment differs early", spot("VK0EK", 14025.0, "W1XYZ", T, "CQ up 3"), false},
        {"call case differs", spot("vk0ek", 14025.0, "W1XYZ", T, "CQ CQ CQ up 2 listening here A"), false},
        {"other spotter", spot("VK0EK", 14025.0, "W2XYZ", T, "CQ CQ CQ up 2 listening here A"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ring.IsDupe(c.s), c.dupe);
    }
}

TEST(RecentSpotRing, The201stSpotOverwritesSlotZero)
{
    RecentSpotRing ring;
    // K0 to K200 are recorded; number 200 lands in slot 200 mod 200 = 0 and pushes out K0, while
    // K1 stays.
    for (int i = 0; i < 201; ++i)
        ring.Record(spot(QStringLiteral("K%1").arg(i).toUtf8().constData(), 14000 + i, "W1XYZ", T));
    EXPECT_EQ(ring.slot(0).RingCall, QStringLiteral("K200"));
    EXPECT_EQ(ring.slot(1).RingCall, QStringLiteral("K1"));
    EXPECT_FALSE(ring.IsDupe(spot("K0", 14000, "W1XYZ", T)));
    EXPECT_TRUE(ring.IsDupe(spot("K1", 14001, "W1XYZ", T)));
}

// A full ring finds the repeat of a spot in any slot, also where other
// slots of the same eight hold the same call on other frequencies.
TEST(RecentSpotRing, ARepeatIsFoundInEverySlot)
{
    RecentSpotRing ring;
    for (int i = 0; i < RecentSpotRing::Slots; ++i) {
        const QByteArray call = i % 3 == 0 ? QByteArray("K1ABC") : "K" + QByteArray::number(i);
        ring.Record(spot(call.constData(), 14000 + i, "W1XYZ", T));
    }
    for (int i = 0; i < RecentSpotRing::Slots; ++i) {
        SCOPED_TRACE(i);
        const QByteArray call = i % 3 == 0 ? QByteArray("K1ABC") : "K" + QByteArray::number(i);
        EXPECT_TRUE(ring.IsDupe(spot(call.constData(), 14000 + i, "W1XYZ", T)));
        EXPECT_FALSE(ring.IsDupe(spot(call.constData(), 14000.5 + i, "W1XYZ", T)));
    }
}

// Round after round of the ring, with calls that come back and calls seen
// once: a spot is a repeat exactly while it is among the last 200 recorded,
// whichever slot holds it; after the display is cleared none is, until it
// is recorded again.
TEST(RecentSpotRing, ARepeatIsFoundExactlyWhileItsSlotHoldsIt)
{
    RecentSpotRing ring;
    auto nth = [](int n) {
        const QByteArray call = n % 4 == 0 ? "K1ABC" : "K" + QByteArray::number(n);
        return spot(call.constData(), 14000 + n, "W1XYZ", T);
    };
    constexpr int kSlots = RecentSpotRing::Slots;
    for (int n = 0; n < 5 * kSlots + 37; ++n) {
        ring.Record(nth(n));
        // 97 shares no factor with 200, so the checks fall at shifting places in the ring: slot
        // 97, then 194, then 91 for n = 291.
        if (n % 97 != 0)
            continue;
        // back = 199 is the oldest spot still held and 200 the first one overwritten; back <= n
        // keeps the number from going below zero.
        for (int back = 0; back <= n && back < kSlots + 3; ++back)
            ASSERT_EQ(ring.IsDupe(nth(n - back)), back < kSlots) << n << " " << back;
    }
    ring.clearCalls();
    for (int n = 0; n < kSlots; ++n)
        ASSERT_FALSE(ring.IsDupe(nth(5 * kSlots + 36 - n)));
    ring.Record(nth(7));
    EXPECT_TRUE(ring.IsDupe(nth(7)));
    EXPECT_FALSE(ring.IsDupe(nth(8)));
}

TEST(SkimmerStore, DuplicateWithin300HzAndTwoMinutes)
{
    const struct
    {
        const char *name;
        double freq;
        int minutes;
        bool dupe;
    } cases[] = {{"300 Hz, 2 min", 14025.3, 2, true},
                 {"301 Hz", 14025.301, 0, false},
                 {"3 minutes", 14025.0, 3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each row keeps earlier rows out of the scan. The two spotters differ,
        // since this check does not compare them.
        SkimmerStore store;
        store.ResetDupeTable();
        const CurrentSpot first = spot("VK0EK", 14025.0, "DK0XX-#", T);
        EXPECT_FALSE(store.SkimmerDupeCheck(first, T, u"DL1ABC", false));
        store.StoreSkimmerSpot(first);
        const CurrentSpot again = spot("VK0EK", c.freq, "W3LPL-#", T + c.minutes);
        EXPECT_EQ(store.SkimmerDupeCheck(again, T + c.minutes, u"DL1ABC", false), c.dupe);
    }
}

TEST(SkimmerStore, OwnCallShowDupesAndOldSpotsAreNeverDuplicates)
{
    SkimmerStore store;
    store.ResetDupeTable();
    const CurrentSpot own = spot("DL1ABC", 14025.0, "DK0XX-#", T);
    store.StoreSkimmerSpot(own);
    EXPECT_FALSE(store.SkimmerDupeCheck(own, T, u"DL1ABC", false));
    const CurrentSpot other = spot("VK0EK", 14025.0, "DK0XX-#", T);
    store.StoreSkimmerSpot(other);
    EXPECT_FALSE(store.SkimmerDupeCheck(other, T, u"DL1ABC", true));
    EXPECT_TRUE(store.SkimmerDupeCheck(other, T, u"DL1ABC", false));
    // Six minutes behind the clock: new, without a scan.
    EXPECT_FALSE(store.SkimmerDupeCheck(other, T + 6, u"DL1ABC", false));
    // Four checks were made and only the third counted as a repeat: 1 / 4 = 25.00%. Storing a spot
    // adds to neither counter, and the seen flag stays set although the last check found nothing.
    EXPECT_EQ(store.SkimmerSpotCount, 4);
    EXPECT_EQ(store.SkimmerDupeCount, 1);
    EXPECT_TRUE(store.SkimmerDupeSeen);
    EXPECT_EQ(store.SkimmerDupeCaption(), QStringLiteral("Skimmer Dupes =  25.00%"));
}

TEST(SkimmerStore, GrowsUnderFastTrafficWrapsUnderSlowTrafficAndHasABound)
{
    SkimmerStore store;
    store.ResetDupeTable();
    EXPECT_EQ(store.SkimmerDupeCaption(), QStringLiteral("Skimmer Dupes =  00.00%"));
    // None of these same-minute spots is old enough to overwrite, so the 1001st makes the table
    // grow from 1000 to 1200. The newest index counts from 1.
    for (int i = 0; i < 1001; ++i)
        store.StoreSkimmerSpot(spot("VK0EK", 14000 + i, "DK0XX-#", T));
    EXPECT_EQ(store.SkimmerStoreSize(), 1200);
    EXPECT_EQ(store.SkimmerNewest(), 1001);

    SkimmerStore slow;
    slow.ResetDupeTable();
    for (int i = 0; i < 1001; ++i) { // 20 minutes of traffic, tested and stored as live
        const CurrentSpot s = spot("VK0EK", 14000 + i, "DK0XX-#", T + i / 50);
        EXPECT_FALSE(slow.SkimmerDupeCheck(s, T + i / 50, u"", false));
        slow.StoreSkimmerSpot(s);
    }
    // At the 1001st spot the oldest is 20 minutes old and gives up its slot, so the size stays
    // 1000.
    EXPECT_EQ(slow.SkimmerStoreSize(), 1000);
    EXPECT_EQ(slow.SkimmerNewest(), 1);
    // A spot right after the wrap is still found among the newest.
    const CurrentSpot last = spot("VK0EK", 14000 + 999, "DK0XX-#", T + 20);
    // This frequency was stored at T + 19 in slot 1000, so the scan has to reach from slot 1
    // across the table's end.
    EXPECT_TRUE(slow.SkimmerDupeCheck(last, T + 20, u"", false));

    SkimmerStore flood;
    flood.ResetDupeTable();
    for (int i = 0; i < SkimmerStore::SkimmerStoreLimit + 5000; ++i)
        flood.StoreSkimmerSpot(spot("VK0EK", 14000, "DK0XX-#", T));
    EXPECT_LE(flood.SkimmerStoreSize(), SkimmerStore::SkimmerStoreLimit);
}
