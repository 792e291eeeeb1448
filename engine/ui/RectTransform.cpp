/*
 * Keeps the Transform's local position and the anchored position in step. The cached anchored
 * position belongs to the local position last written: Sync adopts a position set by others, and
 * ApplyPosition writes the Transform from the cache. Setters therefore sync first, change their
 * value, apply it, and then mark the canvas's layout dirty. The resulting size is not stored; rect
 * works it out through the parents on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

// Recurses upwards until a parent has no RectTransform. With anchors 0 and 1, a parent 200 wide
// and a size delta of -20, the width is 180.
Rect RectTransform::rect() const {
    const RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2(0.0f);
    Vector2 size = parentSize * (anchorMaxValue - anchorMinValue) + sizeDeltaValue;
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

// The result is in the parent's local space, whose origin is the parent's pivot: for a parent 200
// wide with pivot 0.5, both anchors at 0 give x = -100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return Vector2(0.0f);
    const Rect pr = p->rect();
    const Vector2 at = anchorMinValue + (anchorMaxValue - anchorMinValue) * pivotValue;
    return {pr.x + pr.width * at.x, pr.y + pr.height * at.y};
}

void RectTransform::Sync() const {
    const Vector3 local = transform().localPosition();
    // After a parent's resize the local position still equals lastWritten, so the anchored
    // position survives and ApplyPosition can move the object to the new reference point.
    if (written && local == lastWritten) return;
    const Vector2 ref = AnchorReference();
    anchored = Vector3(local.x - ref.x, local.y - ref.y, local.z);
    lastWritten = local;
    written = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return {anchored.x, anchored.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return anchored;
}

void RectTransform::ApplyPosition() {
    Sync();
    const Vector2 ref = AnchorReference();
    const Vector3 local(ref.x + anchored.x, ref.y + anchored.y, anchored.z);
    if (local != transform().localPosition()) transform().SetLocalPosition(local);
    // Must be the exact value the Transform holds, or the next Sync would take our own write for a
    // move by others.
    lastWritten = local;
    written = true;
}

void RectTransform::MarkDirty() const {
    if (Canvas* c = canvas()) c->MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    // Has to come before the anchors change: a position set by others must be read against the old
    // reference point.
    Sync();
    anchorMinValue = v;
    ApplyPosition();
    MarkDirty();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    anchorMaxValue = v;
    ApplyPosition();
    MarkDirty();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Sync();
    anchorMinValue = min;
    anchorMaxValue = max;
    ApplyPosition();
    MarkDirty();
}

void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    pivotValue = v;
    ApplyPosition();
    MarkDirty();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v == sizeDeltaValue) return;
    Sync();
    sizeDeltaValue = v;
    ApplyPosition();
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // Brings anchored.z up to date before it is passed on.
    Sync();
    SetAnchoredPosition3D(Vector3(v.x, v.y, anchored.z));
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    Sync();
    anchored = v;
    ApplyPosition();
    MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* p = parentRect();
    const Vector2 parentSize = p ? p->rect().size() : Vector2(0.0f);
    Vector2 d = sizeDeltaValue;
    const int a = axis == 0 ? 0 : 1;
    // Solves rect's size formula for the delta: size 150 in a parent of 200 with anchors 0 and 1
    // gives -50.
    d[a] = size - parentSize[a] * (anchorMaxValue[a] - anchorMinValue[a]);
    SetSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0.0f}), t.TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

}  // namespace engine
