#include "screens/MiniMap.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "saving/GameData.h"
#include "world/ChunkRegistry.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"

namespace Kestrovan::Screens {
namespace {

using OrvendaFramework::Threading;

// How often a worker that waits for its picture to be taken looks again.
constexpr std::chrono::milliseconds IdleStep{10};
// How long the end of the game waits for a worker in the middle of a picture.
constexpr std::chrono::seconds StopWait{5};
constexpr engine::Color32 Transparent{0, 0, 0, 0};

std::int32_t SizeFor(float zoom) {
    // Also false for NaN: no map rather than a garbage size.
    if (!(zoom > 0.0f)) return 0;
    const double side = static_cast<double>(zoom) * ChunkRegistry::chunkWidth;
    if (side > MiniMap::MaxMapSize) {
        engine::Debug::LogWarning(fmt::format("Mini-map zoom {} gives {} pixels a side; the map uses {}",
                                              zoom, side, MiniMap::MaxMapSize));
        return MiniMap::MaxMapSize;
    }
    return static_cast<std::int32_t>(side);
}

engine::Transform* PlayerTransform() {
    return PlayerLink::Current != nullptr ? PlayerLink::Current->PlayerTransform() : nullptr;
}

std::int32_t GroundRow() {
    return WorldSettings::Instance != nullptr ? WorldSettings::Instance->groundLevelChunkY : 0;
}

}  // namespace

MiniMap::~MiniMap() {
    StopUpdating();
    if (Instance == this) Instance = nullptr;
}

void MiniMap::Awake() {
    Instance = this;
    mapSize = SizeFor(zoomLevel);
    halfMapSize = mapSize / 2;
}

void MiniMap::OnDestroy() {
    StopUpdating();
    if (Instance == this) Instance = nullptr;
}

bool MiniMap::Updating() const {
    return worker != nullptr && !worker->IsFinished();
}

void MiniMap::StartUpdating() {
    // One worker per buffer: a reset before the first spawn and the spawn itself both ask.
    if (Updating()) return;
    Threading* service = Threading::Instance;
    ChunkRegistry* registry = ChunkRegistry::Instance;
    if (service == nullptr || registry == nullptr) return;
    worker.reset();
    // No worker runs: the buffer, sizes and position are the main thread's until the start.
    ApplyZoom();
    if (const engine::Transform* player = PlayerTransform())
        sampledPosition = BlockPosition(player->position());
    groundRow = GroundRow();
    worker = service->StartSingleThread([this, registry] { WorkerLoop(*registry); }, ThreadName,
                                        OrvendaFramework::ThreadPriority::Normal, true);
}

void MiniMap::StopUpdating() {
    if (!worker) return;
    worker->Interrupt();
    if (!worker->WaitForEnd(std::chrono::duration_cast<std::chrono::milliseconds>(StopWait)))
        engine::Debug::LogError("The mini-map worker did not stop");
    worker.reset();
}

void MiniMap::WorkerLoop(ChunkRegistry& registry) {
    while (Threading::EngineRunning()) {
        if (Threading::SleepOrAbortIfEngineInactive()) return;
        if (pixelsReady.load(std::memory_order_acquire)) {
            Threading::Sleep(IdleStep);
            continue;
        }
        // Without a map there is nothing to draw; the empty picture still goes back, so that the
        // main thread may apply a new zoom.
        if (mapSize > 0 && DrawPicture(registry, sampledPosition, groundRow, mapSize, pixels)) {
            drawnPosition = sampledPosition;
            picturesDrawn.fetch_add(1, std::memory_order_relaxed);
        }
        pixelsReady.store(true, std::memory_order_release);
    }
}

void MiniMap::ApplyZoom() {
    if (zoomLevel == appliedZoom) return;
    appliedZoom = zoomLevel;
    mapSize = SizeFor(zoomLevel);
    halfMapSize = mapSize / 2;
    const auto count = static_cast<std::size_t>(mapSize) * static_cast<std::size_t>(mapSize);
    pixels.assign(count, Transparent);
    uploadRows.assign(count * 4, 0);
    if (mapSize > 0) {
        mapTexture = std::make_shared<engine::Texture2D>(mapSize, mapSize, Transparent);
        mapTexture->name = "mini map";
        mapTexture->mipmaps = false;
        mapTexture->filterMode = engine::FilterMode::Point;
        mapTexture->wrapMode = engine::TextureWrapMode::Clamp;
    } else {
        mapTexture = nullptr;
        shownTexture = nullptr;
        shownSize = 0;
    }
    // A map smaller than one pixel is no map.
    if (mapImage != nullptr && mapSize < 1) mapImage->gameObject().SetActive(false);
    if (frame != nullptr) frame->SetActive(mapSize > 0);
    if (backing != nullptr) backing->SetEnabled(mapSize > 0);
}

void MiniMap::Upload() {
    if (mapSize > 0 && mapTexture) {
        // The buffer runs from the lowest z up; texture rows run from the top down.
        const std::size_t row = static_cast<std::size_t>(mapSize) * 4;
        for (std::int32_t r = 0; r < mapSize; ++r) {
            std::memcpy(uploadRows.data() + static_cast<std::size_t>(mapSize - 1 - r) * row,
                        pixels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(mapSize), row);
        }
        mapTexture->SetPixels(uploadRows);
        if (mapImage != nullptr) {
            if (shownTexture != mapTexture) {
                // The first picture of this size: a sprite over the whole new texture.
                mapImage->SetSprite(engine::Sprite::Create(
                    mapTexture,
                    engine::Rect(0.0f, 0.0f, static_cast<float>(mapSize), static_cast<float>(mapSize)),
                    engine::Vector2(0.0f, 0.0f)));
                mapImage->gameObject().SetActive(true);
            } else {
                // Same texture and sprite; the interface copies the new pixels on its next batch.
                mapImage->SetVerticesDirty();
            }
        }
        shownTexture = mapTexture;
        shownPosition = drawnPosition;
        shownSize = mapSize;
        ++uploads;
    }
    ApplyZoom();
    if (const engine::Transform* player = PlayerTransform())
        sampledPosition = BlockPosition(player->position());
    groundRow = GroundRow();
    pixelsReady.store(false, std::memory_order_release);
}

engine::Color32 MiniMap::ShownPixel(std::int32_t dx, std::int32_t dz) const {
    if (!shownTexture || shownSize < 1) return Transparent;
    const std::int32_t half = shownSize / 2;
    const std::int32_t column = dx + half;
    const std::int32_t rowFromBottom = dz + half;
    if (column < 0 || column >= shownSize || rowFromBottom < 0 || rowFromBottom >= shownSize)
        return Transparent;
    return shownTexture->GetPixel(column, shownSize - 1 - rowFromBottom);
}

void MiniMap::PlaceMap() {
    const engine::Transform* player = PlayerTransform();
    if (player == nullptr) return;
    // Facing stays up: the map turns the other way round the screen axis as the player turns.
    transform().SetLocalRotation(engine::Quat::Euler(engine::Vector3(0.0f, 0.0f, player->eulerAngles().y)));
    if (mapImage == nullptr || shownSize < 1) return;
    auto* rect = mapImage->gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Blocks are centred on whole coordinates: the shown block's centre is half + 0.5 pixels
    // from the image's edge, the player its offset from there. The image slides so the player
    // stands at the map's centre, also while the next picture is still being drawn.
    const float pixel = rect->rect().width / static_cast<float>(shownSize);
    const engine::Vector3 at = player->position();
    const float centre = static_cast<float>(shownSize) * 0.5f;
    const float half = static_cast<float>(shownSize / 2) + 0.5f;
    const float dx = half + (at.x - static_cast<float>(shownPosition.x())) - centre;
    const float dz = half + (at.z - static_cast<float>(shownPosition.z())) - centre;
    rect->SetAnchoredPosition(engine::Vector2(-dx * pixel, -dz * pixel));
}

void MiniMap::Update() {
    const GameData* game = GameData::Instance;
    if (game == nullptr || !game->playerSpawned) return;
    PlaceMap();
    if (!pixelsReady.load(std::memory_order_acquire)) return;
    const double now = engine::Time::realtimeSinceStartup();
    if (now - lastUpload < uploadInterval) return;
    lastUpload = now;
    Upload();
}

}  // namespace Kestrovan::Screens
