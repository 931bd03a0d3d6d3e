#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The keys (64-bit hashes) of the records one daily-log file holds. A day of
// a busy flood holds a million of them, so they are kept compactly. A key is
// first mixed by an odd multiplier (a one-to-one map of 64-bit values, so no
// two keys meet); its top 12 bits choose a group, the next 4 a run within
// the group, and only the low 48 bits are stored: 6 bytes a key, in sorted
// runs, in one block per group grown a few keys at a time. That is three
// quarters of the plain keys (a hash set of them costs twice as much, three
// times while it rehashes), and no step copies more than one small group.
class RecordKeySet
{
public:
    bool contains(std::uint64_t key) const;
    // False when the key was there already.
    bool insert(std::uint64_t key);
    // False when the key was not there. The group keeps its block, which the
    // keys inserted next fill again.
    bool erase(std::uint64_t key);
    void clear();
    std::size_t size() const { return size_; }

private:
    static constexpr int kGroupBits = 12;
    static constexpr int kRunBits = 4;
    static constexpr int kRuns = 1 << kRunBits;
    static constexpr int kStoredBits = 64 - kGroupBits - kRunBits;
    static constexpr std::size_t kStoredBytes = kStoredBits / 8;
    static_assert(kStoredBits % 8 == 0);

    struct Group
    {
        // The stored parts, kStoredBytes each, run after run, each run sorted.
        std::unique_ptr<unsigned char[]> keys;
        std::uint32_t capacity = 0; // in keys
        // Where each run ends; the last is the group's size.
        std::array<std::uint32_t, kRuns> ends{};
    };
    struct Place
    {
        std::size_t group;
        int run;
        std::uint64_t stored;
    };
    static Place placeOf(std::uint64_t key);
    // The index of the first stored part of the run not below place.stored.
    static std::uint32_t lowerBound(const Group &g, const Place &place);

    std::vector<Group> groups_;
    std::size_t size_ = 0;
};
