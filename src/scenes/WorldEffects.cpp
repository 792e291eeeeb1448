#include "scenes/WorldEffects.h"

#include <memory>

#include "base/DebugHelper.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "lighting/LightingManager.h"
#include "meshing/AnimatedBlock.h"
#include "meshing/AnimatedBlockTable.h"
#include "meshing/BlockRenderer.h"
#include "meshing/ChunkMeshBuilder.h"
#include "meshing/SelectedBlockEffect.h"
#include "scenes/WorldView.h"
#include "streaming/ChunkDebugger.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {
namespace {

// Slightly larger than a block so the box shows on every face of the block it marks.
constexpr float SelectionScale = 1.01f;

std::int32_t WorldRawLight(const glm::vec3& point) {
    const ChunkManager* manager = ChunkManager::Instance();
    return manager != nullptr ? manager->GetRawLightAtPosition(point) : LightingManager::MaxLight / 2;
}

void CreateSelectionBox() {
    auto& box = engine::GameObject::Create("Selected Block");
    auto mesh = std::make_shared<engine::Mesh>("Selection box");
    mesh->SetVertices(ChunkMeshBuilder::cubeVertices);
    mesh->SetTriangles(std::span<const int>(ChunkMeshBuilder::cubeTriangles), 0);
    mesh->RecalculateBounds();
    box.AddComponent<engine::MeshFilter>().SetMesh(std::move(mesh));
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    // A faint veil: the aimed block stays visible through it.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("standard_transparent"));
    material->SetMainColor(engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
    renderer.SetSharedMaterial(std::move(material));
    // Hidden until the aim finds a block.
    renderer.SetEnabled(false);
    box.transform().SetLocalScale(glm::vec3(SelectionScale));
    box.AddComponent<SelectedBlockEffect>().selectedBlockMesh = &renderer;
}

}  // namespace

void WorldEffects::Awake() {
    BlockRenderer::RawLightAt = WorldRawLight;
    // Item sprites and item pools come with the item database; until then the seams stay empty.
    engine::GameObject::Create("Debug Labels").AddComponent<DebugHelper>();
    gameObject().AddComponent<ChunkDebugger>().SetEnabled(false);
    CreateSelectionBox();
}

void WorldEffects::Start() {
    const WorldView* view = GetComponent<WorldView>();
    if (view == nullptr) return;
    const AnimatedBlockTable table = AnimatedBlockTable::LoadDefault();
    const AnimatedBlockEntry* water = table.Find(WaterTemplate);
    if (water == nullptr) return;
    auto& animated = engine::GameObject::Create("Water Animation").AddComponent<AnimatedBlock>();
    animated.textureIndexes = water->textureIndexes;
    animated.frameAnimationTime = water->frameAnimationTime;
    animated.sharedMaterial = view->Materials().materials[WorldMaterials::Water].get();
}

void WorldEffects::OnDestroy() {
    BlockRenderer::RawLightAt = nullptr;
}

}  // namespace Kestrovan
