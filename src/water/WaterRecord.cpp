/*
 * Works out one block's water from two parallel vectors, where heights[i] is what sourceKeys[i]
 * brings. A source holds a single height and no keys, so the feed methods check isSource before
 * they search.
 */
#include "water/WaterRecord.h"

#include <algorithm>

namespace Kestrovan {

double WaterRecord::GetHeight() const {
    return heights.empty() ? 0.0 : *std::max_element(heights.begin(), heights.end());
}

bool WaterRecord::IsFedBy(std::int64_t key) const {
    return !isSource && std::find(sourceKeys.begin(), sourceKeys.end(), key) != sourceKeys.end();
}

double WaterRecord::FeedHeight(std::int64_t key, std::int64_t ownKey) const {
    if (isSource) return key == ownKey ? GetHeight() : 0.0;
    const auto found = std::find(sourceKeys.begin(), sourceKeys.end(), key);
    return found == sourceKeys.end() ? 0.0 : heights[static_cast<std::size_t>(found - sourceKeys.begin())];
}

// A new key counts as a change even if another feed is higher. An equal or lower height for a
// known key does not.
bool WaterRecord::AddFeed(std::int64_t key, double height) {
    if (isSource) return false;
    const auto found = std::find(sourceKeys.begin(), sourceKeys.end(), key);
    if (found == sourceKeys.end()) {
        sourceKeys.push_back(key);
        heights.push_back(height);
        return true;
    }
    double& current = heights[static_cast<std::size_t>(found - sourceKeys.begin())];
    if (height <= current) return false;
    current = height;
    return true;
}

std::pair<bool, bool> WaterRecord::DrainFeed(std::int64_t key) {
    if (isSource) return {false, false};
    const auto found = std::find(sourceKeys.begin(), sourceKeys.end(), key);
    if (found == sourceKeys.end()) return {false, false};
    const auto slot = static_cast<std::size_t>(found - sourceKeys.begin());
    double& height = heights[slot];
    height = height > 0.0 ? height - DrainStep : 0.0;
    // The band absorbs rounding: 0.666667 drops to 0.333334 and then to 0.000001, which counts as
    // empty. Falling water was set to 0 and lands here directly.
    if (height > -0.01 && height <= 0.01) {
        // Both vectors lose the same slot, or later feeds would pair with wrong keys.
        sourceKeys.erase(found);
        heights.erase(heights.begin() + static_cast<std::ptrdiff_t>(slot));
        return {false, true};
    }
    return {true, false};
}

void WaterRecord::Clear() {
    isSource = false;
    sourceKeys.clear();
    heights.clear();
}

}  // namespace Kestrovan
