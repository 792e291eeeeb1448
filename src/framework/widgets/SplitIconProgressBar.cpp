/*
 * Spreads one value over a row of icons and each icon's share over its segments. SetCurrentValue
 * lets the base class take the value first, then reads currentValue back and hands each
 * SplitSprite a fraction. The order in which CreateIcon appends the copies decides which part of
 * the range each one stands for.
 */
#include "framework/widgets/SplitIconProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/transitions/TransitionalObject.h"

#include <cmath>

namespace OrvendaFramework {

using TransitionalObjects::TransitionState;

void SplitSprite::Start() {
    for (auto* segment : segments) {
        segment->JumpToStart();
        segment->SetState(TransitionState::Finished);
    }
}

void SplitSprite::SetValue(float f, float delay) {
    const int s = static_cast<int>(segments.size());
    for (int k = 0; k < s; ++k) {
        auto* segment = segments[static_cast<size_t>(k)];
        // Segment k lights once f reaches (k + 1) / s: of two segments, 0.5 lights the first and
        // not the second.
        if (f < static_cast<float>(k + 1) / static_cast<float>(s)) {
            segment->SetFadeOutDelay(static_cast<float>(s - 1 - k) * delay);
            segment->TriggerFadeOutIfActive();
        } else {
            segment->SetDelay(static_cast<float>(k) * delay);
            segment->TriggerTransitionIfIdle();
        }
    }
}

void SplitSprite::OnCloned(const engine::CloneMap& map) {
    // The copied pointers refer to the source's segments until they are mapped to the clone's own.
    for (auto*& s : segments) s = map.Map(s);
}

void SplitIconProgressBar::SetCurrentValue(float v) {
    IconProgressBar::SetCurrentValue(v);
    // An empty range has no share to show.
    if (maxValue <= 0.0f || splitSprites.empty()) return;
    const float a = currentValue / maxValue;
    const float b = 1.0f / static_cast<float>(splitSprites.size());
    for (size_t i = 0; i < splitSprites.size(); ++i) {
        // Value 3 of 4 on two icons gives a = 0.75 and b = 0.5: the first icon is full, the second
        // gets 0.5001. The small addition keeps rounding from leaving a share just below a
        // segment's threshold.
        float fraction = 1.0f;
        if (a < 1.0f && a < b * static_cast<float>(i + 1))
            fraction = a < b * static_cast<float>(i) ? 0.0f : std::fmod(a, b) / b + 0.0001f;
        splitSprites[i]->SetValue(fraction, delayBetweenSegments);
    }
}

engine::GameObject& SplitIconProgressBar::CreateIcon(int) {
    SplitSprite* copy = engine::Instantiate(*splitSpriteTemplate, &barRect->transform());
    copy->transform().SetLocalScale(engine::Vector3(1.0f));
    splitSprites.push_back(copy);
    return copy->gameObject();
}

}  // namespace OrvendaFramework
