/*
 * Remembers one visible flag per sphere and calls back only when a frustum test disagrees with it.
 * Constructor and destructor keep each group in a shared list that All() exposes. The spheres are
 * read in place through a span, so the caller's array must outlive its use here.
 */
#include "engine/render/CullingGroup.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {
std::vector<CullingGroup*>& Registry() {
    static std::vector<CullingGroup*> groups;
    return groups;
}
}  // namespace

CullingGroup::CullingGroup() {
    Registry().push_back(this);
}

CullingGroup::~CullingGroup() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<CullingGroup*>& CullingGroup::All() {
    return Registry();
}

// Watches the whole new array again, dropping any smaller count set before. Flags of kept indices
// survive, so growing from 3 to 5 adds two invisible spheres without reporting the first three
// anew.
void CullingGroup::SetBoundingSpheres(std::span<const BoundingSphere> spheres) {
    spheres_ = spheres;
    count_ = static_cast<int>(spheres.size());
    visible_.resize(spheres.size(), 0);
}

void CullingGroup::SetBoundingSphereCount(int count) {
    int limit = static_cast<int>(spheres_.size());
    if (count < 0 || count > limit) {
        Debug::LogError(fmt::format("CullingGroup: sphere count {} outside the array of {}; using {}", count,
                                    limit, std::clamp(count, 0, limit)));
        count = std::clamp(count, 0, limit);
    }
    // Cleared so that a sphere brought back by a larger count is reported again if visible.
    for (int i = count; i < count_; ++i) visible_[static_cast<size_t>(i)] = 0;
    count_ = count;
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < count_ && visible_[static_cast<size_t>(index)] != 0;
}

void CullingGroup::Update(const Frustum& frustum) {
    if (disposed_) return;
    for (int i = 0; i < count_; ++i) {
        bool now = frustum.Intersects(spheres_[static_cast<size_t>(i)]);
        auto& was = visible_[static_cast<size_t>(i)];
        if (now == (was != 0)) continue;
        // Stored before the callback, which may resize visible_ and leave this reference dangling.
        was = now ? 1 : 0;
        if (onStateChanged) onStateChanged(CullingGroupEvent{i, now, !now});
        // The callback may dispose the group or hand over a new array.
        if (disposed_) return;
    }
}

// The group stays in All() until it is destroyed.
void CullingGroup::Dispose() {
    disposed_ = true;
    onStateChanged = nullptr;
    targetCamera = nullptr;
}

}  // namespace engine
