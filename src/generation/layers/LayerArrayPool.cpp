#include "generation/layers/LayerArrayPool.h"

#include <memory>
#include <vector>

namespace Kestrovan {

namespace {

struct PooledArray {
    std::unique_ptr<int[]> data;
    int length = 0;
};

struct PoolState {
    int largeArrayLength = LayerArrayPool::SmallArrayLength;
    std::vector<PooledArray> freeSmall, usedSmall, freeLarge, usedLarge;
    // Large arrays outgrown by a longer request during a query: callers may still hold them, so
    // they are freed only at the next ReleaseAll.
    std::vector<PooledArray> retired;
    std::size_t made = 0;
};

PoolState& State() {
    thread_local PoolState state;
    return state;
}

std::span<int> Take(std::vector<PooledArray>& from, std::vector<PooledArray>& to, int length, PoolState& s) {
    if (!from.empty()) {
        to.push_back(std::move(from.back()));
        from.pop_back();
    } else {
        to.push_back(
            PooledArray{std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(length)), length});
        ++s.made;
    }
    return {to.back().data.get(), static_cast<std::size_t>(to.back().length)};
}

void MoveAll(std::vector<PooledArray>& from, std::vector<PooledArray>& to) {
    for (auto& a : from) to.push_back(std::move(a));
    from.clear();
}

}  // namespace

std::span<int> LayerArrayPool::Acquire(int length) {
    PoolState& s = State();
    if (length <= SmallArrayLength) return Take(s.freeSmall, s.usedSmall, SmallArrayLength, s);
    if (length > s.largeArrayLength) {
        s.largeArrayLength = length;
        MoveAll(s.freeLarge, s.retired);
        MoveAll(s.usedLarge, s.retired);
    }
    return Take(s.freeLarge, s.usedLarge, s.largeArrayLength, s);
}

void LayerArrayPool::ReleaseAll() {
    // Arrays that were already free stay free: dropping them would make a query that needs more
    // arrays than the one before it allocate again on every alternation.
    PoolState& s = State();
    s.retired.clear();
    MoveAll(s.usedLarge, s.freeLarge);
    MoveAll(s.usedSmall, s.freeSmall);
}

void LayerArrayPool::FreeAll() {
    PoolState& s = State();
    const std::size_t made = s.made;
    s = PoolState{};
    s.made = made;
}

int LayerArrayPool::LargeArrayLength() {
    return State().largeArrayLength;
}

std::size_t LayerArrayPool::ArraysMade() {
    return State().made;
}

}  // namespace Kestrovan
