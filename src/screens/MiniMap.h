#pragma once
// The turning top-down map of the HUD: one pixel per block column around the player, the
// colour of each column's top block on the ground-level chunk row. A worker thread ("Mini Map")
// draws a picture while pixelsReady is false; the main thread uploads it, hands the worker the
// player's new block and clears the flag. The component's transform is the parent of the map
// image: it turns with the player's yaw, and the image slides by the player's offset from the
// block the shown picture was drawn around.
//
// Hand-over: the worker writes pixels only while pixelsReady is false and publishes them with a
// release store; the main thread reads pixels, resizes the buffer on a zoom change and writes
// mapSize, halfMapSize, sampledPosition and groundRow only after an acquire load saw it true (or
// while no worker runs), then clears it with a release store. Nothing else is shared.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Transform;
class RectTransform;
}  // namespace engine

namespace OrvendaFramework {
class ThreadHandle;
}

namespace Kestrovan {
class ChunkRegistry;
}

namespace Kestrovan::Screens {

class MiniMap : public engine::Component {
public:
    static inline MiniMap* Instance = nullptr;
    // Largest side in pixels: a zoom beyond it is cut down to it (logged).
    static constexpr std::int32_t MaxMapSize = 512;
    // Thread name as the threading service shows it.
    static constexpr const char* ThreadName = "Mini Map";

    // Shows the map sprite; the image's rect is the map's side on screen.
    engine::Image* mapImage = nullptr;
    // The border over the map and the backing under it, hidden with the map when it has no size.
    engine::GameObject* frame = nullptr;
    engine::Image* backing = nullptr;
    // Map side in chunk widths.
    float zoomLevel = 2.0f;
    float appliedZoom = 0.0f;
    std::int32_t mapSize = 0;
    std::int32_t halfMapSize = 0;
    // mapSize x mapSize colours, row after row from the lowest z, each row from the lowest x.
    std::vector<engine::Color32> pixels;
    std::atomic<bool> pixelsReady{false};
    std::shared_ptr<engine::Texture2D> mapTexture;
    // The player's block that the worker maps next, and the chunk layer it reads.
    BlockPosition sampledPosition{0, 0, 0};
    std::int32_t groundRow = 0;
    // Least time between two uploads: each one copies the interface's texture array again.
    float uploadInterval = 0.2f;

    // The map's objects, filling the rectangle of a HUD object.
    static MiniMap& Create(engine::Transform& parent);

    MiniMap() = default;
    ~MiniMap() override;
    MiniMap(const MiniMap&) = delete;
    MiniMap& operator=(const MiniMap&) = delete;

    // Makes the texture for the current zoom and starts the worker, unless one runs already
    // (the player's spawn and a world reset both call it). Main thread.
    void StartUpdating();
    // The worker runs (started and not yet ended).
    bool Updating() const;
    // Stops the worker and waits for its end. Main thread.
    void StopUpdating();

    // Draws the picture around a world block into out (side x side, row after row from the
    // lowest z): each column's top block colour on chunk layer row, transparent where its chunk
    // is not loaded or not generated. False, with out untouched, when the chunk holding the
    // centre is not available. Any thread; reads chunks as the workers do.
    static bool DrawPicture(ChunkRegistry& registry, const BlockPosition& centre, std::int32_t row,
                            std::int32_t side, std::span<engine::Color32> out);
    // The colour of a pixel of the last picture, by its offset from the centre block (dx, dz in
    // -half .. mapSize - half - 1). Main thread, after an upload (tests).
    engine::Color32 ShownPixel(std::int32_t dx, std::int32_t dz) const;
    // The block the shown picture was drawn around, and its side (0 before the first).
    const BlockPosition& ShownPosition() const { return shownPosition; }
    std::int32_t ShownSize() const { return shownSize; }
    // Pictures drawn and uploads done since the start (tests, the report).
    std::int64_t PicturesDrawn() const { return picturesDrawn.load(std::memory_order_relaxed); }
    std::int64_t Uploads() const { return uploads; }
    // Loads the finished picture into the texture, applies the zoom, hands the worker the
    // player's block and clears pixelsReady. Only while pixelsReady is set or no worker runs
    // (part of Update; benchmarks call it alone).
    void Upload();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyZoom();
    void WorkerLoop(ChunkRegistry& registry);
    void PlaceMap();

    std::shared_ptr<OrvendaFramework::ThreadHandle> worker;
    // The texture's rows, top (highest z) first; reused by every upload.
    std::vector<std::uint8_t> uploadRows;
    // The block the picture in pixels was drawn around: written by the worker with the picture
    // (a missing centre chunk keeps both), read by the main thread after the hand-over.
    BlockPosition drawnPosition{0, 0, 0};
    BlockPosition shownPosition{0, 0, 0};
    // The texture the image shows: a zoom change makes mapTexture anew, and the image keeps the
    // old picture until the first one of the new size is loaded.
    std::shared_ptr<engine::Texture2D> shownTexture;
    std::int32_t shownSize = 0;
    double lastUpload = -1.0e9;
    std::int64_t uploads = 0;
    std::atomic<std::int64_t> picturesDrawn{0};
};

}  // namespace Kestrovan::Screens
