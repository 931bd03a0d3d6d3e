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
    if (!slots_ || (size_ + 1) * 4 > (mask_ + 1) * 3) {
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
    for (std::size_t j = (hole + 1) & mask_; slots_[j] != 0; j = (j + 1) & mask_) {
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
    const std::size_t old = slots_ ? mask_ + 1 : 0;
    const std::size_t slots = old ? 2 * old : kFirstSlots;
    std::unique_ptr<std::uint64_t[]> was = std::move(slots_);
    slots_.reset(new std::uint64_t[slots]());
    mask_ = slots - 1;
    shift_ = 64;
    for (std::size_t n = slots; n > 1; n >>= 1)
        --shift_;
    for (std::size_t i = 0; i < old; ++i)
        if (was[i] != 0)
            slots_[find(was[i])] = was[i];
}

void RecordKeySet::clear()
{
    slots_.reset();
    mask_ = 0;
    shift_ = 64;
    size_ = 0;
    hasZero_ = false;
}
