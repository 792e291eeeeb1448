/*
 * Switching this component on or off hands movement between flight and the character motor.
 * OnEnable stops the motor, FixedUpdate passes the shared controller's fields to Fly for one step,
 * and OnDisable gives the motor back only once the world has loaded.
 */
#include "player/FlyingControls.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/CharacterMotor.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

void FlyingControls::Start() {
    inputController = InputController::Instance;
    // Flight starts off; the player's spawn routine restores it.
    SetEnabled(false);
}

void FlyingControls::OnEnable() {
    Player* player = Player::Instance;
    if (player != nullptr && player->motor != nullptr) player->motor->SetEnabled(false);
}

void FlyingControls::OnDisable() {
    Player* player = Player::Instance;
    const WorldSettings* settings = WorldSettings::Instance;
    // Before the world has loaded the spawn routine decides about the motor.
    if (player == nullptr || player->motor == nullptr || settings == nullptr || !settings->worldLoaded)
        return;
    // Zeroed before the motor runs again, so speed from before the flight cannot carry on.
    player->motor->SetVelocity(engine::Vector3(0.0f));
    player->motor->SetEnabled(true);
}

void FlyingControls::FixedUpdate() {
    if (inputController == nullptr) inputController = InputController::Instance;
    if (inputController == nullptr) return;
    Fly(inputController->horizontal, inputController->vertical, inputController->flyUpPressed,
        inputController->flyDownPressed, engine::Time::deltaTime);
}

// Up wins when both fly keys are held. With the default speeds, up plus full forward is (0, 10,
// 16) per second along the object's own axes, so a step of 0.02 s moves it by (0, 0.2, 0.32).
void FlyingControls::Fly(float horizontal, float vertical, bool up, bool down, float dt) {
    engine::Vector3 v(0.0f);
    if (up)
        v = engine::Vector3(0.0f, verticalSpeed, 0.0f);
    else if (down)
        v = engine::Vector3(0.0f, -verticalSpeed, 0.0f);
    v += engine::Vector3(horizontal * horizontalSpeed, 0.0f, vertical * horizontalSpeed);
    transform().Translate(v * dt, engine::Space::Self);
}

}  // namespace Kestrovan
