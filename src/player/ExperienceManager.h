#pragma once
// The experience counters as a service of their own. The player's counters are the ones that
// change and that are shown, so while a player exists every call goes to them; this copy holds
// the stored values only until then, and saving never writes stale start-up values over the
// player's. Main thread only.
#include <cstdint>

#include "engine/core/Component.h"

namespace Kestrovan {

class ExperienceManager : public engine::Cloneable<ExperienceManager> {
public:
    static inline ExperienceManager* Instance = nullptr;

    float experiencePerItem = 0.1f;
    float experienceUntilLevelUp = 1.0f;

    ~ExperienceManager() override;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    float currentExperience() const;
    std::int32_t currentLevel() const;
    void AddExperience();
    void AddExperience(float amount);
    void SetExperience(float value, bool force);
    void SetLevel(std::int32_t level);
    void SaveData() const;

private:
    float ownExperience = 0.0f;
    std::int32_t ownLevel = 1;
};

}  // namespace Kestrovan
