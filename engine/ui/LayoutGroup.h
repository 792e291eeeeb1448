#pragma once
// Places the active children of its rectangle in a row or a column, at each layout rebuild of
// the canvas, in sibling order. A child's size along the axis is its LayoutElement's
// preferred size (at least its minimum) or, without one, its current size; with
// childControlWidth / childControlHeight the group also sets the size across (filling the
// group inside the padding). Children are anchored to the group's top-left. Children with
// LayoutElement.ignoreLayout are left alone.
#include "engine/core/Component.h"

namespace engine {

// Sizes a child asks of its layout group; negative: not set.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

    // Sets the children's anchors, sizes and positions.
    virtual void SetLayout() = 0;
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void Lay(bool vertical);
    void Changed() const;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    void SetLayout() override { Lay(true); }
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    void SetLayout() override { Lay(false); }
};

}  // namespace engine
