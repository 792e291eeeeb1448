/*
 * Turns the input axes and the forward key into the motor's wanted direction and sprint flag.
 * Update collects the input, the time and the camera pitch each frame; Step works from those plain
 * values. On foot the direction is turned from body to world space, while climbing reduces it to
 * up or down.
 */
#include "player/FPSInputController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/CharacterMotor.h"
#include "player/InputController.h"
#include "player/MouseLook.h"
#include "player/Player.h"

namespace Moving {

void FPSInputController::Awake() {
    if (motor == nullptr) motor = GetComponent<CharacterMotor>();
}

void FPSInputController::OnCloned(const engine::CloneMap& map) {
    motor = map.Map(motor);
    cameraLook = map.Map(cameraLook);
}

void FPSInputController::Start() {
    inputController = Kestrovan::InputController::Instance;
}

// Squares the length up to 1 for finer control at small deflections: 0.5 becomes 0.25, and a
// diagonal of 1.41 becomes 1.
engine::Vector3 FPSInputController::ShapeDirection(engine::Vector3 d) {
    const float n = glm::length(d);
    if (n == 0.0f) return d;
    const float scale = std::min(1.0f, n);
    return d / n * (scale * scale);
}

void FPSInputController::Update() {
    // Instance may not have been set yet when Start ran, so it is fetched again until found.
    if (inputController == nullptr) inputController = Kestrovan::InputController::Instance;
    if (inputController == nullptr) return;
    const float pitch = cameraLook != nullptr ? cameraLook->Pitch360() : 0.0f;
    Step(inputController->horizontal, inputController->vertical,
         inputController->KeyDown(Kestrovan::InputAction::Forward),
         inputController->KeyUp(Kestrovan::InputAction::Forward),
         static_cast<float>(engine::Time::realtimeSinceStartup()), pitch);
}

void FPSInputController::Step(float horizontal, float vertical, bool forwardDown, bool forwardUp, float now,
                              float pitch) {
    if (motor == nullptr) return;
    engine::Vector3 d(horizontal, 0.0f, vertical);
    if (d != engine::Vector3(0.0f)) {
        d = ShapeDirection(d);
        if (inputController != nullptr && inputController->closeScreen) inputController->closeScreen(false);
    }
    // A release ends the sprint and starts the double-tap window; pressing forward again within
    // sprintingDoubleTapTime starts sprinting.
    if (forwardUp) {
        lastForwardReleaseTime = now;
        motor->movement.isSprinting = false;
    } else if (!motor->movement.isSprinting && forwardDown &&
               now - lastForwardReleaseTime < sprintingDoubleTapTime) {
        motor->movement.isSprinting = true;
    }
    if (!motor->climbing.enabled || (motor->grounded && motor->climbing.initialisedClimb)) {
        motor->inputMoveDirection = transform().rotation() * d;
        return;
    }
    // Looking up (pitch above 180) or level climbs; looking down 30 degrees or more descends.
    const float s = pitch > 180.0f ? 1.0f : (pitch < 30.0f ? 1.0f : -1.0f);
    // The jump button climbs at full rate whatever the view or axes; otherwise the forward axis
    // sets the rate, and pulling back reverses it.
    engine::Vector3 climb =
        motor->inputJump ? engine::Vector3(0.0f, 1.0f, 0.0f) : engine::Vector3(0.0f, s * d.z, 0.0f);
    Kestrovan::Player* player = Kestrovan::Player::Instance;
    // Only the way up is blocked, so descending still works at the top or without a player.
    if (climb.y > 0.0f && (player == nullptr || !player->CanClimbHigher())) climb.y = 0.0f;
    motor->inputMoveDirection = climb;
}

}  // namespace Moving
