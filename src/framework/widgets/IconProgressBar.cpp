/*
 * Shows a value as a row of icons cut off by a sliding mask. SetPadding and SetMaxIcons fix the
 * pitch and the sizes and call RebuildIcons, which creates, hides or reuses the objects;
 * UpdateAnimation then places backings, mask and icons for the current value. Setters mark
 * needsUpdate and Update does the placing on a later frame, except that SetMaxIcons places at
 * once. Work waits until SetupFinished holds, as sizes come from the sprites.
 */
#include "framework/widgets/IconProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace OrvendaFramework {

bool IconProgressBar::Gone(engine::GameObject* object) {
    // An object waiting to be destroyed still has a valid pointer, so it is treated as gone before
    // it can be reused.
    return object == nullptr || object->isDestroyPending();
}

void IconProgressBar::Start() {
    barRect = &engine::RectTransform::Of(gameObject());
    if (SetupFinished()) SetPadding(padding);
}

void IconProgressBar::Update() {
    if (needsUpdate && SetupFinished()) UpdateAnimation();
}

void IconProgressBar::SetCurrentValue(float v) {
    if (v != currentValue) needsUpdate = true;
    currentValue = v;
}

// Returns without storing p while the sprites are not set.
void IconProgressBar::SetPadding(float p) {
    // The split bar draws no main image: what it needs is its own setup.
    if (!SetupFinished()) return;
    // SetPadding can run before Start, which otherwise finds the rectangle.
    if (!barRect) barRect = &engine::RectTransform::Of(gameObject());
    padding = p;
    iconSpacing = backingImage.rect.width + p;
    needsUpdate = true;
    // The container first, so that the icons made now go into it and are masked.
    CreateMaskContainer();
    if (mainImageContainer) {
        mainImageContainer->SetSizeDelta({iconSpacing * static_cast<float>(maxIcons), mainImage.rect.height});
        barRect->SetSizeDelta(mainImageContainer->sizeDelta());
    }
    RebuildIcons();
}

void IconProgressBar::SetMaxIcons(int n) {
    if (!SetupFinished()) return;
    // A zero pitch means SetPadding has not taken effect yet, for instance because the sprites
    // came after Start. It also makes sure that barRect is set for the lines below.
    if (iconSpacing == 0.0f) SetPadding(padding);
    if (n == maxIcons) return;
    maxIcons = n;
    barRect->SetSizeDelta({static_cast<float>(n) * iconSpacing, backingImage.rect.height});
    if (mainImageContainer) mainImageContainer->SetSizeDelta(barRect->sizeDelta());
    needsUpdate = true;
    RebuildIcons();
    UpdateAnimation();
}

void IconProgressBar::RebuildIcons() {
    CreateMaskContainer();
    // A negative count is treated as zero; cast directly it would become a huge index and hide
    // nothing.
    for (size_t i = static_cast<size_t>(std::max(0, maxIcons)); i < backings.size(); ++i) {
        if (!Gone(backings[i])) backings[i]->SetActive(false);
        if (i < mainImages.size() && !Gone(mainImages[i])) mainImages[i]->SetActive(false);
    }
    for (int i = 0; i < maxIcons; ++i) {
        const auto k = static_cast<size_t>(i);
        if (k >= backings.size()) {
            // Both lists grow together, so one index always names a backing and its icon. As i
            // rises by one, the new entries land exactly at index k.
            backings.push_back(&CreateBacking(i));
            mainImages.push_back(&CreateIcon(i));
        }
        // Entries destroyed elsewhere are made anew in their old slot.
        if (Gone(backings[k])) backings[k] = &CreateBacking(i);
        if (Gone(mainImages[k])) mainImages[k] = &CreateIcon(i);
        backings[k]->SetActive(true);
        mainImages[k]->SetActive(true);
    }
    // Backings added later are siblings after the container; moving it to the end keeps the icons
    // drawn over them.
    if (mainImageContainer) mainImageContainer->transform().SetAsLastSibling();
}

engine::GameObject& IconProgressBar::CreateBacking(int i) {
    auto& go = engine::GameObject::Create("Backing " + std::to_string(i), &barRect->transform());
    auto& rt = engine::RectTransform::Of(go);
    go.transform().SetLocalScale(engine::Vector3(1.0f));
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(backingImage);
    rt.SetSizeDelta(backingImage.rect.size());
    return go;
}

engine::GameObject& IconProgressBar::CreateIcon(int i) {
    // CreateMaskContainer is virtual and may leave the container null; the icons then sit directly
    // in the bar.
    engine::Transform* parent = mainImageContainer ? &mainImageContainer->transform() : &barRect->transform();
    auto& go = engine::GameObject::Create("Icon " + std::to_string(i), parent);
    auto& rt = engine::RectTransform::Of(go);
    go.transform().SetLocalScale(engine::Vector3(1.0f));
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(mainImage);
    image.raycastTarget = false;
    rt.SetSizeDelta(mainImage.rect.size());
    return go;
}

void IconProgressBar::CreateMaskContainer() {
    if (mainImageContainer) return;
    auto& go = engine::GameObject::Create("Image Mask", &barRect->transform());
    auto& rt = engine::RectTransform::Of(go);
    // The mask takes its shape from this image, which itself is not drawn.
    go.AddComponent<engine::Image>().raycastTarget = false;
    go.AddComponent<engine::Mask>().showMaskGraphic = false;
    // With the pivot at the left middle, the container reaches right from the bar's origin and its
    // local x is simply the slide.
    rt.SetPivot({0.0f, 0.5f});
    go.transform().SetLocalPosition(engine::Vector3(0.0f));
    mainImageContainer = &rt;
}

void IconProgressBar::PlaceBackings() {
    const float barWidth = barRect ? barRect->rect().width : 0.0f;
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(0, maxIcons)), backings.size());
    // The stored width and pitch start at -1, so the first call with a real width goes through.
    if (barWidth == placedWidth && iconSpacing == placedSpacing && count == placedCount) return;
    placedWidth = barWidth;
    placedSpacing = iconSpacing;
    placedCount = count;
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* backing = backings[i];
        // With 10 icons at pitch 20 in a bar 200 wide, the first backing lies at 10 - 100 = -90
        // and the last at 90.
        if (Gone(backing)) continue;
        // At the icon pitch (backing width plus padding), the pitch the mask slides by.
        engine::RectTransform::Of(*backing).SetAnchoredPosition(
            {(static_cast<float>(i) + 0.5f) * iconSpacing - barWidth * 0.5f, 0.0f});
    }
}

void IconProgressBar::UpdateAnimation() {
    PlaceBackings();
    float offset = 0.0f;
    if (mainImageContainer && maxValue > 0.0f) {
        const float shown = showFractions ? currentValue : std::nearbyint(currentValue);  // halves to even
        // With pitch 20, 10 icons, maxValue 10 and value 7, the empty share is 0.3 and the offset
        // 60: the mask moves 60 left and uncovers the last three backings.
        offset = iconSpacing * (1.0f - shown / maxValue) * static_cast<float>(maxIcons);
        mainImageContainer->transform().SetLocalPosition({-offset, 0.0f, 0.0f});
    }
    for (int i = 0; i < maxIcons && static_cast<size_t>(i) < backings.size(); ++i) {
        engine::GameObject* backing = backings[static_cast<size_t>(i)];
        engine::GameObject* icon = mainImages[static_cast<size_t>(i)];
        if (Gone(backing) || Gone(icon)) continue;
        // Over its backing, whichever way the mask slid: the backing's place in the bar, less the
        // container's, in the bar's own units (the bar may be scaled).
        const engine::Vector3 at = backing->transform().localPosition();
        // Adding the offset cancels the container's slide, so the icons stand still while the mask
        // edge passes over them.
        icon->transform().SetLocalPosition({at.x + offset, at.y, 0.0f});
    }
    needsUpdate = false;
}

}  // namespace OrvendaFramework
