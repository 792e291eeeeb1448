/*
 * Moves a sprite with a drag point while it is held, then eases it back to where it was pressed.
 * Press and Release only change the state and the points; Update does all the moving, so a drag
 * shows on the next Update.
 */
#include "framework/widgets/DraggableSprite.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace OrvendaFramework {

void DraggableSprite::Press() {
    // A press during the return glide is ignored, so startPoint keeps the original resting place
    // instead of a spot halfway back.
    if (state != SpriteDragState::None) return;
    state = SpriteDragState::Dragging;
    startPoint = dragPoint = transform().position();
}

void DraggableSprite::Release() {
    if (state == SpriteDragState::None) return;
    dragPoint = engine::Vector3(0.0f);
    for (const auto& area : dropLocations)
        if (area.Contains({dragPoint.x, dragPoint.y})) {
            OnDropped(area);
            break;
        }
    if (returnToStart) {
        state = SpriteDragState::Returning;
        dragPoint = transform().position();
    } else {
        state = SpriteDragState::None;
    }
}

void DraggableSprite::Update() {
    if (state == SpriteDragState::Dragging) {
        transform().SetPosition(dragPoint);
        return;
    }
    if (state != SpriteDragState::Returning) return;
    float t = engine::Time::smoothDeltaTime;
    // With no frame time while paused, a nominal sixtieth of a second keeps the glide going.
    if (t <= 0.0f && runWhilstPaused) t = 1.0f / 60.0f;
    returnElapsed += t;
    // The floor keeps the division below finite when returnToStartTime is zero.
    const float duration = std::max(returnToStartTime, 1e-6f);
    transform().SetPosition(dragPoint + (startPoint - dragPoint) * std::min(1.0f, returnElapsed / duration));
    // The glide ends when its own time is over, whatever that time is.
    if (returnElapsed > returnToStartTime) {
        transform().SetPosition(startPoint);
        state = SpriteDragState::None;
        returnElapsed = 0.0f;
    }
}

}  // namespace OrvendaFramework
