#pragma once
// Moves a target (by default the owning object's transform) from startPoint (v = 0) to
// endPoint (v = 1), not clamped. Local and Absolute move its local or world position;
// InterfaceRect its anchored 3-D position; Difference moves the owning object's world position
// from where it stood at the trigger, only along the axes the move changes, the others following
// the object's live position.
#include "engine/core/Math.h"
#include "framework/transitions/BaseTransition.h"

namespace engine {
class Transform;
}

namespace TransitionalObjects {

enum class MoveMode : std::int32_t { Absolute = 0, Local = 1, Difference = 2, InterfaceRect = 3 };

// A point on the segment from a to b (one random number for all three axes).
engine::Vector3 RandomPointBetween(const engine::Vector3& a, const engine::Vector3& b);

class MovingTransition : public engine::Cloneable<MovingTransition, BaseTransition> {
public:
    MovingTransition() = default;
    MovingTransition(const MovingTransition&) = default;

    engine::Transform* transform = nullptr;  // unset: the parent's, taken at the first ApplyValue
    MoveMode type = MoveMode::Local;
    bool deviateStart = false;
    bool deviateEnd = false;
    bool startAtCurrent = false;
    bool endAtCurrent = false;
    engine::Vector3 differenceStartPoint{0.0f};
    engine::Vector3 startPoint{0.0f};
    engine::Vector3 endPoint{0.0f};
    engine::Vector3 minStart{0.0f}, maxStart{0.0f};
    engine::Vector3 minEnd{0.0f}, maxEnd{0.0f};

    void ApplyValue(float v) override;
    void TriggerTransition(bool force) override;
    void TriggerFadeOut() override;
    void TriggerTransitionWithoutDelay() override;
    void JumpToStart() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Transform* ParentTransform() const;
};

}  // namespace TransitionalObjects
