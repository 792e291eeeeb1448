#pragma once
// Turns the movement axes into the motor's requested direction every frame, starts sprinting
// on a double tap of the Forward key and climbs ladders by the camera's pitch. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Kestrovan {
class InputController;
class MouseLook;
}  // namespace Kestrovan

namespace Moving {

class CharacterMotor;

class FPSInputController : public engine::Cloneable<FPSInputController> {
public:
    CharacterMotor* motor = nullptr;
    Kestrovan::InputController* inputController = nullptr;
    // The camera's look; its pitch picks the way up or down a ladder.
    Kestrovan::MouseLook* cameraLook = nullptr;
    float sprintingDoubleTapTime = 0.25f;
    float lastForwardReleaseTime = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // d / |d| × min(1, |d|)²: full input stays full, small input gets finer.
    static engine::Vector3 ShapeDirection(engine::Vector3 d);
    // One frame of the rules with the inputs given (now is real time since start-up).
    void Step(float horizontal, float vertical, bool forwardDown, bool forwardUp, float now, float pitch);
};

}  // namespace Moving
