/*
 * Keeps each graphic's vertices until something they depend on changes. Setters only mark the
 * graphic and its canvas; VertexStream rebuilds when next asked, so several changes in between
 * cost one build.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

void Graphic::SetColor(const Color& c) {
    if (c == colorValue) return;
    colorValue = c;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
    dirty = true;
    if (Canvas* c = canvas()) c->MarkBatchDirty();
}

void Graphic::OnEnable() {
    RectTransform::Of(gameObject());
    SetVerticesDirty();
    if (Canvas* c = canvas()) c->MarkStructureDirty();
}

void Graphic::OnDisable() {
    if (Canvas* c = canvas()) c->ForgetGraphic(*this);
}

void Graphic::AddQuad(VertexHelper& helper, const Rect& r, const Rect& uv, const Color32& c) const {
    // Clockwise from the top-left, each corner paired with the matching corner of uv.
    const UIVertex corners[4] = {
        {{r.xMin(), r.yMax(), 0.0f}, c, {uv.xMin(), uv.yMax()}},
        {{r.xMax(), r.yMax(), 0.0f}, c, {uv.xMax(), uv.yMax()}},
        {{r.xMax(), r.yMin(), 0.0f}, c, {uv.xMax(), uv.yMin()}},
        {{r.xMin(), r.yMin(), 0.0f}, c, {uv.xMin(), uv.yMin()}},
    };
    helper.AddUIVertexQuad(corners);
}

void Graphic::OnPopulateMesh(VertexHelper& helper) {
    AddQuad(helper, rectTransform().rect(), {0.0f, 0.0f, 1.0f, 1.0f}, Color32(colorValue));
}

const std::vector<UIVertex>& Graphic::VertexStream() {
    const Rect r = rectTransform().rect();
    // A resize sets no flag here, so the rectangle is compared with the one last built.
    if (!dirty && r == builtRect) return stream;
    builtRect = r;
    // Cleared before populating, so a change marked during the build is kept for the next call.
    dirty = false;
    VertexHelper helper;
    OnPopulateMesh(helper);
    for (const auto& c : gameObject().components())
        if (auto* modifier = dynamic_cast<IMeshModifier*>(c.get()); modifier && c->enabled())
            modifier->ModifyMesh(helper);
    helper.GetUIVertexStream(stream);
    return stream;
}

}  // namespace engine
