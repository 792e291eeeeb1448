#pragma once
// An icon progress bar whose icons are SplitSprites: icons cut into segments (two halves of a
// heart) that light and go out one by one with staggered transitions; no mask.
#include "engine/core/Component.h"
#include "framework/widgets/IconProgressBar.h"

#include <vector>

namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

class SplitSprite : public engine::Cloneable<SplitSprite> {
public:
    SplitSprite() = default;
    SplitSprite(const SplitSprite&) = default;
    // One per segment, in fill order.
    std::vector<TransitionalObjects::TransitionalObject*> segments;
    // Every segment starts hidden and idle.
    void Start() override;
    // Shows the segments the fraction covers (the first first, k x delay apart) and hides the
    // others (the last first).
    void SetValue(float fraction, float delay);
    void OnCloned(const engine::CloneMap& map) override;
};

class SplitIconProgressBar : public IconProgressBar {
public:
    SplitSprite* splitSpriteTemplate = nullptr;
    float delayBetweenSegments = 0.1f;
    std::vector<SplitSprite*> splitSprites;

    float CurrentValue() const override { return IconProgressBar::CurrentValue(); }
    void SetCurrentValue(float v) override;
    bool SetupFinished() const override { return splitSpriteTemplate && backingImage.texture; }

protected:
    void CreateMaskContainer() override {}
    engine::GameObject& CreateIcon(int i) override;
};

}  // namespace OrvendaFramework
