/*
 * Loads the stored experience and level once in Start, then passes reads and changes on to
 * Player::Instance, or works on its own two counters when there is none. SaveData reads through
 * the same getters, so it writes whichever pair is in use at that moment. The own counters are not
 * handed to the player here.
 */
#include "player/ExperienceManager.h"

#include <cmath>

#include "player/Player.h"
#include "saving/Saving.h"

namespace Kestrovan {

// Repeats the check of OnDestroy, so that Instance does not dangle if the object goes without that
// call.
ExperienceManager::~ExperienceManager() {
    if (Instance == this) Instance = nullptr;
}

void ExperienceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ExperienceManager::Start() {
    Instance = this;
    Saving* store = Saving::Instance;
    const bool stored = store != nullptr && store->HasKey(Player::CurrentExperienceKey);
    const float experience = stored ? store->GetFloat(Player::CurrentExperienceKey) : 0.0f;
    // A missing store or key gives experience 0 and level 1; a stored value that is not finite or
    // a level below 1 is replaced likewise.
    ownExperience = std::isfinite(experience) ? experience : 0.0f;
    const std::int32_t level = store != nullptr && store->HasKey(Player::CurrentLevelKey)
                                   ? store->GetInt(Player::CurrentLevelKey)
                                   : 1;
    ownLevel = level >= 1 ? level : 1;
}

float ExperienceManager::currentExperience() const {
    return Player::Instance != nullptr ? Player::Instance->currentExperience : ownExperience;
}

std::int32_t ExperienceManager::currentLevel() const {
    return Player::Instance != nullptr ? Player::Instance->currentLevel : ownLevel;
}

void ExperienceManager::AddExperience() {
    AddExperience(experiencePerItem);
}

void ExperienceManager::AddExperience(float amount) {
    if (Player* player = Player::Instance) {
        player->AddExperience(amount);
        return;
    }
    // A NaN or infinity added once would stay in the counter.
    if (!std::isfinite(amount)) return;
    ownExperience += amount;
    // With a threshold of 1, 0.95 + 0.1 raises the level and keeps about 0.05. Reaching the
    // threshold exactly does not raise it yet.
    if (ownExperience > experienceUntilLevelUp) {
        ++ownLevel;
        ownExperience -= experienceUntilLevelUp;
    } else if (ownExperience < 0.0f) {
        ownExperience = 0.0f;
    }
}

void ExperienceManager::SetExperience(float value, bool force) {
    // Without a player, a call without force changes nothing.
    if (Player* player = Player::Instance)
        player->SetExperience(value, force);
    else if (force)
        ownExperience = value;
}

void ExperienceManager::SetLevel(std::int32_t level) {
    if (Player* player = Player::Instance)
        player->SetLevel(level);
    else
        ownLevel = level;
}

void ExperienceManager::SaveData() const {
    Saving* store = Saving::Instance;
    if (store == nullptr) return;
    // Before the player has control its counters may not have been read from the store yet.
    if (Player::Instance != nullptr && !Player::Instance->HasControl()) return;
    store->SetFloat(Player::CurrentExperienceKey, currentExperience());
    store->SetInt(Player::CurrentLevelKey, currentLevel());
}

void ExperienceManager::OnApplicationQuit() {
    SaveData();
}

}  // namespace Kestrovan
