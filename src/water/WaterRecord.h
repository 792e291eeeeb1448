#pragma once
// The water of one world block: a source of its own, or the heights that each source feeding it
// brings (the largest wins). A height in (0, 1] is standing or flowing water, a negative one
// falling water.
#include <cstdint>
#include <utility>
#include <vector>

#include "base/BlockPosition.h"

namespace Kestrovan {

struct WaterRecord {
    static constexpr double DrainStep = 0.333333;

    bool isSource = false;
    BlockPosition position;
    std::vector<std::int64_t> sourceKeys;  // empty for a source
    std::vector<double> heights;           // one per key; a source holds one (1.0)

    // Largest height, 0 without any.
    double GetHeight() const;
    bool IsFedBy(std::int64_t key) const;
    // The height that key brings: all of it for the source itself, 0 when key does not feed it.
    double FeedHeight(std::int64_t key, std::int64_t ownKey) const;
    // Raises (or adds) the feed of key; a source never changes. True when something changed.
    bool AddFeed(std::int64_t key, double height);
    // Lowers the feed of key by one drain step (falling water empties at once). first: the
    // feed still holds water; second: the feed is gone.
    std::pair<bool, bool> DrainFeed(std::int64_t key);
    void Clear();
};

}  // namespace Kestrovan
