#pragma once
// Opacity and hit-testing for a whole interface sub-tree: the alphas of nested groups multiply
// into the vertex colours of every graphic below (no extra draw), and a group that does not
// block raycasts hides its sub-tree from pointer hits.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alphaValue; }
    void SetAlpha(float value);
    bool interactable = true;
    bool blocksRaycasts = true;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed() const;
    float alphaValue = 1.0f;
};

}  // namespace engine
