#include "streaming/ChunkTransitionHelper.h"

#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "world/Chunk.h"
#include "streaming/ChunkManager.h"
#include "streaming/StreamedChunk.h"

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
        materials.emplace_back(std::shared_ptr<engine::Material>(), material);
    }
    return materials;
}

}  // namespace

void ChunkTransitionHelper::Initialise() {
    if (alphaID < 0) alphaID = engine::Shader::PropertyToID("_Alpha");
    SetEnabled(false);
    propertyBlock.Clear();
}

void ChunkTransitionHelper::TriggerTransition(Chunk& target) {
    if (alphaID < 0) alphaID = engine::Shader::PropertyToID("_Alpha");
    SetEnabled(true);
    elapsedTime = 0.0f;
    chunk = &target;
    const ChunkManager* manager = ChunkManager::Instance();
    if (engine::MeshRenderer* first = FirstRenderer(chunk);
        first != nullptr && manager != nullptr && manager->chunkMaterials.size() > 1) {
        first->sharedMaterials = {std::shared_ptr<engine::Material>(std::shared_ptr<engine::Material>(),
                                                                    manager->chunkMaterials[1])};
    }
    SetAlpha(0.0f);
}

void ChunkTransitionHelper::Update() {
    elapsedTime += engine::Time::deltaTime;
    SetAlpha(elapsedTime / runTime);
    if (elapsedTime > runTime) JumpToEnd();
}

void ChunkTransitionHelper::JumpToEnd() {
    if (chunk != nullptr) {
        const auto materials = SharedChunkMaterials();
        for (engine::MeshRenderer* renderer : Streamed(*chunk).meshRenderers) {
            if (renderer != nullptr && !materials.empty()) renderer->sharedMaterials = materials;
        }
    }
    if (ChunkManager::Instance() != nullptr) ChunkManager::Instance()->transitionPool.Release(*this);
    SetEnabled(false);
    DropAlpha();
}

void ChunkTransitionHelper::DropAlpha() {
    // Leaving "_Alpha" at 1 in the block would override the water material's own alpha on the
    // first renderer for good: the fade's value goes, every other override stays.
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
    first->GetPropertyBlock(propertyBlock);
    propertyBlock.SetFloat(alphaID, value);
    first->SetPropertyBlock(propertyBlock);
}

}  // namespace Kestrovan
