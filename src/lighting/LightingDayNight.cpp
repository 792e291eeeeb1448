// The time of day of LightingManager: day and night phases, and the brightness they push into
// the sky, the shaders, the sun, the ambient light and the fog. Main thread.
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "lighting/LightingManager.h"
#include "saving/GameData.h"
#include "saving/Saving.h"

namespace Kestrovan {
namespace {

constexpr const char* TimeOfDayKey = "TimeOfDay";
constexpr const char* IsDayTimeKey = "IsDayTime";

// Null while there is no GameData or no world save; Start then keeps the configured time and
// SaveData writes nothing.
Saving* SlotStore() {
    return GameData::Instance != nullptr ? GameData::Instance->worldSaveData : nullptr;
}

engine::Camera* TemplateCamera() {
    const GameData* game = GameData::Instance;
    if (game == nullptr || game->playerTemplate == nullptr) return nullptr;
    return game->playerTemplate->GetComponentInChildren<engine::Camera>(true);
}

// A zero or negative length would divide by zero every frame.
float CheckedDuration(float seconds, const char* name) {
    // NaN fails the first comparison and infinity the second, so both end up as 1 second.
    if (seconds > 0.0f && std::isfinite(seconds)) return seconds;
    engine::Debug::LogError(fmt::format("{} is {}: using 1 second", name, seconds));
    return 1.0f;
}

}  // namespace

// The durations are checked first because the restored time is clamped against them and
// AdvanceTime divides by them. The night is announced last, so a listener already sees the
// corrected time.
void LightingManager::Start() {
    dayTimeDuration = CheckedDuration(dayTimeDuration, "dayTimeDuration");
    nightTimeDuration = CheckedDuration(nightTimeDuration, "nightTimeDuration");
    if (mainDirectionalLight == nullptr) mainDirectionalLight = engine::RenderSettings::sun;
    sunTransform = mainDirectionalLight != nullptr ? &mainDirectionalLight->transform() : nullptr;
    if (const engine::Camera* camera = TemplateCamera()) dayBackgroundColour = camera->backgroundColor;

    bool restoredNight = false;
    if (Saving* store = SlotStore()) {
        if (store->HasKey(TimeOfDayKey)) startingTime = store->GetFloat(TimeOfDayKey);
        if (store->HasKey(IsDayTimeKey)) {
            isDayTime = store->GetBool(IsDayTimeKey);
            restoredNight = !isDayTime;
        }
    }
    // A stored time outside its phase would flip the phase every frame.
    const float phase = isDayTime ? dayTimeDuration : nightTimeDuration;
    // A time equal to the phase length is kept, since AdvanceTime only flips above it. With a day
    // of 600 s, a stored 700 becomes 600 and a stored NaN becomes 0.
    if (!std::isfinite(startingTime) || startingTime < 0.0f || startingTime > phase) {
        engine::Debug::LogWarning(fmt::format(
            "Stored time of day {} lies outside its {} of {} s: using {}", startingTime,
            isDayTime ? "day" : "night", phase,
            std::isfinite(startingTime) ? engine::Mathf::Clamp(startingTime, 0.0f, phase) : 0.0f));
        startingTime = std::isfinite(startingTime) ? engine::Mathf::Clamp(startingTime, 0.0f, phase) : 0.0f;
    }
    // Loading into a night counts it in nightsStarted and calls nightStarted, just as nightfall
    // does. Only a stored night does this, not one that comes from the default of isDayTime.
    if (restoredNight) StartNight();
}

void LightingManager::Update() {
    AdvanceTime(engine::Time::deltaTime);
}

// startingTime counts the seconds since the current phase began, not since the game began. By day
// the brightness follows the intensity curve; by night it stays at minimumLight and only the sun's
// angle moves.
void LightingManager::AdvanceTime(float dt) {
    startingTime += dt;
    const float range = maxSunAngle - minSunAngle;
    float t = minimumLight;
    if (isDayTime) {
        const float progress = startingTime / dayTimeDuration;
        t = engine::Mathf::Lerp(minimumLight, 1.0f, dayTimeIntensityCurve.Evaluate(progress));
        if (sunTransform != nullptr)
            sunTransform->SetLocalEulerAngles(
                engine::Vector3(minSunAngle + dayTimeShadowCurve.Evaluate(progress) * range, 0.0f, 15.0f));
        if (startingTime > dayTimeDuration) {
            // The overshoot is carried into the night: at 600.5 s of a 600 s day, the night begins
            // at 0.5 s. At most one phase ends per call, so a very long frame leaves the rest to
            // the next one.
            startingTime -= dayTimeDuration;
            isDayTime = false;
            ++daysEnded;
            // The flag, the time and the day count are updated before the callback runs, so a
            // listener reads the new phase.
            StartNight();
        }
    } else {
        if (sunTransform != nullptr)
            sunTransform->SetLocalEulerAngles(engine::Vector3(
                minSunAngle + nightTimeShadowCurve.Evaluate(startingTime / nightTimeDuration) * range, 0.0f,
                15.0f));
        if (startingTime > nightTimeDuration) {
            startingTime -= nightTimeDuration;
            isDayTime = true;
            if (nightEnded) nightEnded();
        }
    }
    ApplyTimeOfDay(t);
}

// t is 1 in full daylight and minimumLight at night. The main camera's background is left alone
// until the player has spawned.
void LightingManager::ApplyTimeOfDay(float t) {
    intensity = t;
    const GameData* game = GameData::Instance;
    if (game != nullptr && game->playerSpawned) {
        if (engine::Camera* camera = engine::Camera::main())
            camera->backgroundColor =
                engine::Color::LerpUnclamped(nightBackgroundColour, dayBackgroundColour, t);
    }
    engine::Shader::SetGlobalFloat("_TimeOfDay", t);
    if (mainDirectionalLight != nullptr) mainDirectionalLight->intensity = t;
    // The ambient light is set below this return as well, so with fog off it keeps its value.
    if (!engine::RenderSettings::fog) return;

    // The fog's share of night: with a minimumLight of 0.1, t = 0.1 gives 1 and t = 1 gives 0.1.
    const float f = 1.0f - (t - minimumLight);
    const float fogDepth = engine::Mathf::Lerp(dayTimeFogDepth, nightTimeFogDepth, f);
    const float fogDistance = engine::Mathf::Lerp(dayTimeFogDistance, nightTimeFogDistance, f);
    engine::RenderSettings::ambientLight =
        engine::Color::LerpUnclamped(nightBackgroundColour, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), t);
    engine::RenderSettings::fogColor = engine::Color::LerpUnclamped(fogColourNight, dayBackgroundColour, t);
    const engine::Camera* camera = TemplateCamera();
    const float farClip = camera != nullptr ? camera->farClipPlane : 1000.0f;
    engine::RenderSettings::fogEndDistance = fogDistance * farClip;
    // The start is measured back from the end: a far clip of 1000, a distance of 0.5 and a depth
    // of 100 give fog from 400 to 500.
    engine::RenderSettings::fogStartDistance = engine::RenderSettings::fogEndDistance - fogDepth;
}

// Goes to the middle of the day without calling nightEnded. The brightness of 0.5 lasts until the
// next AdvanceTime reads the curve.
void LightingManager::JumpToDayTime() {
    startingTime = dayTimeDuration * 0.5f;
    isDayTime = true;
    ApplyTimeOfDay(0.5f);
}

void LightingManager::JumpToNightTime() {
    startingTime = nightTimeDuration * 0.5f;
    isDayTime = false;
    // Counts and announces a night even when it is already night; daysEnded does not change.
    StartNight();
    ApplyTimeOfDay(minimumLight);
}

void LightingManager::StartNight() {
    ++nightsStarted;
    if (nightStarted) nightStarted();
}

// The two values belong together: the seconds mean nothing without the phase they were counted in.
void LightingManager::SaveData() {
    Saving* store = SlotStore();
    if (store == nullptr) return;
    store->SetFloat(TimeOfDayKey, startingTime);
    store->SetBool(IsDayTimeKey, isDayTime);
}

}  // namespace Kestrovan
