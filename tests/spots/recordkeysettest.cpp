#include "spots/recordkeyset.h"
#include <gtest/gtest.h>
#include <random>
#include <set>

// The set against std::set on a day's worth of keys: random ones, ones that
// differ only in their low bits (the same bucket and neighbours in it), the
// ends of the range, and repeats of each, then a new day.
TEST(RecordKeySet, HoldsExactlyTheKeysInsertedUntilCleared)
{
    RecordKeySet keys;
    std::set<std::uint64_t> model;
    std::mt19937_64 random(24);
    std::vector<std::uint64_t> sample;
    for (int i = 0; i < 20000; ++i)
        sample.push_back(random());
    for (std::uint64_t k = 0; k < 300; ++k)
        sample.push_back(0x1234567800000000ull + k);
    sample.insert(sample.end(), {0ull, ~0ull, 1ull});
    for (int round = 0; round < 2; ++round) {
        for (std::uint64_t k : sample)
            ASSERT_EQ(keys.insert(k), model.insert(k).second) << k;
        ASSERT_EQ(keys.size(), model.size());
    }
    for (std::uint64_t k : sample) {
        EXPECT_TRUE(keys.contains(k));
        EXPECT_FALSE(keys.contains(k ^ 0x8000000000000000ull) && !model.count(k ^ 0x8000000000000000ull));
    }
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t k = random();
        EXPECT_EQ(keys.contains(k), model.count(k) == 1);
    }
    keys.clear();
    EXPECT_EQ(keys.size(), 0u);
    EXPECT_FALSE(keys.contains(sample.front()));
    EXPECT_TRUE(keys.insert(sample.front()));
}
