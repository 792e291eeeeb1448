#pragma once
// The HUD's experience bar: a slider easing towards the player's experience, and the level.
#include "engine/core/Component.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace OrvendaFramework {

class ExperienceUI : public engine::Component {
public:
    static inline ExperienceUI* Instance = nullptr;
    float animationTime = 0.5f;
    engine::Slider* sliderBar = nullptr;
    float targetExperience = 0.0f;
    engine::Text* levelText = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    // The slider's maximum from the game data's player template.
    void Start() override;
    void Update() override;
    // Takes the player's experience, once the player has spawned.
    void UpdateBar();
    void SetLevel(int level);
};

}  // namespace OrvendaFramework
