/*
 * Sizes a scroll view to its rows, turns wheel movement into scrollbar steps, and reveals icons
 * one by one from a reusable list. Resize relies on itemHeight, so SetItemHeight or a direct value
 * must come first.
 */
#include "framework/widgets/ResizableScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "framework/transitions/TransitionalObject.h"

#include <algorithm>

namespace OrvendaFramework {

void ResizableScrollView::SetItemHeight(const engine::GameObject& rowTemplate) {
    // A template without a LayoutElement leaves the former itemHeight in place.
    if (const auto* element = rowTemplate.GetComponent<engine::LayoutElement>())
        itemHeight = element->minHeight;
}

namespace {
engine::Routine ScrollToTopNextFrame(ResizableScrollView& view) {
    // The scrollbar is set a frame after the resize, when the new sizes are in place.
    co_await engine::NextFrame{};
    if (view.scrollbar) view.scrollbar->SetValue(1.0f);
}
}  // namespace

void ResizableScrollView::Resize(float rows) {
    if (!scrollView || !mask || !mainLayout) return;
    // With itemHeight 30 and a mask 200 high, 3 rows give a view of 90, while 10 rows give 200
    // over a content height of 300.
    const float height = std::min(itemHeight * rows, mask->rect().height);
    scrollView->SetSizeWithCurrentAnchors(1, height);
    // Moving down by half the height keeps the top edge in place as the height changes, given a
    // centred pivot.
    scrollView->SetAnchoredPosition({scrollView->anchoredPosition().x, -0.5f * height});
    mainLayout->SetSizeWithCurrentAnchors(0, scrollView->rect().width);
    mainLayout->SetSizeWithCurrentAnchors(1, itemHeight * rows);
    StartCoroutine(ScrollToTopNextFrame(*this));
}

void ScrollWithMouseWheel::Start() {
    // Turns off the scroll rectangle's own wheel response, which would otherwise add to the steps
    // made in Update.
    if (scrollView) scrollView->scrollSensitivity = 0.0f;
}

void ScrollWithMouseWheel::Update() {
    if (!scrollView) return;
    const float wheel = engine::Input::mouseScrollDelta().y;
    if (wheel == 0.0f) return;
    if (auto* bar = scrollView->verticalScrollbar) bar->SetValue(bar->value() + speed * wheel);
    if (auto* bar = scrollView->horizontalScrollbar) bar->SetValue(bar->value() + speed * wheel);
}

void IconList::Start() {
    // The step is measured once; without a second position iconStep keeps its set value.
    if (secondIconPosition) iconStep = secondIconPosition->position() - transform().position();
}

engine::Vector3 IconList::IconPosition(int i) const {
    return transform().position() + iconStep * static_cast<float>(i);
}

void IconList::DisplayIcons(int count) {
    targetCount = count;
    ShowNextIcon();
}

void IconList::ShowNextIcon() {
    // Hidden icons are reused first, each at the place of its index; a new one is made only when
    // all are showing.
    for (size_t i = 0; i < icons.size(); ++i) {
        auto* icon = icons[i];
        if (icon->gameObject().activeSelf()) continue;
        icon->gameObject().SetActive(true);
        icon->transform().SetPosition(IconPosition(static_cast<int>(i)));
        icon->TriggerTransition();
        return;
    }
    if (static_cast<int>(icons.size()) >= targetCount || !iconTemplate) return;
    auto* icon = engine::Instantiate(*iconTemplate, &transform());
    if (!icon) return;
    // The size before push_back is the index of the new icon.
    icon->transform().SetPosition(IconPosition(static_cast<int>(icons.size())));
    icon->transform().SetRotation(engine::Quat::identity);
    icon->gameObject().SetActive(true);
    icons.push_back(icon);
    icon->TriggerTransition();
}

void IconList::Reset() {
    // Icons are only hidden, so ShowNextIcon can bring them back from the first on.
    for (auto* icon : icons) icon->gameObject().SetActive(false);
}

}  // namespace OrvendaFramework
