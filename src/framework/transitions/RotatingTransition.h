#pragma once
// Turns the owning object's local Euler angles from startPoint (v = 0) to endPoint (v = 1), in
// degrees, not clamped. With reverseNegativeRotations every axis turns the positive way (350 to
// 10 is +20).
#include "engine/core/Math.h"
#include "framework/transitions/BaseTransition.h"

namespace TransitionalObjects {

class RotatingTransition : public engine::Cloneable<RotatingTransition, BaseTransition> {
public:
    RotatingTransition() = default;
    RotatingTransition(const RotatingTransition&) = default;

    bool reverseNegativeRotations = false;
    engine::Vector3 startPoint{0.0f};
    engine::Vector3 endPoint{0.0f};
    engine::Vector3 minStart{0.0f}, maxStart{0.0f};
    engine::Vector3 minEnd{0.0f}, maxEnd{0.0f};
    bool deviateStart = false;
    bool deviateEnd = false;

    void ApplyValue(float v) override;
    // The end point is re-picked (deviateEnd) before the base decides whether the trigger acts.
    void TriggerTransition(bool force) override;
    void TriggerFadeOut() override;
};

class ScalingTransition : public engine::Cloneable<ScalingTransition, BaseTransition> {
public:
    ScalingTransition() = default;
    ScalingTransition(const ScalingTransition&) = default;

    engine::Transform* transform = nullptr;  // unset: the parent's, taken at the first ApplyValue
    engine::Vector3 startPoint{0.0f};
    engine::Vector3 endPoint{1.0f};

    void ApplyValue(float v) override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace TransitionalObjects
