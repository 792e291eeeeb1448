#pragma once
// Score keeping for scenes that show a score: points with a multiplier and a display value
// that counts up; a score text that pops; a value that eases towards a resource's amount.
#include "engine/core/Component.h"
#include "framework/widgets/ResourceManager.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Text;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

class ScoreManager : public engine::Component {
public:
    int score = 0;
    int highestScore = 0;
    float animatedScore = 0.0f;
    float multiplier = 1.0f;
    float highestMultiplier = 0.0f;
    std::map<std::string, int, std::less<>> bestScores;

    // score += points x multiplier, truncated towards zero.
    void AddScore(int points, float multiplierIncrease = 0.0f);
    void ReduceMultiplier(float factor) { multiplier *= factor; }
    void ResetMultiplier() { multiplier = 1.0f; }
    void Reset();
    // One step of the display value: closes the gap by a share of it, by at least 1.
    void CustomUpdate();
    void ReportScores(std::string_view board) const;
};

class SpriteScore : public engine::Component {
public:
    engine::Text* label = nullptr;
    TransitionalObjects::TransitionalObject* transition = nullptr;
    int shownScore = 0;
    void SetScore(int value);
    void PopText();
};

class TickUpAnimation : public engine::Component {
public:
    float currentValue = 0.0f;
    ResourceKind resource = ResourceKind::PlayerScore;
    float animationTime = 1.0f;
    void Update() override;
    void SetResource(ResourceKind kind) {
        currentValue = 0.0f;
        resource = kind;
    }
    void Jump() { currentValue = static_cast<float>(ResourceManager::Amount(resource)); }
};

}  // namespace OrvendaFramework
