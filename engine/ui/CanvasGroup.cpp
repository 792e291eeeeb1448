/*
 * Passes a changed alpha, and the group's enabling or disabling, to the canvas above it as a
 * structure change.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    if (value == alphaValue) return;
    alphaValue = value;
    Changed();
}

void CanvasGroup::Changed() const {
    if (Canvas* c = gameObject().GetComponentInParent<Canvas>()) c->MarkStructureDirty();
}

}  // namespace engine
