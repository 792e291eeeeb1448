#pragma once
// Turns the view with the mouse: on the body it turns about the vertical axis (yaw), on the
// camera it tilts up and down (pitch), clamped short of straight up and down. Main thread only.
#include "engine/core/Component.h"

namespace Kestrovan {

enum class LookAxis { Yaw, Pitch };

class MouseLook : public engine::Cloneable<MouseLook> {
public:
    LookAxis axis = LookAxis::Yaw;
    // Degrees per unit of the mouse axes.
    float sensitivity = 2.0f;
    float minimumPitch = -89.0f;
    float maximumPitch = 89.0f;

    void Start() override;
    void Update() override;

    // Turns by a mouse movement (the axes' units).
    void Look(float mouseX, float mouseY);
    // The pitch as an Euler angle in [0, 360): looking up is above 180.
    float Pitch360() const;

private:
    float yaw = 0.0f;
    float pitch = 0.0f;
};

}  // namespace Kestrovan
