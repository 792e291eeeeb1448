// The chunk's main-thread half of the pipeline: its per-frame update, the build of its engine
// meshes from the mesh job's data, the instant rebuild around the player, the reactions to the
// camera and the player per slice, and the slice objects of the chunk template.
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "lighting/LightingManager.h"
#include "saving/ChunkHerds.h"
#include "streaming/ChunkManager.h"
#include "streaming/ChunkSubMesh.h"
#include "streaming/ChunkTransitionHelper.h"
#include "streaming/MeshManager.h"
#include "streaming/StreamedChunk.h"
#include "streaming/WeatherEffects.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Falls back to the constant in Chunk while no WorldSettings exists, so slices can be given a
// layer before the settings are there.
std::int32_t WorldLayer() {
    return WorldSettings::Instance != nullptr ? WorldSettings::Instance->worldLayer : Chunk::worldLayer;
}

std::int32_t HiddenLayer() {
    return WorldSettings::Instance != nullptr ? WorldSettings::Instance->hiddenLayer
                                              : Chunk::emptyMeshColliderLayer;
}

// Bounds-checked lookup for the per-slice lists. It gives null for a negative index, for one past
// the end, and for a list that was never filled, as in a chunk that has no slice objects. Callers
// therefore test the result instead of the index.
template <typename T>
T* At(const std::vector<T*>& list, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

std::shared_ptr<engine::Mesh> MeshAt(const std::vector<std::shared_ptr<engine::Mesh>>& list, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

// NameToLayer gives a negative number for a name that is not defined; an object needs a real
// layer, so 0 stands in.
std::int32_t TriggerLayer() {
    const int layer = engine::LayerMask::NameToLayer("Triggers");
    return layer >= 0 ? layer : 0;
}

// The solid collider sits on the slice object itself, so the slice's renderer changes layer with
// it. The trigger collider is on a child object and keeps the layer it was created with.
void SetColliderLayer(engine::MeshCollider* collider, std::int32_t layer) {
    if (collider != nullptr) collider->gameObject().layer = layer;
}

}  // namespace

// Can be called before every update and build: each part runs only if its result is not there yet.
// The meshes come first and need no scene object; the slice objects follow only for a chunk that
// is a component of a game object.
void StreamedChunk::CreateRenderObjects() {
    const auto count = static_cast<std::size_t>(ChunkManager::meshCount);
    // combinedMesh stands for the whole set: if it exists, the per-slice meshes do too.
    // ClearMeshes empties them without dropping them, so a chunk back from the pool reuses the
    // same mesh objects.
    if (!combinedMesh) {
        combinedMesh = std::make_shared<engine::Mesh>("Chunk");
        combinedMesh->MarkDynamic();
        // Rebuilt whole from the mesh job each time: the renderer's copy is the only one needed.
        combinedMesh->ReleaseDataOnUpload();
        // Drawn from the renderer's shared buffers with the other chunks: a draw per material
        // for the whole view rather than per chunk.
        combinedMesh->MarkBatched();
        meshes.clear();
        solidMeshData.clear();
        triggerMeshData.clear();
        for (std::size_t i = 0; i < count; ++i) {
            meshes.push_back(std::make_shared<engine::Mesh>(fmt::format("Chunk slice {}", i)));
            meshes.back()->ReleaseDataOnUpload();
            meshes.back()->MarkBatched();
            // The same for the collision meshes: the collider's shape keeps its own copy.
            solidMeshData.push_back(
                std::make_shared<engine::Mesh>(fmt::format("Chunk slice {} collider", i)));
            solidMeshData.back()->ReleaseDataOnColliderBuild();
            triggerMeshData.push_back(
                std::make_shared<engine::Mesh>(fmt::format("Chunk slice {} trigger", i)));
            triggerMeshData.back()->ReleaseDataOnColliderBuild();
        }
    }
    // Refilled only when the size differs. These flags carry state from one build to the next, and
    // resetting them on each call would lose which slices still have the placeholder collider.
    if (usingPrimitiveCollider.size() != count) usingPrimitiveCollider.assign(count, false);
    if (chunk.isMeshVisible.size() != count) chunk.isMeshVisible.assign(count, false);
    // A chunk without a game object of its own stops here. Its renderer, collider and helper lists
    // stay empty, and the At lookups then return null for every slice.
    if (!meshRenderers.empty() || chunk.GetComponent<Chunk>() != &chunk) return;

    // The chunk template: one object per slice under the chunk, each with its renderer, filter,
    // solid and trigger collider and sub-mesh helper.
    std::vector<std::shared_ptr<engine::Material>> materials;
    if (const ChunkManager* manager = ChunkManager::Instance()) {
        for (engine::Material* material : manager->chunkMaterials) {
            // A shared_ptr built from an empty owner and a raw pointer points at the material
            // without owning it. Dropping the last copy deletes nothing, so the materials have to
            // outlive the renderers that use them.
            materials.emplace_back(std::shared_ptr<engine::Material>(), material);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& slice =
            engine::GameObject::Create(fmt::format("Sub Mesh {}", i), &chunk.transform());
        // A new slice has no geometry yet, so it starts on the hidden layer with its renderer off.
        // RebuildMesh moves it to the world layer once it has something to show.
        slice.layer = HiddenLayer();
        auto& filter = slice.AddComponent<engine::MeshFilter>();
        auto& renderer = slice.AddComponent<engine::MeshRenderer>();
        renderer.sharedMaterials = materials;
        renderer.SetEnabled(false);
        auto& solid = slice.AddComponent<engine::MeshCollider>();
        // Layers belong to objects, not components. The trigger needs its own child object because
        // the slice switches between the hidden and the world layer while the trigger layer must
        // stay put.
        engine::GameObject& triggers =
            engine::GameObject::Create(fmt::format("Triggers {}", i), &slice.transform());
        triggers.layer = TriggerLayer();
        auto& trigger = triggers.AddComponent<engine::MeshCollider>();
        trigger.SetIsTrigger(true);
        auto& helper = slice.AddComponent<ChunkSubMesh>();
        helper.chunk = &chunk;
        helper.subMeshIndex = static_cast<std::int32_t>(i);
        // The five lists grow together, so one index names the same slice in all of them and in
        // the mesh lists. Adding to one without the others would pair a slice with another's
        // collider or helper.
        meshFilters.push_back(&filter);
        meshRenderers.push_back(&renderer);
        meshColliders.push_back(&solid);
        triggerMeshColliders.push_back(&trigger);
        subMeshHelpers.push_back(&helper);
    }
}

// Records, for each column along the four sides, the height of its highest ground or of the water
// standing on it. Entries are laid out side by side: with a width of 16, column 5 of side 2 is at
// 2 * 16 + 5 = 37.
void StreamedChunk::TakeEdgeTops() {
    const std::int32_t width = ChunkRegistry::chunkWidth;
    const std::int32_t last = width - 1;
    edgeTops.assign(static_cast<std::size_t>(4 * width), -1);
    for (std::int32_t side = 0; side < 4; ++side) {
        const std::int32_t stepX = LoadingEdgeWalls::StepX[side], stepZ = LoadingEdgeWalls::StepZ[side];
        for (std::int32_t i = 0; i < width; ++i) {
            // The axis a side faces is pinned to the border and the other one runs with i. With a
            // width of 16, a side stepping +1 in x reads x = 15 and z = 0 to 15; one stepping -1
            // in x reads x = 0.
            const std::int32_t x = stepX > 0 ? last : stepX < 0 ? 0 : i;
            const std::int32_t z = stepZ > 0 ? last : stepZ < 0 ? 0 : i;
            std::int32_t top = chunk.GetGroundPosition(x, z);
            // Water above the ground raises the top: ground at 60 with water at 61 to 63 gives 63.
            // The height test comes first so that a column filled to the ceiling never reads a
            // block above the chunk.
            while (top + 1 < ChunkRegistry::chunkHeight &&
                   chunk.blocks.Get(static_cast<std::size_t>(Chunk::ConvertBlockIndex(x, top + 1, z))) ==
                       BlockType::Water)
                ++top;
            edgeTops[static_cast<std::size_t>(side * width + i)] = static_cast<std::int16_t>(top);
        }
    }
}

// Empties the geometry but keeps the mesh objects, since filters and colliders still refer to them
// and the next build fills them again.
void StreamedChunk::ClearMeshes() {
    meshShown = false;
    if (combinedMesh) combinedMesh->Clear();
    for (auto* list : {&meshes, &solidMeshData, &triggerMeshData}) {
        for (const auto& mesh : *list) {
            if (mesh) mesh->Clear();
        }
    }
    // Filters and colliders hold these same meshes, or the manager's shared placeholder box,
    // which every chunk uses and which must stay whole.
    for (engine::MeshRenderer* renderer : meshRenderers) {
        if (renderer != nullptr) renderer->SetEnabled(false);
    }
}

// Gives one of two separate totals: the solid and trigger meshes when collision is true, otherwise
// the combined mesh and the drawn slices. A caller that wants everything adds both.
std::size_t StreamedChunk::MeshBytes(bool collision) const {
    auto bytesOf = [](const engine::Mesh& mesh) {
        // Capacity is counted rather than size, because reserved but unused room takes memory too.
        // With room for 100 entries in each of the five arrays, and vec3 at 12 bytes, that is 100
        // * (12 + 12 + 12 + 8 + 4) = 4800 bytes, plus 4 for each triangle index.
        std::size_t bytes =
            mesh.vertices().capacity() * sizeof(glm::vec3) + mesh.normals().capacity() * sizeof(glm::vec3) +
            mesh.uv0().capacity() * sizeof(glm::vec3) + mesh.uv1().capacity() * sizeof(glm::vec2) +
            mesh.colors().capacity() * sizeof(std::uint32_t);
        for (int i = 0; i < mesh.subMeshCount(); ++i)
            bytes += mesh.GetTriangles(i).capacity() * sizeof(std::uint32_t);
        return bytes;
    };
    std::size_t total = 0;
    if (collision) {
        for (const auto* list : {&solidMeshData, &triggerMeshData}) {
            for (const auto& mesh : *list) {
                if (mesh) total += bytesOf(*mesh);
            }
        }
        return total;
    }
    if (combinedMesh) total += bytesOf(*combinedMesh);
    for (const auto& mesh : meshes) {
        if (mesh) total += bytesOf(*mesh);
    }
    return total;
}

// Works through the chunk's pending needs in a fixed order: removal, terrain, colliders, lights,
// then the mesh. An early return ends the update when nothing later in that order is flagged or
// can be done yet.
bool StreamedChunk::CustomUpdate() {
    // Removal comes before all else, so a chunk on its way out gets no new meshes, herds or fade.
    if (chunk.needsRemoved) return RunRemovalStep();
    ChunkManager* manager = ChunkManager::Instance();
    // Without blocks there is nothing to mesh. The chunk is registered for terrain again with
    // priority 0 and the rest of the update is left for later.
    if (chunk.terrainNeedsGenerated) {
        chunk.spawnPriority = 0;
        if (manager != nullptr) manager->RegisterTerrainNeedsSpawned(chunk, 0);
        return false;
    }
    CreateRenderObjects();
    if (!chunk.herds.empty()) {
        if (ChunkHerds* herds = ChunkHerds::Current.load(std::memory_order_acquire))
            herds->EnableAnimals(chunk);
    }

    // ShowMeshIsNowVisible only raises flags; the placeholder colliders are exchanged for the real
    // meshes here. Slices whose helper is not flagged keep the collider they have.
    if (chunk.loadCollisionMeshes) {
        for (std::size_t i = 0; i < subMeshHelpers.size(); ++i) {
            if (subMeshHelpers[i] == nullptr || !subMeshHelpers[i]->needsFullMesh) continue;
            const auto n = static_cast<std::int32_t>(i);
            if (auto* collider = At(meshColliders, n)) collider->SetSharedMesh(MeshAt(solidMeshData, n));
            if (auto* collider = At(triggerMeshColliders, n))
                collider->SetSharedMesh(MeshAt(triggerMeshData, n));
            if (i < usingPrimitiveCollider.size()) usingPrimitiveCollider[i] = false;
        }
        chunk.loadCollisionMeshes = false;
        // An update asked for only because of colliders ends here. With lights or a mesh also
        // pending it carries on, so one update can serve all three.
        if (!chunk.meshNeedsBuilt && !chunk.checkLights) return true;
    }
    if (chunk.checkLights) {
        for (ChunkSubMesh* helper : subMeshHelpers) {
            if (helper != nullptr && helper->lightsNeedEnabled) helper->EnableLights();
        }
        chunk.checkLights = false;
        if (!chunk.meshNeedsBuilt) return true;
    }
    // On failure the list of affected slices is left as it is, so a later attempt still covers
    // them.
    if (!RebuildMesh(false, false)) return false;

    chunk.affectedSubMeshes.Clear();
    if (manager != nullptr) ++manager->chunksSpawned;
    // Only the first build after placing fades in; later rebuilds find beenBuilt set and change
    // the mesh without a transition. That is why beenBuilt is raised further down, after this
    // test.
    if (!chunk.beenBuilt && manager != nullptr && manager->chunkParent != nullptr) {
        // A fade still running for this chunk (placed anew before it ended) starts over rather
        // than a second helper taking the same renderer.
        ChunkTransitionHelper* helper = ChunkTransitionHelper::RunningFor(chunk);
        if (helper == nullptr) helper = manager->transitionPool.Get([] { return CreateTransitionHelper(); });
        if (helper != nullptr) helper->TriggerTransition(chunk);
    }
    // A chunk first shown during a shower joins it; so does one placed anew, whose effect its
    // new place stopped.
    if (const WeatherEffects* weather = WeatherEffects::Current;
        weather != nullptr && weather->IsRaining() &&
        (weatherEffect == nullptr || !weatherEffect->isPlaying())) {
        StartRaining();
    }
    // Has to precede the starting checks: they look up the starting chunk and give up while its
    // beenBuilt is false, and that chunk may be this one.
    chunk.beenBuilt = true;
    RunStartingWorldChecks();
    return true;
}

// Two paths share the second half. The queued path applies data that a pooled job has already
// calculated; the instant path does light, mesh data and upload in this one call, using the
// builder attached by AssignToPlayerBuilder. A true result does not prove that a mesh was shown:
// it is also returned when there is nothing to build or the chunk is still waiting in a queue.
bool StreamedChunk::RebuildMesh(bool instant, bool keepLight) {
    if (!chunk.meshNeedsBuilt && !instant) return true;
    ChunkManager* manager = ChunkManager::Instance();
    try {
        CreateRenderObjects();
        if (instant) {
            if (LightingManager::Instance != nullptr)
                LightingManager::Instance->CalculateLight(chunk, !keepLight);
        } else {
            // Not ready: the chunk is already on its way through the queues.
            if (chunk.meshNeedsLight || chunk.meshNeedsCalculated) return true;
            // The geometry lives in the job until it is uploaded, so a chunk flagged for building
            // without a job has nothing to apply and goes back to be calculated.
            if (meshManager.load() == nullptr) {
                if (manager != nullptr) {
                    if (chunk.meshNeedsLight) {
                        manager->AddToCalculateLightingQueue(chunk, chunk.spawnPriority);
                    } else {
                        // The data left with the job: without the flag the mesh step would pass
                        // the chunk over and it would never be built.
                        chunk.meshNeedsCalculated = true;
                        manager->AddToCalculateMeshQueue(chunk, chunk.spawnPriority);
                    }
                }
                return true;
            }
        }
        MeshManager* job = meshManager.load();
        if (job == nullptr || static_cast<Chunk*>(job->chunk) == nullptr) {
            engine::Debug::LogError("Not in use");
            if (job != nullptr) job->inUse = false;
            return true;
        }
        // The instant path calculates on the calling thread and then sets the flags the way a
        // finished queued job leaves them, so the steps below need not tell the two apart.
        if (instant) {
            if (!job->CalculateMeshData()) return false;
            chunk.meshNeedsCalculated = false;
            chunk.meshNeedsBuilt = true;
        }
        // A block change may have cleared it since the checks above.
        if (!chunk.meshNeedsBuilt) {
            // The calculated data is no longer wanted, so a pooled job is given back for other
            // chunks.
            if (!instant) ReleaseMeshManager();
            return false;
        }
        // Read again because ReleaseMeshManager can swap the pointer out between the earlier read
        // and this point.
        job = meshManager.load();
        if (job == nullptr) return false;
        job->MarkSubMeshes(chunk.affectedSubMeshes);
        if (!job->ApplyMeshData()) {
            chunk.meshNeedsCalculated = true;
            chunk.meshNeedsBuilt = true;
            job->inUse = false;
            // Back to the mesh step: with the flag raised the build passes the chunk over as
            // on its way, so unqueued it would never be built.
            if (manager != nullptr && !instant) manager->AddToCalculateMeshQueue(chunk, chunk.spawnPriority);
            return false;
        }
        chunk.meshNeedsBuilt = false;
        // The job may go only after ApplyMeshData has succeeded: releasing detaches it from the
        // chunk, and a pooled job's buffers are released with it.
        ReleaseMeshManager();
        meshShown = true;
        ++meshesShown;
        // Taken anew with each mesh, so the stored heights follow block changes that altered a
        // border column.
        TakeEdgeTops();
        // Should never count: the pipeline meshes a chunk only once it is lit. A chunk shown
        // with light never calculated is drawn black.
        if (!chunk.lightingCalculated && manager != nullptr && LightingManager::Instance != nullptr &&
            !LightingManager::Instance->disableAllLighting) {
            ++manager->chunksDrawnUnlit;
        }
        for (std::size_t i = 0; i < chunk.isMeshVisible.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i);
            engine::MeshCollider* solid = At(meshColliders, n);
            if (chunk.isMeshVisible[i]) {
                // Called while usingPrimitiveCollider still tells the old state. A slice leaving
                // its placeholder thus raises the collider flag, and one whose helper was not
                // visible asks for its lights.
                ShowMeshIsNowVisible(n);
                usingPrimitiveCollider[i] = false;
                if (solid != nullptr) solid->SetSharedMesh(MeshAt(solidMeshData, n));
                if (auto* trigger = At(triggerMeshColliders, n))
                    trigger->SetSharedMesh(MeshAt(triggerMeshData, n));
                SetColliderLayer(solid, WorldLayer());
            } else {
                // An empty slice gets the shared placeholder as its solid collider. The flag
                // remembers this, so that ShowMeshIsNowVisible can later ask for the real mesh.
                usingPrimitiveCollider[i] = true;
                if (solid != nullptr && manager != nullptr)
                    solid->SetSharedMesh(MeshAt(manager->emptyChunkMeshes, n));
                FrustrumCull(false, n);
                SetColliderLayer(solid, HiddenLayer());
            }
        }
        // The object is switched on last, once its slices have their colliders and layers, so it
        // does not become active half set up.
        if (chunk.GetComponent<Chunk>() == &chunk && !chunk.gameObject().activeSelf())
            chunk.gameObject().SetActive(true);
        return true;
    } catch (const std::exception& failure) {
        // The exception ends here and becomes a false result, so one chunk's failure does not stop
        // the caller's work on others. The state of both builders is logged to show which one was
        // involved.
        engine::Debug::LogError("Error: " + chunk.chunkIndex.ToString());
        engine::Debug::LogError(fmt::format("{}, at Kestrovan::StreamedChunk::RebuildMesh", failure.what()));
        const MeshManager* job = meshManager.load();
        const MeshManager* dedicated = manager != nullptr ? manager->playerDedicatedBuilder.get() : nullptr;
        engine::Debug::LogError(fmt::format(
            "Builder: {} Instant: {} Instant: {}, {}", job != nullptr ? job->ToString() : "null",
            dedicated != nullptr ? dedicated->ToString() : "null", BoolText(instant), BoolText(keepLight)));
        return false;
    }
}

// Rebuilds the slices at one height within the call, without the queues. A call that arrives while
// another is running on this chunk is dropped. The height counts from the chunk's floor, as
// CollidedWithPlayer passes it.
void StreamedChunk::RebuildMeshInstantly(std::int32_t y, bool keepLight) {
    if (buildingInstantly) return;
    buildingInstantly = true;
    AssignToPlayerBuilder(y);
    RebuildMesh(true, keepLight);
    chunk.affectedSubMeshes.Clear();
    buildingInstantly = false;
}

// Marks the slices for several heights first and rebuilds once, instead of once per height.
void StreamedChunk::RebuildMeshInstantly(const ThreadSafeList<std::int32_t>& heights) {
    if (buildingInstantly) return;
    buildingInstantly = true;
    AssignToPlayerBuilder(heights);
    RebuildMesh(true, false);
    chunk.affectedSubMeshes.Clear();
    buildingInstantly = false;
}

// Only notes what the slice needs and queues an update; CustomUpdate does the work. Indexes
// outside the chunk are ignored, which happens when the player is above or below it.
void StreamedChunk::ShowMeshIsNowVisible(std::int32_t subMesh) {
    ChunkSubMesh* helper = At(subMeshHelpers, subMesh);
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= usingPrimitiveCollider.size()) return;
    // True while neither flag is up, meaning no update has been asked for yet. If three slices
    // turn visible in a row, the first queues the chunk and the other two only add their own
    // flags.
    const bool pending = !chunk.loadCollisionMeshes && !chunk.checkLights;
    bool raised = false;
    if (usingPrimitiveCollider[static_cast<std::size_t>(subMesh)]) {
        chunk.loadCollisionMeshes = true;
        if (helper != nullptr) helper->needsFullMesh = true;
        raised = true;
    }
    if (helper != nullptr && !helper->isVisible) {
        chunk.checkLights = true;
        helper->lightsNeedEnabled = true;
        raised = true;
    }
    if (raised && pending && ChunkManager::Instance() != nullptr) {
        ChunkManager::Instance()->AddToUpdateQueue(chunk, false, true);
    }
}

// Leaving the view turns off the slice's lights and nothing more. Its colliders stay, so things
// can still stand on ground the camera does not see.
void StreamedChunk::FrustrumCull(bool visible, std::int32_t subMesh) {
    if (visible) {
        ShowMeshIsNowVisible(subMesh);
    } else if (ChunkSubMesh* helper = At(subMeshHelpers, subMesh)) {
        helper->DisableLights();
    }
}

void StreamedChunk::CollidedWithPlayer(const glm::vec3& playerPosition) {
    // Slices count from the chunk's floor, not the world's.
    const float localY = playerPosition.y - static_cast<float>(chunk.indexY);
    // Floor, not a cast, keeps positions below the chunk out: with slices 16 high, -0.5 gives
    // slice -1, which is ignored, while a cast would give slice 0. For a chunk floor at 32 and a
    // player at 70.5 the local height is 38.5, hence slice 2 and a rebuild at height 38.
    const auto index =
        static_cast<std::int32_t>(std::floor(localY / static_cast<float>(ChunkManager::meshHeight)));
    ShowMeshIsNowVisible(index);
    RebuildMeshInstantly(static_cast<std::int32_t>(std::floor(localY)), false);
}

// The player's own builder takes the chunk from any pooled job it holds; mark then names the
// slices to rebuild.
template <class Mark>
static void AssignToPlayerBuilder(StreamedChunk& streamed, Mark&& mark) {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr || !manager->playerDedicatedBuilder) return;
    // A chunk has room for one job. The one it holds is given back before the player's builder is
    // assigned; otherwise it could stay marked in use with no chunk left to release it.
    if (streamed.MeshJob() != nullptr) {
        streamed.chunk.spawnPriority = manager->MaxSpawnRange() + 1;
        streamed.ReleaseMeshManager();
    }
    manager->playerDedicatedBuilder->AssignChunk(streamed.chunk, true);
    mark(*manager->playerDedicatedBuilder);
}

void StreamedChunk::AssignToPlayerBuilder(std::int32_t height) {
    // The namespace is spelled out because the member function of the same name hides the free
    // template inside this class.
    Kestrovan::AssignToPlayerBuilder(
        *this, [height](MeshManager& builder) { builder.MarkSubMeshesAtHeight(height); });
}

// The list is captured by reference, which holds because the marking runs before this call
// returns.
void StreamedChunk::AssignToPlayerBuilder(const ThreadSafeList<std::int32_t>& heights) {
    Kestrovan::AssignToPlayerBuilder(
        *this, [&heights](MeshManager& builder) { builder.MarkSubMeshesAtHeights(heights); });
}

void StreamedChunk::ReleaseMeshManager() {
    std::lock_guard guard(ChunkManager::ChunkBuilderThreadLock);
    // The exchange hands the job to exactly one caller: a second release finds null and returns,
    // so releasing twice does no harm.
    MeshManager* job = meshManager.exchange(nullptr);
    if (job == nullptr) return;
    job->inUse = false;
    job->chunk = nullptr;
    // The player's builder keeps its buffers for the next instant rebuild. A pooled job lets the
    // manager decide whether it stays warm; without a manager the answer is false.
    if (!job->isPlayerDedicated) {
        const ChunkManager* manager = ChunkManager::Instance();
        job->ReleaseBuffers(manager != nullptr && manager->KeepsReturnedJobWarm(*job));
    }
}

// Makes a helper for the transition pool. The component belongs to the chunk parent's object, so
// the returned pointer is not the caller's to delete; null means there is no manager or parent to
// attach it to.
ChunkTransitionHelper* StreamedChunk::CreateTransitionHelper() {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr || manager->chunkParent == nullptr) return nullptr;
    auto& helper = manager->chunkParent->gameObject().AddComponent<ChunkTransitionHelper>();
    helper.Initialise();
    return &helper;
}

}  // namespace Kestrovan
