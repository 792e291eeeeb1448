/*
 * Keeps a score whose display value climbs after it with each CustomUpdate call, and eases a
 * second kind of display towards a ResourceManager amount.
 */
#include "framework/widgets/ScoreManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/transitions/TransitionalObject.h"
#include "framework/widgets/ValueSmoother.h"

#include <algorithm>
#include <string>

namespace OrvendaFramework {

void ScoreManager::AddScore(int points, float increase) {
    // The multiplier is applied before it is raised, so an increase counts from the next call.
    // With multiplier 1.5, 5 points add 7.
    score += static_cast<int>(static_cast<float>(points) * multiplier);
    multiplier += increase;
    highestMultiplier = std::max(highestMultiplier, multiplier);
}

void ScoreManager::Reset() {
    // Saved before score is cleared; highestMultiplier survives a reset.
    highestScore = std::max(highestScore, score);
    score = 0;
    animatedScore = 0.0f;
    multiplier = 1.0f;
}

void ScoreManager::CustomUpdate() {
    const auto target = static_cast<float>(score);
    // The minimum step of 1 lets the display reach the score; a pure share of the gap would keep
    // shrinking.
    if (animatedScore < target)
        animatedScore += std::max(1.0f, (target - animatedScore) * engine::Time::smoothDeltaTime);
}

void ScoreManager::ReportScores(std::string_view board) const {
    if (bestScores.find(board) == bestScores.end())
        engine::Debug::LogWarning("Couldn't find current best highscore!!");
}

void SpriteScore::SetScore(int value) {
    if (value == shownScore) return;
    if (label) label->SetText(std::to_string(value));
    shownScore = value;
}

void SpriteScore::PopText() {
    if (transition) transition->TriggerTransitionWithReset(true);
}

void TickUpAnimation::Update() {
    const auto a = static_cast<float>(ResourceManager::Amount(resource));
    // The instance ID is the smoothing key, so different objects ease independently.
    if (currentValue != a)
        currentValue =
            ValueSmoother::SmoothTowards(currentValue, a, animationTime, gameObject().GetInstanceID());
}

}  // namespace OrvendaFramework
