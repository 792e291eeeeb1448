#pragma once
// The interface transition that glides a dropped icon back into its slot, as the pointer carrier
// drives it: the interface tree's transitions implement it. Main thread only.
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Kestrovan {

class SnapTransition {
public:
    virtual ~SnapTransition() = default;

    // The forward animation is running (the glide back is under way).
    virtual bool IsTransitioningIn() const = 0;
    // Points the moving part at target, gliding its local position from start to end.
    virtual void SetMovingPart(engine::Transform& target, const glm::vec3& start, const glm::vec3& end) = 0;
    virtual void TriggerTransition() = 0;
    virtual void Stop() = 0;
};

}  // namespace Kestrovan
