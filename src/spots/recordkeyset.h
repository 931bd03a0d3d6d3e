#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// A set of 64-bit keys (hashes of log records), the keys of one minute of a
// day's log. Open addressing with linear probing in one block of slots, a
// power of two of them, never more than three quarters full: a lookup reads
// one or two cache lines, and an insert moves nothing. A minute of a flood
// holds some ten thousand keys, so the minute in use stays in the cache
// while the day's other minutes lie cold. Slot value 0 means empty; the key
// 0 is kept apart.
class RecordKeySet
{
public:
    bool contains(std::uint64_t key) const;
    // False when the key was there already.
    bool insert(std::uint64_t key);
    // False when the key was not there.
    bool erase(std::uint64_t key);
    // Gives the memory back too.
    void clear();
    std::size_t size() const { return size_; }

private:
    // Odd, so the multiplication is one-to-one; its top bits pick the slot,
    // so keys alike in their low or high bits still spread over the block.
    static constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

    std::size_t home(std::uint64_t key) const { return std::size_t((key * kMix) >> shift_); }
    // Where the key is, or the empty slot where it would go.
    std::size_t find(std::uint64_t key) const
    {
        std::size_t i = home(key);
        while (slots_[i] != 0 && slots_[i] != key)
            i = (i + 1) & mask_;
        return i;
    }
    void grow();

    std::unique_ptr<std::uint64_t[]> slots_;
    std::size_t mask_ = 0; // slots - 1, when there are slots
    int shift_ = 64;       // 64 - log2(slots)
    std::size_t size_ = 0;
    bool hasZero_ = false;
};
