/*
 * Turns key presses into the engine's global time scale, with one registered instance that the
 * static calls switch on and off.
 */
#include "lighting/TimeController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace OrvendaFramework {

void TimeController::Update() {
    using engine::Input;
    using engine::KeyCode;
    const auto scale = [this] { return engine::Mathf::Clamp01(timeScale / 100.0f); };
    if (Input::GetKeyDown(KeyCode::P)) {
        paused = !paused;
        engine::Time::timeScale = paused ? 0.0f : scale();
    }
    if (Input::GetKeyDown(KeyCode::O)) {
        timeScale += 10.0f;
        engine::Time::timeScale = scale();
    }
    if (Input::GetKeyDown(KeyCode::I)) {
        timeScale -= 10.0f;
        engine::Time::timeScale = scale();
    }
    if (!paused) engine::Time::timeScale = scale();
}

void TimeController::OnDestroy() {
    // A newer instance that has taken over stays registered.
    if (Instance == this) Instance = nullptr;
}

void TimeController::Activate() {
    if (Instance != nullptr) Instance->SetEnabled(true);
}

void TimeController::DeActivate() {
    if (Instance != nullptr) Instance->SetEnabled(false);
}

}  // namespace OrvendaFramework
