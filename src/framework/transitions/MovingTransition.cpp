/*
 * Moves a transform along the line from startPoint to endPoint, with v as the position on it. The
 * trigger methods settle the two points first, from the live position or a random pick, and then
 * hand over to the base state machine, which later calls ApplyValue. Points therefore have to be
 * captured before any value is applied, or the object would jump.
 */
#include "framework/transitions/MovingTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/transitions/TransitionalObject.h"

namespace TransitionalObjects {

// One factor for all axes keeps the point on the line: r = 0.25 between (0, 0, 0) and (4, 8, 0)
// gives (1, 2, 0).
engine::Vector3 RandomPointBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float r = engine::Random::Global().NextFloat();
    return a + (b - a) * r;
}

engine::Transform* MovingTransition::ParentTransform() const {
    return parent ? &parent->transform() : nullptr;
}

void MovingTransition::ApplyValue(float v) {
    if (!transform) transform = ParentTransform();
    if (!transform) {
        // With neither a target nor a parent there is nothing to move, so the transition ends
        // itself.
        Stop();
        return;
    }
    const engine::Vector3 d = endPoint - startPoint;
    switch (type) {
        case MoveMode::Absolute:
            transform->SetPosition(startPoint + d * v);
            break;
        case MoveMode::Local:
            transform->SetLocalPosition(startPoint + d * v);
            break;
        case MoveMode::Difference: {
            // This mode works on the owner's transform even when another target is set, because
            // differenceStartPoint is recorded from the owner.
            engine::Transform* own = ParentTransform();
            if (!own) break;
            const engine::Vector3 live = own->position();
            // An axis without travel takes the live value just before the write, so something else
            // can move the object along it. With d = (5, 0, 0) only x is driven from here.
            for (int axis = 0; axis < 3; ++axis)
                if (d[axis] == 0.0f) differenceStartPoint[axis] = live[axis];
            own->SetPosition(differenceStartPoint + d * v);
            break;
        }
        case MoveMode::InterfaceRect:
            // A target without a RectTransform is left as it is.
            if (auto* rect = transform->gameObject().GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition3D(startPoint + d * v);
            break;
    }
}

void MovingTransition::TriggerTransition(bool force) {
    // A transition that was never triggered counts as finished, so that the check below lets its
    // first unforced trigger through.
    if (state == TransitionState::AnyState) state = TransitionState::Finished;
    // Returning before the captures keeps a refused trigger from shifting the points of a move in
    // progress.
    if (!force && state != TransitionState::Finished && state != TransitionState::Waiting) return;
    if (engine::Transform* own = ParentTransform()) {
        differenceStartPoint = own->position();
        if (startAtCurrent && type == MoveMode::Local) startPoint = own->localPosition();
        if (startAtCurrent && type == MoveMode::Absolute) startPoint = own->position();
    }
    // Re-picked on each accepted trigger, so a repeated move can end somewhere else each time.
    if (deviateEnd) endPoint = RandomPointBetween(minEnd, maxEnd);
    BaseTransition::TriggerTransition(force);
}

void MovingTransition::TriggerFadeOut() {
    // The fade-out runs from v = 1 back to 0, so making the current position the end point lets it
    // leave from where the object now stands.
    if (endAtCurrent) {
        if (type == MoveMode::Local && ParentTransform()) endPoint = ParentTransform()->localPosition();
        if (type == MoveMode::Absolute) {
            engine::Transform* t = transform ? transform : ParentTransform();
            if (t) endPoint = t->position();
        }
    }
    // The start point is where the fade-out arrives, so this varies its destination.
    if (deviateStart) startPoint = RandomPointBetween(minStart, maxStart);
    BaseTransition::TriggerFadeOut();
}

void MovingTransition::TriggerTransitionWithoutDelay() {
    BaseTransition::TriggerTransitionWithoutDelay();
    // The base call applies no value itself, so the move has not yet altered the position read
    // here.
    if (engine::Transform* own = ParentTransform()) differenceStartPoint = own->position();
}

void MovingTransition::JumpToStart() {
    // The base applies the start value at once, so startPoint has to be refreshed first.
    if (startAtCurrent && ParentTransform()) {
        if (type == MoveMode::Local) startPoint = ParentTransform()->localPosition();
        if (type == MoveMode::Absolute) startPoint = ParentTransform()->position();
    }
    BaseTransition::JumpToStart();
}

void MovingTransition::OnCloned(const engine::CloneMap& map) {
    BaseTransition::OnCloned(map);
    // Points the clone at the counterpart of the original's target.
    transform = map.Map(transform);
}

}  // namespace TransitionalObjects
