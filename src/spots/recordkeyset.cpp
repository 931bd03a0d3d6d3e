#include "spots/recordkeyset.h"
#include <cstring>

namespace {
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull; // odd: the map is one-to-one

std::uint64_t load(const unsigned char *p)
{
    std::uint64_t v = 0;
    for (int i = 5; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void store(unsigned char *p, std::uint64_t v)
{
    for (int i = 0; i < 6; ++i, v >>= 8)
        p[i] = static_cast<unsigned char>(v);
}
}

RecordKeySet::Place RecordKeySet::placeOf(std::uint64_t key)
{
    // Mixed first: a group must not depend on how well the key's own top
    // bits are spread.
    const std::uint64_t m = key * kMix;
    return {std::size_t(m >> (64 - kGroupBits)), int(m >> kStoredBits) & (kRuns - 1),
            m & ((std::uint64_t(1) << kStoredBits) - 1)};
}

std::uint32_t RecordKeySet::lowerBound(const Group &g, const Place &place)
{
    static_assert(kStoredBytes == 6, "load and store move 6 bytes");
    std::uint32_t lo = place.run == 0 ? 0 : g.ends[std::size_t(place.run - 1)];
    std::uint32_t hi = g.ends[std::size_t(place.run)];
    const unsigned char *keys = g.keys.get();
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (load(keys + mid * kStoredBytes) < place.stored)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool RecordKeySet::contains(std::uint64_t key) const
{
    if (groups_.empty())
        return false;
    const Place place = placeOf(key);
    const Group &g = groups_[place.group];
    const std::uint32_t at = lowerBound(g, place);
    return at < g.ends[std::size_t(place.run)] && load(g.keys.get() + at * kStoredBytes) == place.stored;
}

bool RecordKeySet::insert(std::uint64_t key)
{
    if (groups_.empty())
        groups_.resize(std::size_t(1) << kGroupBits);
    const Place place = placeOf(key);
    Group &g = groups_[place.group];
    const std::uint32_t at = lowerBound(g, place);
    if (at < g.ends[std::size_t(place.run)] && load(g.keys.get() + at * kStoredBytes) == place.stored)
        return false;
    const std::uint32_t size = g.ends[kRuns - 1];
    const std::size_t front = at * kStoredBytes;
    const std::size_t back = (size - at) * kStoredBytes;
    if (size == g.capacity) {
        // A few keys more at a time: a doubling block would leave a third of
        // the memory unused on average. The new key goes in as the keys move.
        const std::uint32_t capacity = size + 8 + size / 16;
        std::unique_ptr<unsigned char[]> grown(new unsigned char[capacity * kStoredBytes]);
        if (size > 0) {
            std::memcpy(grown.get(), g.keys.get(), front);
            std::memcpy(grown.get() + front + kStoredBytes, g.keys.get() + front, back);
        }
        g.keys = std::move(grown);
        g.capacity = capacity;
    } else {
        std::memmove(g.keys.get() + front + kStoredBytes, g.keys.get() + front, back);
    }
    store(g.keys.get() + front, place.stored);
    for (int run = place.run; run < kRuns; ++run)
        ++g.ends[std::size_t(run)];
    ++size_;
    return true;
}

bool RecordKeySet::erase(std::uint64_t key)
{
    if (groups_.empty())
        return false;
    const Place place = placeOf(key);
    Group &g = groups_[place.group];
    const std::uint32_t at = lowerBound(g, place);
    if (at >= g.ends[std::size_t(place.run)] || load(g.keys.get() + at * kStoredBytes) != place.stored)
        return false;
    const std::uint32_t size = g.ends[kRuns - 1];
    std::memmove(g.keys.get() + at * kStoredBytes, g.keys.get() + (at + 1) * kStoredBytes,
                 (size - at - 1) * kStoredBytes);
    for (int run = place.run; run < kRuns; ++run)
        --g.ends[std::size_t(run)];
    --size_;
    return true;
}

void RecordKeySet::clear()
{
    // The memory goes too: the next day starts small.
    std::vector<Group>().swap(groups_);
    size_ = 0;
}
