#include "base/ThreadSafeList.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/BlockPosition.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::ThreadSafeList;

std::vector<int> Live(const ThreadSafeList<int>& list) {
    std::vector<int> out;
    for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

TEST(ThreadSafeList, NewListIsEmpty) {
    ThreadSafeList<int> list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(0));
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), ThreadSafeList<int>::DefaultCapacity);
}

TEST(ThreadSafeList, ClearKeepsSlotsAndAddRefillsThem) {
    ThreadSafeList<int> list;
    list.Add(1);
    list.Add(2);
    list.Add(3);
    EXPECT_EQ(Live(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.PlainCount(), 3);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(1));
    EXPECT_EQ(list.PlainCount(), 3);
    EXPECT_EQ(list[2], 3);

    list.Add(4);
    EXPECT_EQ(Live(list), (std::vector<int>{4}));
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[2], 3);
    EXPECT_EQ(list.PlainCount(), 3);
}

TEST(ThreadSafeList, RemoveAtKeepsOrderAndResetsTheVacatedSlot) {
    ThreadSafeList<int> list;
    for (int v : {1, 2, 3}) list.Add(v);
    list.RemoveAt(1);
    EXPECT_EQ(Live(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list[2], 0);
    list.Add(9);
    EXPECT_EQ(Live(list), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(list.PlainCount(), 3);

    list.RemoveAt(list.Count() - 1);
    EXPECT_EQ(Live(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list[2], 0);

    for (std::int32_t bad : {-1, 2, 7}) {
        list.RemoveAt(bad);
        EXPECT_EQ(Live(list), (std::vector<int>{1, 3})) << "index " << bad;
    }
}

TEST(ThreadSafeList, DuplicatesAreStoredAndRemovedOneAtATime) {
    ThreadSafeList<int> list;
    list.Add(5);
    list.Add(5);
    list.RemoveAt(0);
    EXPECT_TRUE(list.Contains(5));
    EXPECT_EQ(list.Count(), 1);
}

TEST(ThreadSafeList, ContainsUsesTheElementsOwnEquality) {
    ThreadSafeList<BlockPosition> positions;
    positions.Add(BlockPosition(1, 2, 3));
    EXPECT_TRUE(positions.Contains(BlockPosition(1, 2, 3)));
    EXPECT_FALSE(positions.Contains(BlockPosition(1, 2, 4)));

    // References: only the very same object is found, not an equal one.
    int a = 7;
    int b = 7;
    ThreadSafeList<int*> references;
    references.Add(&a);
    EXPECT_TRUE(references.Contains(&a));
    EXPECT_FALSE(references.Contains(&b));
}

TEST(ThreadSafeList, CapacityGrowsOnlyWhenEverySlotIsTaken) {
    ThreadSafeList<int> list(100);
    for (int i = 0; i < 100; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 100);
    list.Add(100);
    EXPECT_GT(list.Capacity(), 100);

    // A queue that is cleared and refilled never grows past its largest fill.
    const std::int32_t grown = list.Capacity();
    for (int round = 0; round < 5; ++round) {
        list.Clear();
        for (int i = 0; i < 101; ++i) list.Add(i);
    }
    EXPECT_EQ(list.Capacity(), grown);
}

TEST(ThreadSafeList, ElementsSurviveManySegmentGrowths) {
    for (std::int32_t capacity : {1, 3, 32}) {
        ThreadSafeList<int> list(capacity);
        for (int i = 0; i < 5000; ++i) list.Add(i * 7);
        ASSERT_EQ(list.Count(), 5000);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(list[i], i * 7) << "capacity " << capacity << " index " << i;
    }
}

TEST(ThreadSafeList, PlainViewLeavesTheLiveRangeAlone) {
    ThreadSafeList<int> list;
    list.PlainAdd(4);
    list.PlainAdd(5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(4));
    EXPECT_EQ(list.PlainCount(), 2);
    EXPECT_EQ(list[0], 4);
    EXPECT_EQ(list[1], 5);
}

// Readers walk the list without a lock while a writer keeps growing it through many segments:
// every element below the count a reader has read must be complete. Run under ThreadSanitizer
// this also proves the walk is free of data races.
template <typename T, typename Make>
void ReadWhileGrowing(Make make) {
    constexpr int Total = 20000;
    ThreadSafeList<T> list(2);
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            std::int32_t seen = 0;
            while (seen < Total) {
                seen = list.Count();
                for (std::int32_t i = 0; i < seen; ++i) {
                    if (!(list[i] == make(i))) wrong = true;
                }
                list.Contains(make(seen));
            }
        });
    }
    for (int i = 0; i < Total; ++i) list.Add(make(i));
    for (auto& t : readers) t.join();
    EXPECT_FALSE(wrong.load());
}

TEST(ThreadSafeListConcurrency, ReadersSeeCompleteElementsWhileTheStoreGrows) {
    ReadWhileGrowing<std::int32_t>([](int i) { return static_cast<std::int32_t>(i); });
    ReadWhileGrowing<BlockPosition>([](int i) { return BlockPosition(i, -i, i * 2); });
}

// The chunk queues: producers Contains-then-Add, one consumer walks up to the count and clears
// when it has caught up, so slots are refilled while stale readers may still look at them.
TEST(ThreadSafeListConcurrency, QueueWithClearIsRaceFreeForReferences) {
    std::vector<int> objects(64);
    ThreadSafeList<int*> queue;
    std::atomic<bool> done{false};
    std::atomic<bool> wrong{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < 2; ++p) {
        producers.emplace_back([&, p] {
            for (int round = 0; round < 3000; ++round) {
                int* item = &objects[static_cast<std::size_t>((round * 2 + p) % 64)];
                if (!queue.Contains(item)) queue.Add(item);
            }
        });
    }
    std::thread consumer([&] {
        std::int32_t position = 0;
        while (!done.load()) {
            const std::int32_t n = queue.Count();
            for (; position < n; ++position) {
                int* item = queue[position];
                if (item < objects.data() || item >= objects.data() + objects.size()) wrong = true;
            }
            if (position >= queue.Count()) {
                queue.Clear();
                position = 0;
            }
        }
    });
    for (auto& t : producers) t.join();
    done = true;
    consumer.join();
    EXPECT_FALSE(wrong.load());
}

}  // namespace
