#include "spots/recordkeyset.h"
#include <algorithm>

bool RecordKeySet::contains(std::uint64_t key) const
{
    if (buckets_.empty())
        return false;
    const std::vector<std::uint64_t> &b = buckets_[bucketOf(key)];
    return std::binary_search(b.begin(), b.end(), key);
}

bool RecordKeySet::insert(std::uint64_t key)
{
    if (buckets_.empty())
        buckets_.resize(std::size_t(1) << kBucketBits);
    std::vector<std::uint64_t> &b = buckets_[bucketOf(key)];
    const auto at = std::lower_bound(b.begin(), b.end(), key);
    if (at != b.end() && *at == key)
        return false;
    if (b.size() == b.capacity()) {
        // A few keys more at a time: a doubling vector would leave a third of
        // the memory unused on average.
        const std::size_t index = std::size_t(at - b.begin());
        b.reserve(b.size() + 16 + b.size() / 8);
        b.insert(b.begin() + std::ptrdiff_t(index), key);
    } else {
        b.insert(at, key);
    }
    ++size_;
    return true;
}

void RecordKeySet::clear()
{
    // The memory goes too: the next day starts small.
    std::vector<std::vector<std::uint64_t>>().swap(buckets_);
    size_ = 0;
}
