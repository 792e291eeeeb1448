#include "player/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

namespace Kestrovan {

void MouseLook::Start() {
    const engine::Vector3 angles = transform().localEulerAngles();
    yaw = angles.y;
    pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void MouseLook::Update() {
    if (axis == LookAxis::Yaw) {
        // Click to take the mouse, escape to free it.
        if (engine::Input::GetMouseButtonDown(0)) {
            engine::Cursor::lockState = engine::CursorLockMode::Locked;
            engine::Cursor::visible = false;
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            engine::Cursor::lockState = engine::CursorLockMode::None;
            engine::Cursor::visible = true;
        }
    }
    // Scripted runs move the mouse without a lock, so turning follows the axes whenever they move.
    Look(engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y"));
}

void MouseLook::Look(float mouseX, float mouseY) {
    engine::Transform& t = transform();
    if (axis == LookAxis::Yaw) {
        yaw = std::fmod(yaw + mouseX * sensitivity, 360.0f);
        t.SetLocalEulerAngles(engine::Vector3(0.0f, yaw, 0.0f));
    } else {
        // Moving the mouse up looks up, which is a negative angle about x.
        pitch = std::clamp(pitch - mouseY * sensitivity, minimumPitch, maximumPitch);
        t.SetLocalEulerAngles(engine::Vector3(pitch, 0.0f, 0.0f));
    }
}

float MouseLook::Pitch360() const {
    const float angle = std::fmod(pitch, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

}  // namespace Kestrovan
