/*
 * Turns or scales a transform by adding v times the difference between two points to the first.
 * Rotation acts on the owner, and its trigger methods may pick new random points before the base
 * takes over. Scaling may have a target of its own, which is remapped on cloning.
 */
#include "framework/transitions/RotatingTransition.h"

#include "engine/core/GameObject.h"
#include "framework/transitions/MovingTransition.h"
#include "framework/transitions/TransitionalObject.h"

namespace TransitionalObjects {

void RotatingTransition::ApplyValue(float v) {
    if (!parent) return;
    engine::Vector3 d = endPoint - startPoint;
    // From 350 to 10 the difference is -340, which becomes 20, so v = 0.5 gives 360 degrees, the
    // same as 0.
    if (reverseNegativeRotations)
        for (int axis = 0; axis < 3; ++axis)
            if (d[axis] < 0.0f) d[axis] += 360.0f;
    parent->transform().SetLocalEulerAngles(startPoint + d * v);
}

void RotatingTransition::TriggerTransition(bool force) {
    if (deviateEnd) endPoint = RandomPointBetween(minEnd, maxEnd);
    BaseTransition::TriggerTransition(force);
}

void RotatingTransition::TriggerFadeOut() {
    // The fade-out ends at v = 0, so this picks the rotation it will arrive at.
    if (deviateStart) startPoint = RandomPointBetween(minStart, maxStart);
    BaseTransition::TriggerFadeOut();
}

void ScalingTransition::ApplyValue(float v) {
    if (!transform && parent) transform = &parent->transform();
    if (!transform) return;
    transform->SetLocalScale(startPoint + (endPoint - startPoint) * v);
}

void ScalingTransition::OnCloned(const engine::CloneMap& map) {
    BaseTransition::OnCloned(map);
    transform = map.Map(transform);
}

}  // namespace TransitionalObjects
