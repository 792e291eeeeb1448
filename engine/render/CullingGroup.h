#pragma once
// Watches an array of bounding spheres against a camera's view and reports each sphere whose
// visible state changed. The array stays the caller's: it may move spheres in place between
// updates, and hands a new array (after growing it) through SetBoundingSpheres again.
// Every sphere starts invisible, so the first update reports the visible ones.
// Main thread only.
#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Camera;

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    std::function<void(const CullingGroupEvent&)> onStateChanged;
    // The camera whose view the renderer tests each frame; null leaves the group idle unless
    // Update is called by hand.
    Camera* targetCamera = nullptr;

    // The spheres watched are the first `count` of the span (all of it until a count is set).
    void SetBoundingSpheres(std::span<const BoundingSphere> spheres);
    // Clamped to the array's length (with an error line), so a too-large count cannot read past
    // it.
    void SetBoundingSphereCount(int count);
    int boundingSphereCount() const { return count_; }
    bool IsVisible(int index) const;

    // Tests every watched sphere against the volume and calls onStateChanged for each change,
    // in index order. Spheres dropped by a smaller count become invisible silently.
    void Update(const Frustum& frustum);
    // Stops all reporting; the group never calls back again.
    void Dispose();
    bool disposed() const { return disposed_; }

    // Every live group, for the renderer's per-frame pass.
    static const std::vector<CullingGroup*>& All();

private:
    std::span<const BoundingSphere> spheres_;
    std::vector<std::uint8_t> visible_;
    int count_ = 0;
    bool disposed_ = false;
};

}  // namespace engine
