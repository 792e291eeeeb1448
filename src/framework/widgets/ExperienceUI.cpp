/*
 * Eases a slider towards a stored experience value and writes the level as text. UpdateBar only
 * records the target; Update moves the slider a little each frame, so callers must call UpdateBar
 * whenever the experience changes.
 */
#include "framework/widgets/ExperienceUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "saving/GameData.h"

#include <algorithm>
#include <string>

namespace OrvendaFramework {

void ExperienceUI::OnDestroy() {
    // A newer instance may have taken the slot in its Awake; it must not be cleared here.
    if (Instance == this) Instance = nullptr;
}

void ExperienceUI::Start() {
    auto* data = Kestrovan::GameData::Instance;
    if (!sliderBar || !data || !data->playerTemplate) return;
    if (auto* player = data->playerTemplate->GetComponent<Kestrovan::Player>())
        sliderBar->SetMaxValue(player->experienceUntilLevelUp);
}

void ExperienceUI::Update() {
    if (!sliderBar) return;
    const float value = sliderBar->value();
    if (value < 0.01f && targetExperience == 0.0f) {
        sliderBar->SetValue(0.0f);
        return;
    }
    // A share of the remaining gap, not of the whole way: at 0.02 s and animationTime 0.5 each
    // frame closes 4% of what is left, so the bar slows as it nears the target.
    const float t = std::clamp(engine::Time::deltaTime / animationTime, 0.0f, 1.0f);
    sliderBar->SetValue(value + (targetExperience - value) * t);
}

void ExperienceUI::UpdateBar() {
    auto* data = Kestrovan::GameData::Instance;
    if (!data || !data->playerSpawned || !Kestrovan::Player::Instance) return;
    targetExperience = Kestrovan::Player::Instance->currentExperience;
}

void ExperienceUI::SetLevel(int level) {
    if (levelText) levelText->SetText(std::to_string(level));
}

}  // namespace OrvendaFramework
