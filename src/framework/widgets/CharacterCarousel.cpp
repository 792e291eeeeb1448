/*
 * Keeps one number, currentPosition, and derives from it the pose and sibling order of a row of
 * cloned elements. The pointer handlers on an element only change that number or the jump and
 * fling state; CharacterCarousel::Update then jumps, snaps or brakes, clamps the result and hands
 * each element its own share of it, which UpdatePosition turns into a transition percentage. A
 * jump has priority: braking and snapping wait until jumpTarget is back at -1.
 * offsetBetweenElements must not be zero, as it is a divisor throughout.
 */
#include "framework/widgets/CharacterCarousel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/transitions/MovingTransition.h"
#include "framework/transitions/RotatingTransition.h"
#include "framework/transitions/TransitionalObject.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

namespace OrvendaFramework {

using TransitionalObjects::MovingTransition;
using TransitionalObjects::RotatingTransition;

void CarouselElement::Start() {
    rectTransform = &engine::RectTransform::Of(gameObject());
    if (transition) transition->SetState(TransitionalObjects::TransitionState::TransitionIn);
}

void CarouselElement::Initialise(CharacterCarousel& owner, int i) {
    carousel = &owner;
    index = i;
}

// Mirrors the entry path in place: a start x of -300 becomes 300 and a start angle of 30 becomes
// 330. A second call restores the first values, so UpdatePosition checks flipped before calling.
void CarouselElement::Flip() {
    if (transition && transition->transitions.size() >= 2) {
        if (auto* move = dynamic_cast<MovingTransition*>(transition->transitions[0]))
            move->startPoint.x = -move->startPoint.x;
        if (auto* turn = dynamic_cast<RotatingTransition*>(transition->transitions[1])) {
            turn->reverseNegativeRotations = !turn->reverseNegativeRotations;
            turn->startPoint.y = 360.0f - turn->startPoint.y;
        }
    }
    flipped = !flipped;
}

void CarouselElement::UpdatePosition(float p, float edge) {
    if (!transition) return;
    auto* move = transition->transitions.empty()
                     ? nullptr
                     : dynamic_cast<MovingTransition*>(transition->transitions[0]);
    // rectTransform is set in Start, so it may still be null when the first position arrives.
    auto placeBeyond = [&] {
        if (move && rectTransform)
            rectTransform->SetAnchoredPosition3D(move->startPoint +
                                                 engine::Vector3((p - 2.0f) * edge, 0.0f, 0.0f));
    };
    // Past 2 the percentage stays at 0 and the distance is added by hand: p = 2.5 with edge 25
    // puts the element 12.5 beyond the mirrored start point.
    if (p > 2.0f) {
        if (!flipped) Flip();
        transition->SetToPercentage(0.0f);
        placeBeyond();
    } else if (p > 1.0f) {
        if (!flipped) Flip();
        transition->SetToPercentage(2.0f - p);
    } else if (p > 0.0f) {
        if (flipped) Flip();
        transition->SetToPercentage(p);
    } else {
        transition->SetToPercentage(0.0f);
        placeBeyond();
    }
}

// Turns pointer pixels into position units: on a 200 wide element a 50 pixel drag moves the
// carousel by 0.25. The minimum of 1 keeps the division valid while the rect has no width.
float CarouselElement::Width() const {
    return std::max(1.0f, engine::RectTransform::Of(gameObject()).rect().width);
}

void CarouselElement::OnBeginDrag(engine::PointerEventData&) {
    if (carousel) carousel->OnDragStart();
}

void CarouselElement::OnDrag(engine::PointerEventData& e) {
    if (carousel) carousel->currentPosition += e.delta.x / Width();
}

void CarouselElement::OnEndDrag(engine::PointerEventData& e) {
    if (carousel) carousel->OnDragEnd(e.delta.x / Width());
}

void CarouselElement::OnPointerClick(engine::PointerEventData& e) {
    if (carousel && e.button == 0) carousel->JumpToView(index);
}

void CarouselElement::OnCloned(const engine::CloneMap& map) {
    rectTransform = map.Map(rectTransform);
    carousel = map.Map(carousel);
    transition = map.Map(transition);
}

void CharacterCarousel::Start() {
    if (screensToSpawn < 0) {
        SetEnabled(false);
        return;
    }
    for (int i = 0; i < screensToSpawn && elementTemplate; ++i) {
        CarouselElement* element = engine::Instantiate(*elementTemplate, &transform());
        if (!element) continue;
        element->transform().SetLocalScale(engine::Vector3(1.0f));
        element->gameObject().name = "Element " + std::to_string(i);
        element->gameObject().SetActive(true);
        elements.push_back(element);
        element->Initialise(*this, i);
    }
    // The starting view is glided to, not set: 10 screens give index 5, with its centre at 3.5 for
    // an offset of 0.5.
    JumpToView(elements.empty() ? 0 : (screensToSpawn + 1) / 2);
}

float CharacterCarousel::maxPosition() const {
    // The last element's centre (the position of element screensToSpawn - 1).
    return static_cast<float>(screensToSpawn - 1) * offsetBetweenElements + 1.0f;
}

void CharacterCarousel::JumpToView(int i) {
    if (dragging) return;
    jumpTarget = static_cast<float>(i) * offsetBetweenElements + 1.0f;
    brakingProgress = jumpSpeed = jumpAcceleration = 0.0f;
    // Top speed is the distance counted in elements, so long and short glides take about the same
    // time. From 1 to 3.5 with offset 0.5 it is 5, and a frame of 0.01 s at that speed moves 5 x
    // 0.5 x 0.05 = 0.125.
    jumpMaxSpeed = std::abs(currentPosition - jumpTarget) / offsetBetweenElements;
}

void CharacterCarousel::OnDragStart() {
    jumpTarget = -1.0f;
    velocity = 0.0f;
    dragging = true;
}

void CharacterCarousel::OnDragEnd(float release) {
    dragging = false;
    releaseVelocity = velocity = release;
    brakingProgress = 0.0f;
    snapped = false;
    jumpTarget = -1.0f;
}

// Truncates, so the index rises only when the next centre is reached: 2.4 with offset 0.5 gives 2.
// Before the first Update the position is 0 and the index negative, which currentScreen answers
// with null.
int CharacterCarousel::currentScreenIndex() const {
    return static_cast<int>((currentPosition - 1.0f) / offsetBetweenElements);
}

CarouselElement* CharacterCarousel::currentScreen() const {
    const int i = currentScreenIndex();
    return i >= 0 && i < static_cast<int>(elements.size()) ? elements[static_cast<size_t>(i)] : nullptr;
}

void CharacterCarousel::Update() {
    const float dt = engine::Time::deltaTime;
    const float offset = offsetBetweenElements;
    if (jumpTarget > -1.0f) {
        if (jumpSpeed < jumpMaxSpeed) {
            jumpAcceleration += dt / jumpingAccelerationTime;
            jumpSpeed = jumpMaxSpeed * jumpAcceleration;
        }
        const float step = jumpSpeed * offset * (dt / jumpingTime);
        // Done once the step reaches the target: a jump of length 0 ends at once.
        if (std::abs(jumpTarget - currentPosition) <= step) {
            currentPosition = jumpTarget;
            jumpTarget = -1.0f;
        } else {
            currentPosition += jumpTarget > currentPosition ? step : -step;
        }
    } else if (!snapped) {
        if (velocity > -minSpeedThreshold && velocity < minSpeedThreshold) {
            // Snap points are the element centres, 1 + k x offset.
            auto remainder = [&] {
                // The second fmod keeps the remainder non-negative when a drag has pulled the
                // position below 1: 0.9 gives 0.4, not -0.1.
                return std::fmod(std::fmod(currentPosition - 1.0f, offset) + offset, offset);
            };
            float r = remainder();
            if (r == 0.0f) {
                snapped = true;
            } else {
                // Creeps towards the nearer centre by minSpeedThreshold a frame: 2.2 goes to 2.19
                // and on, until it is within snappingPercentage (in position units) and lands on
                // 2. The remainder is taken again because the step may have crossed a centre. Keep
                // the step smaller than twice that window, or it can leap over the centre back and
                // forth.
                currentPosition += r < offset * 0.5f ? -minSpeedThreshold : minSpeedThreshold;
                r = remainder();
                if (r < snappingPercentage) {
                    currentPosition -= r;
                    snapped = true;
                } else if (r > offset - snappingPercentage) {
                    currentPosition += offset - r;
                    snapped = true;
                }
            }
        } else if (std::abs(velocity) > 0.001f) {
            brakingProgress += dt / brakingTime;
            currentPosition += velocity;
            // Falls linearly from the release speed over brakingTime. A release of 0.1 drops to
            // the 0.01 threshold after about 0.45 s, and snapping takes over.
            velocity = releaseVelocity * (1.0f - brakingProgress);
            if (brakingProgress > 1.0f) velocity = 0.0f;
        }
    }
    // With no screens maxPosition is 0.5; the inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow.
    currentPosition = std::clamp(currentPosition, 1.0f, std::max(1.0f, maxPosition()));

    // Within each side of the centre, elements nearer to it get the higher sibling index. Position
    // 2.5 with six elements at offset 0.5 gives the order 5, 4, 3, 0, 1, 2.
    std::deque<size_t> order;
    for (size_t i = 0; i < elements.size(); ++i) {
        const float p = currentPosition - static_cast<float>(i) * offset;
        elements[i]->UpdatePosition(p, edgeWidth);
        if (p > 1.0f)
            order.push_back(i);
        else
            order.push_front(i);
    }
    for (size_t k = 0; k < order.size(); ++k)
        elements[order[k]]->transform().SetSiblingIndex(static_cast<int>(k));
}

}  // namespace OrvendaFramework
