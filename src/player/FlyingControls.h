#pragma once
// Free flight: while enabled the motor is off and the player's object moves directly, without
// collisions, by the movement axes and the fly-up and fly-down keys. Main thread only.
#include "engine/core/Component.h"

namespace Kestrovan {

class InputController;

class FlyingControls : public engine::Cloneable<FlyingControls> {
public:
    float horizontalSpeed = 16.0f;
    float verticalSpeed = 10.0f;
    InputController* inputController = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // One physics step with the inputs given.
    void Fly(float horizontal, float vertical, bool up, bool down, float dt);
};

}  // namespace Kestrovan
