#pragma once
// Moves the viewpoint until the player's own movement lands: WASD or the arrows fly along the
// view, space rises, left shift sinks, left control sprints, the mouse turns the view while the
// cursor is locked (click to lock, escape to free). Scripted input drives it the same way.
#include "engine/core/Component.h"

namespace Kestrovan {

class FreeFlyCamera : public engine::Cloneable<FreeFlyCamera> {
public:
    float speed = 10.0f;
    float sprintSpeed = 30.0f;
    // Degrees per unit of the mouse axes.
    float lookSensitivity = 2.0f;

    void Update() override;

private:
    float yaw = 0.0f;
    float pitch = 0.0f;
};

}  // namespace Kestrovan
