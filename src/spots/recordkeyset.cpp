#include "spots/recordkeyset.h"

namespace {
constexpr std::size_t kFirstSlots = 16;
}

bool RecordKeySet::contains(std::uint64_t key) const
{
    if (key == 0)
        return hasZero_;
    return slots_ && slots_[find(key)] == key;
}

bool RecordKeySet::insert(std::uint64_t key)
{
    if (key == 0) {
        if (hasZero_)
            return false;
        hasZero_ = true;
        ++size_;
        return true;
    }
    if ((size_ + 1) * 5 > slotCount_ * 4) {
        // Grown before the lookup: a key already there is found in the new
        // block as well.
        if (slots_ && slots_[find(key)] == key)
            return false;
        grow();
    }
    const std::size_t i = find(key);
    if (slots_[i] == key)
        return false;
    slots_[i] = key;
    ++size_;
    return true;
}

bool RecordKeySet::erase(std::uint64_t key)
{
    if (key == 0) {
        if (!hasZero_)
            return false;
        hasZero_ = false;
        --size_;
        return true;
    }
    if (!slots_)
        return false;
    std::size_t hole = find(key);
    if (slots_[hole] != key)
        return false;
    // The keys after the hole that probed past it move back into it, so no
    // lookup stops early at an empty slot.
    for (std::size_t j = next(hole); slots_[j] != 0; j = next(j)) {
        const std::size_t h = home(slots_[j]);
        const bool between = hole <= j ? (hole < h && h <= j) : (hole < h || h <= j);
        if (!between) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = 0;
    --size_;
    return true;
}

void RecordKeySet::grow()
{
    const std::size_t old = slotCount_;
    slotCount_ = old ? old + old / 2 : kFirstSlots;
    std::unique_ptr<std::uint64_t[]> was = std::move(slots_);
    slots_.reset(new std::uint64_t[slotCount_]());
    for (std::size_t i = 0; i < old; ++i)
        if (was[i] != 0)
            slots_[find(was[i])] = was[i];
}

void RecordKeySet::clear()
{
    slots_.reset();
    slotCount_ = 0;
    size_ = 0;
    hasZero_ = false;
}
