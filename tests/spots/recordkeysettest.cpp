#include "spots/recordkeyset.h"
#include <gtest/gtest.h>
#include <random>
#include <set>

// The set against std::set on a minute's worth of keys and far more (the
// block grows many times), then a new day. The slot of a key comes from its
// top bits after mixing, and a full slot sends it on to the next, so the
// table holds keys that differ only in their low bits, only in their high
// bits (few slots for many keys: long runs of full slots), in one bit of
// each position, the ends of the range (0 marks an empty slot), and repeats
// of each.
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
    for (std::uint64_t high = 0; high < 0x10000; ++high)
        sample.push_back(0x0000ABCDEF012345ull | (high << 48));
    for (const std::uint64_t base : {0ull, ~0ull, 0x8000000000000000ull, 0x00FFFFFFFFFFFFFFull})
        for (int bit = 0; bit < 64; ++bit)
            sample.push_back(base ^ (1ull << bit));
    sample.insert(sample.end(), {0ull, ~0ull, 1ull, 0xFFFF000000000000ull, 0x0000FFFFFFFFFFFFull});
    for (int round = 0; round < 2; ++round) {
        for (std::uint64_t k : sample)
            ASSERT_EQ(keys.insert(k), model.insert(k).second) << std::hex << k;
        ASSERT_EQ(keys.size(), model.size());
    }
    for (std::uint64_t k : sample) {
        EXPECT_TRUE(keys.contains(k)) << std::hex << k;
        for (const std::uint64_t other : {k ^ 0x8000000000000000ull, k ^ 0x0001000000000000ull, k ^ 1ull, k + 1ull})
            EXPECT_EQ(keys.contains(other), model.count(other) == 1) << std::hex << other;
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

// Keys leave the set one by one: the keys that were sent on past an erased
// key's slot stay found; an erased key is found no more and can come back.
TEST(RecordKeySet, EraseTakesOutExactlyTheKeyGiven)
{
    RecordKeySet keys;
    std::set<std::uint64_t> model;
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> sample;
    for (int i = 0; i < 30000; ++i)
        sample.push_back(random());
    for (std::uint64_t k = 0; k < 200; ++k)
        sample.push_back(0x0000ABCDEF012345ull | (k << 48));
    for (std::uint64_t k : sample) {
        keys.insert(k);
        model.insert(k);
    }
    for (size_t i = 0; i < sample.size(); i += 2) {
        ASSERT_EQ(keys.erase(sample[i]), model.erase(sample[i]) == 1) << std::hex << sample[i];
        ASSERT_FALSE(keys.erase(sample[i])) << "erased twice";
    }
    ASSERT_EQ(keys.size(), model.size());
    for (std::uint64_t k : sample)
        ASSERT_EQ(keys.contains(k), model.count(k) == 1) << std::hex << k;
    EXPECT_FALSE(keys.erase(random()));
    for (size_t i = 0; i < sample.size(); i += 2)
        EXPECT_TRUE(keys.insert(sample[i]));
    EXPECT_EQ(keys.size(), sample.size());
    for (std::uint64_t k : sample)
        ASSERT_TRUE(keys.contains(k));
}
