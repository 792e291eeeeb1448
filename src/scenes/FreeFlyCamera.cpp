/*
 * Each update handles the cursor first, then turns the view, then moves along the view just set,
 * so a turn already steers the same frame's step.
 */
#include "scenes/FreeFlyCamera.h"

#include <algorithm>


#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace Kestrovan {

void FreeFlyCamera::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetMouseButtonDown(0)) {
        engine::Cursor::lockState = engine::CursorLockMode::Locked;
        engine::Cursor::visible = false;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        engine::Cursor::lockState = engine::CursorLockMode::None;
        engine::Cursor::visible = true;
    }
    // Scripted runs move the mouse without a lock, so turning follows the axes whenever they move.
    yaw += Input::GetAxis("Mouse X") * lookSensitivity;
    // The clamp stops short of straight up or down: a pitch of 88 with an axis of -1 and
    // sensitivity 2 gives 90 and is held at 89.
    pitch = std::clamp(pitch - Input::GetAxis("Mouse Y") * lookSensitivity, -89.0f, 89.0f);
    engine::Transform& t = transform();
    t.SetEulerAngles(glm::vec3(pitch, yaw, 0.0f));

    glm::vec3 move = t.forward() * Input::GetAxis("Vertical") + t.right() * Input::GetAxis("Horizontal");
    if (Input::GetKey(KeyCode::Space)) move.y += 1.0f;
    if (Input::GetKey(KeyCode::LeftShift)) move.y -= 1.0f;
    const float length = glm::length(move);
    // Forward and right together measure about 1.41 and are cut to 1, while a partial 0.5 stays
    // 0.5 and a zero move is never divided.
    if (length > 1.0f) move /= length;
    const float pace = Input::GetKey(KeyCode::LeftControl) ? sprintSpeed : speed;
    t.SetPosition(t.position() + move * pace * engine::Time::deltaTime);
}

}  // namespace Kestrovan
