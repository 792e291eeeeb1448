#pragma once
// The screens' rectangles are laid out in window pixels from the bottom left: an element is made
// anchored and pivoted there, and placed at a layout rectangle.
#include "engine/core/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace Kestrovan::Screens {

inline engine::RectTransform& Element(const char* name, engine::GameObject& parent) {
    auto& object = engine::GameObject::Create(name, &parent.transform());
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

inline void Place(engine::RectTransform& rect, const engine::Rect& at) {
    rect.SetSizeDelta(at.size());
    rect.SetAnchoredPosition({at.x, at.y});
}

}  // namespace Kestrovan::Screens
