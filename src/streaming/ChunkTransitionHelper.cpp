/*
 * Runs a chunk's fade-in as a small state machine around running_. TriggerTransition swaps
 * materials on the first renderer and sets the fade to 0, Update raises it with the frame time,
 * and JumpToEnd restores the materials, drops the fade value and returns the helper to the
 * manager's pool. The fade value travels through the renderer's property block, so the shared
 * materials are not modified.
 */
#include "streaming/ChunkTransitionHelper.h"

#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

engine::MeshRenderer* FirstRenderer(Chunk* chunk) {
    if (chunk == nullptr || Streamed(*chunk).meshRenderers.empty()) return nullptr;
    return Streamed(*chunk).meshRenderers.front();
}

std::vector<std::shared_ptr<engine::Material>> SharedChunkMaterials() {
    std::vector<std::shared_ptr<engine::Material>> materials;
    if (ChunkManager::Instance() == nullptr) return materials;
    // The manager holds the materials it was given; renderers share them without owning.
    for (engine::Material* material : ChunkManager::Instance()->chunkMaterials) {
        // The shared_ptr is built on an empty owner, so it counts no references and never deletes
        // the material. The materials must therefore outlive the renderers that hold these
        // pointers.
        materials.emplace_back(std::shared_ptr<engine::Material>(), material);
    }
    return materials;
}

}  // namespace

void ChunkTransitionHelper::Initialise() {
    if (alphaID < 0) alphaID = engine::Shader::PropertyToID("_Fade");
    SetEnabled(false);
    propertyBlock.Clear();
}

void ChunkTransitionHelper::TriggerTransition(Chunk& target) {
    if (alphaID < 0) alphaID = engine::Shader::PropertyToID("_Fade");
    SetEnabled(true);
    running_ = true;
    // Starting again on a running helper simply winds the clock back to zero.
    elapsedTime = 0.0f;
    chunk = &target;
    // The solid and cut-out slots fade; water and glass draw as ever, blended by their own alpha.
    if (engine::MeshRenderer* first = FirstRenderer(chunk)) {
        auto materials = SharedChunkMaterials();
        // Slot 1 holds the fading material. A list of A, F, C, W becomes F, F, F, W, and slots
        // from 3 on are untouched. With fewer than two materials nothing is swapped, though the
        // fade value is still written.
        if (materials.size() > 1) {
            const auto fading = materials[1];
            materials[0] = fading;
            if (materials.size() > 2) materials[2] = fading;
            first->sharedMaterials = materials;
        }
    }
    SetAlpha(0.0f);
}

void ChunkTransitionHelper::Update() {
    if (!running_) {
        SetEnabled(false);
        return;
    }
    elapsedTime += engine::Time::deltaTime;
    // The value is not clamped. With runTime 0.35 and frames of 0.1 s the fourth update writes
    // about 1.14, and JumpToEnd removes it within the same call.
    SetAlpha(elapsedTime / runTime);
    if (elapsedTime >= runTime) JumpToEnd();
}

void ChunkTransitionHelper::JumpToEnd() {
    SetEnabled(false);
    // Released twice, the pool would hand this helper to a second chunk while a third holds it,
    // and the first chunk would be left half faded for good.
    if (!running_) return;
    // Cleared before the release, so a further call stops at the check above.
    running_ = false;
    if (chunk != nullptr) {
        const auto materials = SharedChunkMaterials();
        for (engine::MeshRenderer* renderer : Streamed(*chunk).meshRenderers) {
            if (renderer != nullptr && !materials.empty()) renderer->sharedMaterials = materials;
        }
    }
    DropAlpha();
    if (ChunkManager::Instance() != nullptr) ChunkManager::Instance()->transitionPool.Release(*this);
}

ChunkTransitionHelper* ChunkTransitionHelper::RunningFor(const Chunk& target) {
    const ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return nullptr;
    for (ChunkTransitionHelper& helper : manager->transitionPool) {
        // The chunk pointer stays set after a fade ends, so running_ has to be tested as well.
        if (helper.running_ && helper.chunk == &target) return &helper;
    }
    return nullptr;
}

void ChunkTransitionHelper::FinishAll() {
    ChunkManager* manager = ChunkManager::Instance();
    if (manager == nullptr) return;
    // Idle helpers met in this walk are only disabled.
    for (ChunkTransitionHelper& helper : manager->transitionPool) helper.JumpToEnd();
}

// Rebuilds the block without the fade: reads the current values, copies the others by type into
// the emptied propertyBlock and sets that on the renderer. The values are keyed by name, hence the
// translation of alphaID. The last branch of the visitor takes whatever type is left as a texture,
// so a new value type needs its own branch.
void ChunkTransitionHelper::DropAlpha() {
    // The fade's value goes, every other override of the block stays.
    engine::MeshRenderer* first = FirstRenderer(chunk);
    if (first == nullptr) return;
    engine::MaterialPropertyBlock current;
    first->GetPropertyBlock(current);
    propertyBlock.Clear();
    const std::string& alphaName = engine::Shader::IDToProperty(alphaID);
    for (const auto& [name, value] : current.values()) {
        if (name == alphaName) continue;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>)
                    propertyBlock.SetFloat(name, v);
                else if constexpr (std::is_same_v<T, int>)
                    propertyBlock.SetInt(name, v);
                else if constexpr (std::is_same_v<T, engine::Color>)
                    propertyBlock.SetColor(name, v);
                else if constexpr (std::is_same_v<T, engine::Vector4>)
                    propertyBlock.SetVector(name, v);
                else
                    propertyBlock.SetTexture(name, v);
            },
            value);
    }
    first->SetPropertyBlock(propertyBlock);
}

void ChunkTransitionHelper::SetAlpha(float value) {
    engine::MeshRenderer* first = FirstRenderer(chunk);
    if (first == nullptr) return;
    propertyBlock.Clear();
    // The renderer's current block is read first so that setting the fade keeps its other
    // overrides.
    first->GetPropertyBlock(propertyBlock);
    propertyBlock.SetFloat(alphaID, value);
    first->SetPropertyBlock(propertyBlock);
}

}  // namespace Kestrovan
