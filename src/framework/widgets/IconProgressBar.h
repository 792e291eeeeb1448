#pragma once
// A row of maxIcons icons over a row of backings, of which the share given by
// currentValue / maxValue shows: the icons sit in a masking container ("Image Mask") that slides
// left by the empty share while the icons stay over their backings. Without showFractions the
// value is first rounded to a whole number (halves to even). Value changes take effect on the
// next frame (needsUpdate); icons are hidden, never destroyed, when the count drops.
//
// Place the bar with its pivot at its left middle: backings are placed from the bar's centre,
// the container from the bar's origin.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace OrvendaFramework {

class IconProgressBar : public engine::Component {
public:
    IconProgressBar() = default;

    int maxIcons = 10;
    engine::Sprite backingImage;
    engine::Sprite mainImage;
    float maxValue = 1.0f;
    float currentValue = 0.0f;
    bool needsUpdate = false;
    float padding = 0.0f;
    float iconSpacing = 0.0f;
    bool showFractions = false;
    std::vector<engine::GameObject*> backings;
    std::vector<engine::GameObject*> mainImages;
    engine::RectTransform* mainImageContainer = nullptr;
    engine::RectTransform* barRect = nullptr;

    // The start-up step: finds the bar's rectangle and builds the icons once the sprites are set.
    void Start() override;
    void Update() override;

    virtual float CurrentValue() const { return currentValue; }
    // needsUpdate is set when the value changes (an unchanged write leaves it as it was).
    virtual void SetCurrentValue(float v);
    int MaxIcons() const { return maxIcons; }
    void SetMaxIcons(int n);
    float Padding() const { return padding; }
    void SetPadding(float p);
    // Places the mask and the icons for the current value.
    void UpdateAnimation();
    virtual bool SetupFinished() const { return mainImage.texture && backingImage.texture; }

protected:
    virtual void CreateMaskContainer();
    virtual engine::GameObject& CreateIcon(int i);
    engine::GameObject& CreateBacking(int i);
    void RebuildIcons();
    // Sets the backings at the icon pitch when the bar's size or pitch changed since last time.
    void PlaceBackings();
    static bool Gone(engine::GameObject* object);

private:
    // What the backings were placed for: a value change alone moves only the mask and its icons,
    // so that it touches neither the layout nor anything outside the bar.
    float placedWidth = -1.0f;
    float placedSpacing = -1.0f;
    std::size_t placedCount = 0;
};

}  // namespace OrvendaFramework
