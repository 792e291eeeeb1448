#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/render/UiTextureArray.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::OnEnable() {
    RectTransform::Of(gameObject());
    Registry().push_back(this);
    CanvasUpdater::Attach();
    MarkLayoutDirty();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    Overlay::WithdrawCanvas(list.get());
    entries.clear();
    chains.clear();
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Camera* Canvas::camera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return worldCamera ? worldCamera : Camera::main();
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
    if (Camera* cam = camera()) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

Ray Canvas::ScreenPointToRay(const Vector2& screen) const {
    if (Camera* cam = camera()) return cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
    return Ray({screen.x, screen.y, -10000.0f}, {0.0f, 0.0f, 1.0f});
}

void Canvas::PlaceRoot() {
    if (!isRootCanvas()) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    const auto w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    if (rt.anchorMin() != rt.anchorMax()) rt.SetAnchors(Vector2(0.5f), Vector2(0.5f));
    rt.SetSizeDelta({w, h});
    if (rt.pivot() != Vector2(0.5f)) rt.SetPivot(Vector2(0.5f));
    Transform& t = transform();
    Vector3 position(w * 0.5f, h * 0.5f, 0.0f);
    Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float scale = 1.0f;
    if (Camera* cam = camera()) {
        const Transform& ct = cam->transform();
        position = ct.position() + ct.forward() * planeDistance;
        rotation = ct.rotation();
        scale = cam->orthographic ? 2.0f * cam->orthographicSize / std::max(1.0f, h)
                                  : 2.0f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f) /
                                        std::max(1.0f, h);
    }
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != rotation) t.SetRotation(rotation);
    if (t.localScale() != Vector3(scale)) t.SetLocalScale(Vector3(scale));
}

void Canvas::RunLayout() {
    ++layoutCount;
    // Parents first: a group sizes its children before they place theirs.
    auto visit = [](auto& self, Transform& node) -> void {
        GameObject& go = node.gameObject();
        if (!go.activeInHierarchy()) return;
        if (auto* rt = go.GetComponent<RectTransform>()) rt->ApplyPosition();
        for (auto* group : go.GetComponents<LayoutGroup>())
            if (group->enabled()) group->SetLayout();
        for (Transform* child : node.children()) self(self, *child);
    };
    for (Transform* child : transform().children()) visit(visit, *child);
    layoutDirty = false;
}

bool Canvas::BatchUnchanged() {
    if (batchDirty || screenW != Screen::width || screenH != Screen::height) return false;
    for (const Entry& e : entries)
        if (e.graphic->verticesDirty() || e.graphic->transform().hierarchyStamp() != e.stamp) return false;
    return true;
}

void Canvas::BuildBatch() {
    ++batchCount;
    entries.clear();
    chains.clear();
    struct Walk {
        Canvas& canvas;
        void Visit(Transform& node, float alpha, bool blocks, int clip) {
            GameObject& go = node.gameObject();
            if (!go.activeInHierarchy()) return;
            if (auto* group = go.GetComponent<CanvasGroup>(); group && group->enabled()) {
                alpha *= group->alpha();
                blocks = blocks && group->blocksRaycasts;
            }
            auto* mask = go.GetComponent<Mask>();
            if (mask && !mask->enabled()) mask = nullptr;
            if (auto* g = go.GetComponent<Graphic>(); g && g->enabled()) {
                Entry e;
                e.graphic = g;
                e.stamp = node.hierarchyStamp();
                e.alpha = (mask && !mask->showMaskGraphic) ? 0.0f : alpha;
                e.blocksRaycasts = blocks;
                e.clip = clip;
                canvas.entries.push_back(e);
            }
            if (mask) {
                MaskChain chain;
                if (clip >= 0)
                    chain = canvas.chains[static_cast<size_t>(clip)];
                else
                    chain.rect[0] = chain.rect[1] = -1e9f, chain.rect[2] = chain.rect[3] = 1e9f;
                auto* rt = go.GetComponent<RectTransform>();
                chain.masks.push_back(rt);
                float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
                for (const Vector3& corner : rt->GetWorldCorners()) {
                    const Vector2 s = canvas.WorldToScreen(corner);
                    box[0] = std::min(box[0], s.x), box[1] = std::min(box[1], s.y);
                    box[2] = std::max(box[2], s.x), box[3] = std::max(box[3], s.y);
                }
                chain.rect[0] = std::max(chain.rect[0], box[0]),
                chain.rect[1] = std::max(chain.rect[1], box[1]);
                chain.rect[2] = std::min(chain.rect[2], box[2]),
                chain.rect[3] = std::min(chain.rect[3], box[3]);
                canvas.chains.push_back(std::move(chain));
                clip = static_cast<int>(canvas.chains.size()) - 1;
            }
            for (Transform* child : node.children()) Visit(*child, alpha, blocks, clip);
        }
    };
    Walk walk{*this};
    float rootAlpha = 1.0f;
    if (auto* group = GetComponent<CanvasGroup>(); group && group->enabled()) rootAlpha = group->alpha();
    for (Transform* child : transform().children()) walk.Visit(*child, rootAlpha, true, -1);

    auto& atlas = UiTextureArray::Shared();
    auto& out = list->vertices;
    out.clear();
    for (const Entry& e : entries) {
        const auto& stream = e.graphic->VertexStream();
        if (stream.empty() || e.alpha <= 0.0f) continue;
        const UiTextureRegion region = atlas.Find(e.graphic->mainTexture());
        const Matrix4x4 m = e.graphic->transform().localToWorldMatrix();
        const float* clip = e.clip >= 0 ? chains[static_cast<size_t>(e.clip)].rect : nullptr;
        for (const UIVertex& v : stream) {
            UiDrawVertex d;
            const Vector2 s = WorldToScreen(Vector3(m * Vector4(v.position, 1.0f)));
            d.x = s.x, d.y = s.y;
            d.color = v.color;
            d.color.a = static_cast<std::uint8_t>(
                std::lround(static_cast<float>(v.color.a) * std::min(1.0f, e.alpha)));
            const Vector2 uv = region.Map(v.uv0);
            d.u = uv.x, d.v = uv.y, d.layer = static_cast<float>(region.layer);
            if (clip) std::copy_n(clip, 4, d.clip);
            out.push_back(d);
        }
    }
    list->sortingOrder = sortingOrder;
    ++list->version;
    screenW = Screen::width, screenH = Screen::height;
    batchDirty = false;
}

void Canvas::ForgetGraphic(const Graphic& graphic) {
    std::erase_if(entries, [&](const Entry& e) { return e.graphic == &graphic; });
    batchDirty = true;
}

void Canvas::Rebuild() {
    PlaceRoot();
    if (layoutDirty) RunLayout();
    if (!BatchUnchanged()) BuildBatch();
}

}  // namespace engine
