/*
 * Turns a tree of graphics into one list of screen-space triangles and keeps it current at the
 * least cost. Rebuild places the root, runs layout if marked, and stops if nothing changed;
 * otherwise PatchBatch rewrites the changed vertices or BuildBatch walks the whole tree again.
 * Both write through EmitInPlace and share three linked stores: entries in draw order, chains of
 * masks that entries index by clip, and list->vertices, where each entry owns the range given by
 * first and count. The dirty flags choose between these paths.
 */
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
#include <array>
#include <cmath>

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

// One step down the tree: the child's sibling index and the child itself.
std::uint64_t PathStep(std::uint64_t path, std::size_t index, const Transform* node) {
    const auto mix = [](std::uint64_t h, std::uint64_t v) {
        return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    };
    return mix(mix(path, index), reinterpret_cast<std::uintptr_t>(node));
}

constexpr std::uint64_t RootPath = 0x6b76u;
constexpr int MaxPathDepth = 64;

void ScreenBox(const Canvas& canvas, RectTransform& rt, float box[4]) {
    // Starts inside out so that the first corner sets all four sides. The result is the upright
    // box around the corners, so a rotated mask clips to its bounding box.
    box[0] = box[1] = 1e9f, box[2] = box[3] = -1e9f;
    for (const Vector3& corner : rt.GetWorldCorners()) {
        const Vector2 s = canvas.WorldToScreen(corner);
        box[0] = std::min(box[0], s.x), box[1] = std::min(box[1], s.y);
        box[2] = std::max(box[2], s.x), box[3] = std::max(box[3], s.y);
    }
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::OnEnable() {
    RectTransform::Of(gameObject());
    Registry().push_back(this);
    CanvasUpdater::Attach();
    // Together with structureDirty this makes the next Rebuild run the layout and build a full
    // batch, which is needed because OnDisable emptied entries and chains.
    MarkLayoutDirty();
    structureDirty = true;
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    Overlay::WithdrawCanvas(list.get());
    // Entries and chains hold raw pointers into the tree, so they are dropped rather than kept
    // while the canvas is off.
    entries.clear();
    chains.clear();
}

bool Canvas::isRootCanvas() const {
    // The search begins at the parent, since this object carries a Canvas itself.
    const Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Camera* Canvas::camera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    // If this is null, placement and both coordinate conversions use the overlay rules, even in
    // camera mode.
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
    // Overlay units are pixels, so the ray runs straight along +z and meets the plane z = 0 at the
    // screen point itself.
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
        // World units per pixel: the visible height divided by the screen height. Orthographic
        // size 5 at 1080 pixels gives 10 / 1080, about 0.0093; a 60 degree view at distance 100
        // gives 115.5 / 1080, about 0.107. The lower limit of 1 avoids dividing by a zero height.
        scale = cam->orthographic ? 2.0f * cam->orthographicSize / std::max(1.0f, h)
                                  : 2.0f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f) /
                                        std::max(1.0f, h);
    }
    // Each value is set only when it differs, so a still camera and screen cause no needless
    // transform writes here.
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
    // Cleared after the walk, so a layout mark made during it does not cause another run; the
    // batchDirty set with such a mark remains.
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
        // Alpha, blocks, clip and path are passed by value, so a change made at one node reaches
        // its descendants but not its siblings. Groups of alpha 0.5 inside 0.5 give 0.25.
        void Visit(Transform& node, float alpha, bool blocks, int clip, std::uint64_t path) {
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
                // A hidden mask graphic gets alpha 0 and so no vertices, but it keeps its entry.
                // Its children still receive the unchanged alpha.
                e.alpha = (mask && !mask->showMaskGraphic) ? 0.0f : alpha;
                e.blocksRaycasts = blocks;
                e.clip = clip;
                e.path = path;
                canvas.entries.push_back(e);
            }
            // Comes after the node's own entry, so a mask clips its descendants and not its own
            // graphic. With mask B inside mask A, the new chain copies A's list and adds B, and
            // its rectangle is where the two overlap.
            if (mask) {
                MaskChain chain;
                if (clip >= 0) chain.masks = canvas.chains[static_cast<size_t>(clip)].masks;
                chain.masks.push_back(go.GetComponent<RectTransform>());
                canvas.ClipRect(chain, chain.rect);
                canvas.chains.push_back(std::move(chain));
                clip = static_cast<int>(canvas.chains.size()) - 1;
            }
            std::size_t index = 0;
            for (Transform* child : node.children())
                Visit(*child, alpha, blocks, clip, PathStep(path, index++, child));
        }
    };
    Walk walk{*this};
    float rootAlpha = 1.0f;
    if (auto* group = GetComponent<CanvasGroup>(); group && group->enabled()) rootAlpha = group->alpha();
    std::size_t index = 0;
    for (Transform* child : transform().children())
        walk.Visit(*child, rootAlpha, true, -1, PathStep(RootPath, index++, child));

    auto& out = list->vertices;
    out.clear();
    for (Entry& e : entries) {
        // Ranges follow each other without gaps: counts 6, 0 and 12 give first = 0, 6 and 6. The
        // list is resized before EmitInPlace, which fetches the vertex pointer anew and so
        // survives a reallocation.
        e.first = static_cast<std::uint32_t>(out.size());
        const auto& stream = e.graphic->VertexStream();
        e.count = stream.empty() || e.alpha <= 0.0f ? 0u : static_cast<std::uint32_t>(stream.size());
        out.resize(out.size() + e.count);
        EmitInPlace(e);
    }
    list->sortingOrder = sortingOrder;
    ++list->version;
    screenW = Screen::width, screenH = Screen::height;
    batchDirty = structureDirty = false;
}

void Canvas::ClipRect(const MaskChain& chain, float out[4]) const {
    // Begins unbounded and shrinks with each mask: (0, 0, 100, 100) and (50, 20, 200, 80) leave
    // (50, 20, 100, 80). Masks that do not overlap leave a minimum above the maximum, which holds
    // no pixel.
    out[0] = out[1] = -1e9f, out[2] = out[3] = 1e9f;
    for (RectTransform* rt : chain.masks) {
        float box[4];
        ScreenBox(*this, *rt, box);
        out[0] = std::max(out[0], box[0]), out[1] = std::max(out[1], box[1]);
        out[2] = std::min(out[2], box[2]), out[3] = std::min(out[3], box[3]);
    }
}

std::uint64_t Canvas::PathOf(const Transform& node) const {
    std::array<const Transform*, MaxPathDepth> chain{};
    int depth = 0;
    for (const Transform* t = &node; t != &transform(); t = t->parent()) {
        // Gives 0 when the node is not under this canvas or lies more than 64 levels below it.
        // BuildBatch has no such limit, so a moved graphic that deep normally leads to a full
        // rebuild.
        if (t == nullptr || depth == MaxPathDepth) return 0;
        chain[static_cast<std::size_t>(depth++)] = t;
    }
    std::uint64_t path = RootPath;
    // The chain was collected from the node upwards and is read backwards, so the hash runs from
    // the root down as in BuildBatch.
    while (depth > 0) {
        const Transform* t = chain[static_cast<std::size_t>(--depth)];
        path = PathStep(path, static_cast<std::size_t>(t->GetSiblingIndex()), t);
    }
    return path;
}

bool Canvas::EmitInPlace(const Entry& e) {
    const auto& stream = e.graphic->VertexStream();
    const std::uint32_t count =
        stream.empty() || e.alpha <= 0.0f ? 0u : static_cast<std::uint32_t>(stream.size());
    // Checked before anything is written: a different count would run into the next entry's range
    // or leave old triangles behind.
    if (count != e.count) return false;
    if (count == 0) return true;
    auto& atlas = UiTextureArray::Shared();
    // Find may pack the texture or copy it again, so the region is fetched on each emit and not
    // stored in the entry.
    const UiTextureRegion region = atlas.Find(e.graphic->mainTexture());
    const Matrix4x4 m = e.graphic->transform().localToWorldMatrix();
    const float* clip = e.clip >= 0 ? chains[static_cast<size_t>(e.clip)].rect : nullptr;
    UiDrawVertex* d = list->vertices.data() + e.first;
    for (const UIVertex& v : stream) {
        *d = UiDrawVertex{};
        const Vector2 s = WorldToScreen(Vector3(m * Vector4(v.position, 1.0f)));
        d->x = s.x, d->y = s.y;
        d->color = v.color;
        // The limit of 1 keeps the product within a byte. Alpha 255 under 0.5 is 127.5, which
        // rounds to 128.
        d->color.a =
            static_cast<std::uint8_t>(std::lround(static_cast<float>(v.color.a) * std::min(1.0f, e.alpha)));
        const Vector2 uv = region.Map(v.uv0);
        d->u = uv.x, d->v = uv.y, d->layer = static_cast<float>(region.layer);
        // Without a mask the vertex keeps the default unbounded rectangle from the reset above.
        if (clip) std::copy_n(clip, 4, d->clip);
        ++d;
    }
    return true;
}

bool Canvas::PatchBatch() {
    if (screenW != Screen::width || screenH != Screen::height) return false;
    // A moved mask re-clips everything under it.
    chainMoved.assign(chains.size(), 0);
    // Chains are refreshed before the entries, because EmitInPlace reads their rectangles.
    for (std::size_t i = 0; i < chains.size(); ++i) {
        float rect[4];
        ClipRect(chains[i], rect);
        if (!std::equal(rect, rect + 4, chains[i].rect)) {
            std::copy_n(rect, 4, chains[i].rect);
            chainMoved[i] = 1;
        }
    }
    for (Entry& e : entries) {
        const std::uint64_t stamp = e.graphic->transform().hierarchyStamp();
        const bool moved = stamp != e.stamp;
        if (!moved && !e.graphic->verticesDirty() &&
            !(e.clip >= 0 && chainMoved[static_cast<size_t>(e.clip)]))
            continue;
        // Moved to another parent or place among its siblings: the draw order may differ.
        if (moved && PathOf(e.graphic->transform()) != e.path) return false;
        // A false return may leave some entries already rewritten; Rebuild then calls BuildBatch,
        // which replaces them all.
        if (!EmitInPlace(e)) return false;
        e.stamp = stamp;
    }
    ++patchCount;
    list->sortingOrder = sortingOrder;
    ++list->version;
    batchDirty = false;
    return true;
}

void Canvas::ForgetGraphic(const Graphic& graphic) {
    // The vertices stay in the list, so the first and count of the remaining entries still hold
    // until the next build.
    std::erase_if(entries, [&](const Entry& e) { return e.graphic == &graphic; });
    MarkStructureDirty();
}

void Canvas::Rebuild() {
    PlaceRoot();
    // A layout run may have resized graphics without moving them: those are found only anew.
    const bool laidOut = layoutDirty;
    if (layoutDirty) RunLayout();
    if (BatchUnchanged()) return;
    // The order matters: PatchBatch is tried only when neither layout nor structure changed, and
    // its refusal leads to the full build.
    if (laidOut || structureDirty || !PatchBatch()) BuildBatch();
}

}  // namespace engine
