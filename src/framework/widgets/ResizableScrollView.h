#pragma once
// List widgets: a vertical scroll view sized by its rows; a fixed wheel step for a scroll
// rectangle's bars; a row of icons revealed one at a time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Scrollbar;
class ScrollRect;
}  // namespace engine
namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

// Its visible height and content height follow the number of rows (up to the mask's height);
// a frame after each Resize it returns to the top.
class ResizableScrollView : public engine::Component {
public:
    engine::RectTransform* mask = nullptr;
    engine::RectTransform* scrollView = nullptr;
    engine::RectTransform* mainLayout = nullptr;
    engine::Scrollbar* scrollbar = nullptr;
    float itemHeight = 0.0f;

    // The row template's LayoutElement.minHeight.
    void SetItemHeight(const engine::GameObject& rowTemplate);
    void Resize(float rows);
};

// The wheel moves the scroll rectangle's bars by speed per notch, instead of its own handling.
class ScrollWithMouseWheel : public engine::Component {
public:
    engine::ScrollRect* scrollView = nullptr;
    float speed = 0.1f;
    void Start() override;
    void Update() override;
};

// Icons at a fixed step from the list's position, each revealed with its transition; each
// DisplayIcons call reveals at most one.
class IconList : public engine::Component {
public:
    TransitionalObjects::TransitionalObject* iconTemplate = nullptr;
    engine::Transform* secondIconPosition = nullptr;
    std::vector<TransitionalObjects::TransitionalObject*> icons;
    engine::Vector3 iconStep{0.0f};
    int targetCount = 0;

    void Start() override;
    engine::Vector3 IconPosition(int i) const;
    void DisplayIcons(int count);
    void ShowNextIcon();
    void Reset();
};

}  // namespace OrvendaFramework
