/*
 * Polls three keys on each update and passes a press to the lighting or weather instance, skipping
 * whichever does not exist.
 */
#include "scenes/DeveloperKeys.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "lighting/LightingManager.h"
#include "streaming/WeatherController.h"

namespace Kestrovan {

void DeveloperKeys::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (LightingManager* lighting = LightingManager::Instance) {
        if (Input::GetKeyDown(KeyCode::B)) lighting->JumpToDayTime();
        // Tested after B, so with both pressed in one frame the night jump runs last.
        if (Input::GetKeyDown(KeyCode::N)) lighting->JumpToNightTime();
    }
    if (WeatherController* weather = WeatherController::Instance; weather != nullptr && Input::GetKeyDown(KeyCode::V))
        weather->StartRaining();
}

}  // namespace Kestrovan
