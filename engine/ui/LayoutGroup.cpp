/*
 * Walks the children in sibling order with a running offset, writing each one's anchors, size and
 * position through its RectTransform. Enabling or disabling a group only marks the nearest
 * canvas's layout dirty; the placing itself happens when SetLayout calls Lay.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void LayoutGroup::Changed() const {
    if (Canvas* c = gameObject().GetComponentInParent<Canvas>()) c->MarkLayoutDirty();
}

void LayoutGroup::Lay(bool vertical) {
    RectTransform& self = RectTransform::Of(gameObject());
    const Rect own = self.rect();
    const float innerW = own.width - static_cast<float>(padding.left + padding.right);
    const float innerH = own.height - static_cast<float>(padding.top + padding.bottom);
    float along = 0.0f;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf()) continue;
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt) continue;
        const auto* element = go.GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        Vector2 size = rt->rect().size();
        // A negative preferred size keeps the current one and a negative minimum sets no floor:
        // preferred 50 with minimum 80 gives 80.
        auto pick = [](float preferred, float minimum, float current) {
            float v = preferred >= 0.0f ? preferred : current;
            return minimum >= 0.0f ? std::max(v, minimum) : v;
        };
        if (element) {
            size.x = pick(element->preferredWidth, element->minWidth, size.x);
            size.y = pick(element->preferredHeight, element->minHeight, size.y);
        }
        if (vertical && childControlWidth) size.x = innerW;
        if (!vertical && childControlHeight) size.y = innerH;
        // Both anchors meet in one point, so the size delta set next is the child's whole size,
        // whatever the group's own size.
        rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt->SetSizeDelta(size);
        const Vector2 pivot = rt->pivot();
        const float x = static_cast<float>(padding.left) + (vertical ? 0.0f : along);
        const float y = static_cast<float>(padding.top) + (vertical ? along : 0.0f);
        // y counts down from the top while the parent's axis points up, hence the minus: at y 10,
        // a child 40 high with pivot 0.5 gets -30.
        rt->SetAnchoredPosition({x + pivot.x * size.x, -(y + (1.0f - pivot.y) * size.y)});
        along += (vertical ? size.y : size.x) + spacing;
    }
}

}  // namespace engine
