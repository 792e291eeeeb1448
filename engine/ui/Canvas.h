#pragma once
// The root of an interface tree and its one batch. In ScreenSpaceOverlay mode the canvas is the
// screen: its rectangle is the screen's size, one unit is one pixel from the bottom-left. In
// ScreenSpaceCamera mode it stands planeDistance in front of worldCamera, scaled so that a unit
// is still a pixel, and its vertices are projected through the camera.
//
// Each frame (PostLateUpdate, CanvasUpdater) a canvas rebuilds what changed, once: the layout
// when a rectangle or layout group changed, the vertices of dirty graphics, and the batch when
// anything under it changed (a graphic, a transform, a group's alpha, a mask, the sibling order,
// the screen or the camera). The batch is one triangle list for the whole tree, in draw order
// (depth first, siblings in order, later on top); an unchanged frame reuses it as it is. A frame
// in which only some graphics moved or changed their vertices (same count, same place in the
// tree, no layout run) rewrites just their vertices in the batch; anything else rebuilds it.
// A canvas below another canvas is part of the outer canvas's batch.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Cloneable<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& other)
        : Cloneable(other),
          renderMode(other.renderMode),
          worldCamera(other.worldCamera),
          planeDistance(other.planeDistance),
          sortingOrder(other.sortingOrder) {}

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;  // ScreenSpaceCamera; null: the main camera
    float planeDistance = 100.0f;
    int sortingOrder = 0;  // higher draws later (on top)

    void MarkLayoutDirty() { layoutDirty = batchDirty = true; }
    void MarkBatchDirty() { batchDirty = true; }
    // The set, order, alpha or masking of the graphics changed: the next batch is built anew.
    void MarkStructureDirty() { batchDirty = structureDirty = true; }
    // A graphic leaving the tree (disabled, deactivated, destroyed): the last batch's hit list
    // must not keep it until the next rebuild, which comes after this frame's pointer events.
    void ForgetGraphic(const Graphic& graphic);

    // One graphic of the batch, in draw order, with what the hit test needs.
    struct Entry {
        Graphic* graphic = nullptr;
        std::uint64_t stamp = 0;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        int clip = -1;  // index into clipRects / maskChains; -1: not masked
        // Its vertices in the batch, and its place in the tree (ancestors and sibling indices).
        std::uint32_t first = 0, count = 0;
        std::uint64_t path = 0;
    };
    struct MaskChain {
        std::vector<RectTransform*> masks;
        float rect[4];
    };
    // Layout, vertices and batch as needed (CanvasUpdater calls it once a frame).
    void Rebuild();
    const std::vector<Entry>& drawOrder() const { return entries; }
    const std::vector<MaskChain>& maskChains() const { return chains; }
    const std::shared_ptr<UiDrawList>& drawList() const { return list; }
    // Batches built, patched and layouts run so far (tests and benchmarks see an unchanged frame).
    std::int64_t batchesBuilt() const { return batchCount; }
    std::int64_t batchesPatched() const { return patchCount; }
    std::int64_t layoutsRun() const { return layoutCount; }

    // Screen pixels of a world point (the canvas's camera in camera mode).
    Vector2 WorldToScreen(const Vector3& world) const;
    // The ray into the canvas through a screen point.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Camera* camera() const;
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
    // Canvases that are enabled, in the order enabled.
    static const std::vector<Canvas*>& All();

private:
    void PlaceRoot();
    void RunLayout();
    bool BatchUnchanged();
    void BuildBatch();
    // Rewrites the vertices of what changed in place; false when only a new batch will do.
    bool PatchBatch();
    void ClipRect(const MaskChain& chain, float out[4]) const;
    std::uint64_t PathOf(const Transform& node) const;
    // Writes e's vertices at e.first; false when their count is no longer e.count.
    bool EmitInPlace(const Entry& e);

    bool layoutDirty = true;
    bool batchDirty = true;
    bool structureDirty = true;
    std::vector<unsigned char> chainMoved;
    std::vector<Entry> entries;
    std::vector<MaskChain> chains;
    std::shared_ptr<UiDrawList> list = std::make_shared<UiDrawList>();
    std::uint64_t placedStamp = 0;
    int screenW = 0, screenH = 0;
    std::int64_t batchCount = 0, layoutCount = 0, patchCount = 0;
};

}  // namespace engine
