#pragma once
// The rectangle of an interface object, on top of the object's Transform: anchors (0..1 of the
// parent rectangle), a pivot (0..1 of its own), the position of the pivot from the anchors'
// reference point, and the size beyond the anchors' span. Setting any of them writes the
// Transform's local position at once; a parent's change of size moves the children at the next
// layout rebuild (PostLateUpdate). Moving the Transform directly is honoured: anchoredPosition
// reads back from it.
//
// Coordinates are pixels in the parent's local space, y up. Without a parent rectangle the
// parent's rectangle is a point at its origin.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

#include <array>

namespace engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMinValue; }
    Vector2 anchorMax() const { return anchorMaxValue; }
    Vector2 pivot() const { return pivotValue; }
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // Keeps the rectangle where it is on screen only when the size does not change.
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetAnchoredPosition3D(const Vector3& v);
    // Size along an axis (0 x, 1 y) with the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Own rectangle in local space: (-pivot x size, size).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // The nearest Canvas at or above it, or null.
    Canvas* canvas() const;

    // Writes the local position from the anchors and the parent's current size (the layout
    // rebuild's job; setters call it themselves).
    void ApplyPosition();
    // The canvas's layout must be rebuilt.
    void MarkDirty() const;

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    Vector2 AnchorReference() const;
    // Takes a local position written to the Transform by others as the anchored position.
    void Sync() const;

    Vector2 anchorMinValue{0.5f};
    Vector2 anchorMaxValue{0.5f};
    Vector2 pivotValue{0.5f};
    Vector2 sizeDeltaValue{100.0f};
    mutable Vector3 anchored{0.0f};
    mutable Vector3 lastWritten{0.0f};
    mutable bool written = false;
};

}  // namespace engine
