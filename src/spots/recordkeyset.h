#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// A set of 64-bit keys (hashes of log records), the keys of one minute of a
// day's log. Open addressing with linear probing in one block of slots,
// never more than four fifths full, grown by half again when it would be:
// a lookup reads one or two cache lines, an insert moves nothing, and the
// block holds about twelve bytes a key on average (one doubled at three
// quarters full, fourteen). A minute of a flood holds some ten thousand keys,
// so the minute in use stays in the cache while the day's other minutes lie
// cold. Slot value 0 means empty; the key 0 is kept apart.
class RecordKeySet
{
public:
    bool contains(std::uint64_t key) const;
    // Starts loading the slot where a lookup of key begins.
    void prefetch(std::uint64_t key) const
    {
        if (slots_)
            __builtin_prefetch(&slots_[home(key)]);
    }
    // False when the key was there already.
    bool insert(std::uint64_t key);
    // False when the key was not there.
    bool erase(std::uint64_t key);
    // Gives the memory back too.
    void clear();
    std::size_t size() const { return size_; }

private:
    // Odd, so the multiplication is one-to-one; the product scaled to the
    // block picks the slot, so keys alike in their low or high bits still
    // spread over it.
    static constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

    std::size_t home(std::uint64_t key) const
    {
        return std::size_t((static_cast<unsigned __int128>(key * kMix) * slotCount_) >> 64);
    }
    std::size_t next(std::size_t i) const { return i + 1 == slotCount_ ? 0 : i + 1; }
    // Where the key is, or the empty slot where it would go.
    std::size_t find(std::uint64_t key) const
    {
        std::size_t i = home(key);
        while (slots_[i] != 0 && slots_[i] != key)
            i = next(i);
        return i;
    }
    void grow();

    std::unique_ptr<std::uint64_t[]> slots_;
    std::size_t slotCount_ = 0;
    std::size_t size_ = 0;
    bool hasZero_ = false;
};
