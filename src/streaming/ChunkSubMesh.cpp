/*
 * Keeps the pooled lights of a chunk slice in step with the slice's visibility. RegisterLight
 * picks the slice from the light's height and appends to two parallel lists, the light and its
 * visible mark, which share an index. EnableLights and DisableLights switch the listed lights and
 * the slice's layer. Awake has to run first, since both rely on the pointers it caches.
 */
#include "streaming/ChunkSubMesh.h"
#include "streaming/StreamedChunk.h"

#include "base/PooledLight.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "streaming/ChunkManager.h"
#include "world/BlockLightRequests.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"

namespace Kestrovan {

void ChunkSubMesh::Awake() {
    cachedTransform = &transform();
    cachedObject = &gameObject();
}

void ChunkSubMesh::EnableLights() {
    for (std::size_t i = 0; i < lights.size(); ++i) {
        // Lights marked hidden are skipped, not switched off, so this never lights one whose mark
        // is false.
        if (i < lightsVisible.size() && lightsVisible[i] && lights[i] != nullptr &&
            lights[i]->light != nullptr) {
            lights[i]->light->SetEnabled(true);
        }
    }
    if (cachedObject != nullptr) {
        cachedObject->layer =
            WorldSettings::Instance ? WorldSettings::Instance->worldLayer : Chunk::worldLayer;
    }
    isVisible = true;
    lightsNeedEnabled = false;
}

void ChunkSubMesh::DisableLights() {
    const PlayerLink* player = PlayerLink::Current;
    const ChunkManager* manager = ChunkManager::Instance();
    // Without a player or a manager there is no distance to judge by, so the slice stays as it is.
    if (cachedTransform == nullptr || player == nullptr || player->PlayerTransform() == nullptr ||
        manager == nullptr) {
        return;
    }
    const glm::vec3 slice = cachedTransform->position();
    const glm::vec3 playerPosition = player->PlayerTransform()->position();
    const float dx = slice.x - playerPosition.x;
    const float dz = slice.z - playerPosition.z;
    const float squared = dx * dx + dz * dz;
    const auto halfHeight = static_cast<float>(ChunkManager::chunkHeight / 2);
    // disableLightDistance is compared with a squared length: 30 across and 40 along gives 2500.
    // Both conditions must hold to keep the slice shown. With a chunkHeight of 16, a slice 9 above
    // the player is hidden even straight overhead, while one far below passes the height test.
    if (squared <= manager->disableLightDistance && slice.y - playerPosition.y <= halfHeight) return;
    for (PooledLight* pooled : lights) {
        if (pooled != nullptr && pooled->light != nullptr) pooled->light->SetEnabled(false);
    }
    if (cachedObject != nullptr) cachedObject->layer = Chunk::emptyMeshColliderLayer;
    isVisible = false;
}

void ChunkSubMesh::ReleaseResources() {
    // Switched off first so a reused chunk shows none of its old lights, also when no spawning
    // service is there to take them back.
    for (PooledLight* pooled : lights) {
        if (pooled == nullptr) continue;
        if (pooled->light != nullptr) pooled->light->SetEnabled(false);
        if (BlockLightRequests* service = BlockLightRequests::Current) service->ReleaseLight(*pooled);
    }
    lights.clear();
    lightsVisible.clear();
}

bool ChunkSubMesh::ForgetLight(const PooledLight* light) {
    const auto found = std::find(lights.begin(), lights.end(), light);
    if (found == lights.end()) return false;
    // Taken before the erase, which invalidates the iterator. The mark at the same index has to go
    // too, or later lights would take over their neighbour's mark: dropping B from A, B, C must
    // leave the marks of A and C.
    const auto index = static_cast<std::size_t>(found - lights.begin());
    lights.erase(found);
    if (index < lightsVisible.size())
        lightsVisible.erase(lightsVisible.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// Stores the mark only; the light itself is not switched here. EnableLights reads the mark the
// next time it runs.
bool ChunkSubMesh::SetLightVisible(const PooledLight* light, bool visible) {
    const auto found = std::find(lights.begin(), lights.end(), light);
    const auto index = static_cast<std::size_t>(found - lights.begin());
    if (found == lights.end() || index >= lightsVisible.size()) return false;
    lightsVisible[index] = visible;
    return true;
}

void StreamedChunk::RegisterLight(PooledLight* light, const BlockPosition& pos, bool visible) {
    if (light == nullptr) return;
    const std::int32_t height = std::max(ChunkManager::meshHeight, 1);
    // With a meshHeight of 16, y 35 falls in slice 2. Negative heights are caught separately
    // because integer division rounds toward zero, which would put y -3 in slice 0. The lower
    // bound of 1 on height prevents a division by zero.
    const std::int32_t slice = pos.y() >= 0 ? pos.y() / height : -1;
    if (slice < 0 || static_cast<std::size_t>(slice) >= subMeshHelpers.size() ||
        subMeshHelpers[static_cast<std::size_t>(slice)] == nullptr) {
        engine::Debug::LogError(
            fmt::format("Light at {} of chunk {} lies outside its slices", pos.ToString(), chunk.ToString()));
        return;
    }
    ChunkSubMesh& helper = *subMeshHelpers[static_cast<std::size_t>(slice)];
    light->transform().SetParent(&helper.transform(), true);
    helper.lights.push_back(light);
    helper.lightsVisible.push_back(visible);
    // A hidden light (its face against a solid block) stays off: it would shine through that
    // block onto whatever lies beyond.
    if (light->light != nullptr) light->light->SetEnabled(visible && !usingCombinedMesh);
}

}  // namespace Kestrovan
