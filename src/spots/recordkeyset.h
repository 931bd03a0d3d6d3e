#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The keys (64-bit hashes) of the records one daily-log file holds. A day of
// a busy flood holds a million of them, so they are kept compactly: sorted
// runs of plain keys in buckets chosen by the key's top bits, each grown a
// few keys at a time. That costs little more than the keys themselves (a
// hash set costs half as much again, and twice as much while it rehashes),
// and no step ever copies more than one small bucket.
class RecordKeySet
{
public:
    bool contains(std::uint64_t key) const;
    // False when the key was there already.
    bool insert(std::uint64_t key);
    void clear();
    std::size_t size() const { return size_; }

private:
    static constexpr int kBucketBits = 12;
    std::size_t bucketOf(std::uint64_t key) const
    {
        // Mixed first: a bucket must not depend on how well the key's own
        // top bits are spread.
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
    }

    std::vector<std::vector<std::uint64_t>> buckets_;
    std::size_t size_ = 0;
};
