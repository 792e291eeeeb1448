#pragma once
// A sprite the pointer holds and that glides back to where it was pressed when released (over
// returnToStartTime seconds). The pointer layer calls Press and Release (the engine has no 2-D
// colliders to route them); drop locations are 2-D areas in world x-y tested at release.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Rect.h"

#include <vector>

namespace OrvendaFramework {

enum class SpriteDragState { None = 0, Dragging = 1, Returning = 2 };

class DraggableSprite : public engine::Component {
public:
    SpriteDragState state = SpriteDragState::None;
    bool runWhilstPaused = false;
    bool returnToStart = true;
    float returnToStartTime = 1.0f;
    float returnElapsed = 0.0f;
    std::vector<engine::Rect> dropLocations;
    engine::Vector3 startPoint{0.0f};
    engine::Vector3 dragPoint{0.0f};

    void SetStartPoint() { startPoint = transform().position(); }
    void Press();
    void Release();
    void Update() override;
    // A derived widget's reaction to a drop location; nothing here.
    virtual void OnDropped(const engine::Rect&) {}
};

}  // namespace OrvendaFramework
