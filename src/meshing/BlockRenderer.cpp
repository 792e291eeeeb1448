/*
 * Builds a view in one of three forms: a sprite for an item that is not a block, a single cube or
 * custom mesh, or a stacked column. The mesh forms upload to the mesh RenderMesh settled on, with
 * texture coordinates in channel 0 and light in channel 1. The component pointers must be set
 * before a build, by Awake or by the owner, or the mesh falls back to a private one. After that
 * Update compares the raw light with currentLightValue and rewrites only the tint, and a view
 * below y = 0 is handed back or destroyed.
 */
#include "meshing/BlockRenderer.h"

#include <algorithm>
#include <span>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "lighting/LightingManager.h"
#include "meshing/ChunkMeshBuilder.h"
#include "world/Chunk.h"
#include "world/PlayerLink.h"
#include "world/WorldSettings.h"
// Texture layers and world sizes; they move below this layer with the chunk registry.
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

// Texture face of each four-vertex group of the cube table (+z, -z, +y, -y, -x, +x): the same
// face the chunk meshes draw on that side, so a block looks alike in the world and out of it.
constexpr std::array<FaceDirection, 6> CubeGroupFaces = {FaceDirection::Front, FaceDirection::Back,
                                                         FaceDirection::Top,   FaceDirection::Bottom,
                                                         FaceDirection::Left,  FaceDirection::Right};
// Custom meshes are authored standing on y = 0; the view centres them like a cube.
constexpr glm::vec3 CustomMeshDrop(0.0f, -0.5f, 0.0f);

// Null means there is nothing to look up, so callers test for it; a missing database and one
// without blocks both end here instead of reaching GetBlock.
const Block* Definition(BlockType type) {
    const BlockDatabase* database = BlockDatabase::Instance;
    if (database == nullptr || database->blocks.empty()) return nullptr;
    return &database->GetBlock(type);
}

// At least one slot even while materialCount is 0, so that SlotOf has a valid last index to clamp
// to.
std::int32_t MaterialSlots() {
    return std::max(ChunkMeshBuilder::materialCount, 1);
}

}  // namespace

BlockRenderer::BlockRenderer() {
    materialTriangles.resize(static_cast<std::size_t>(MaterialSlots()));
}

// A clone shows the same thing but builds its own mesh.
BlockRenderer::BlockRenderer(const BlockRenderer& other)
    : engine::Cloneable<BlockRenderer>(other),
      itemType(other.itemType),
      blockType(other.blockType),
      createOnStart(other.createOnStart),
      blockTypes(other.blockTypes) {
    // The item, the mesh, the fall callback and the component pointers are not in the list above
    // and start empty; Awake then looks the components up on the clone's own object.
    materialTriangles.resize(static_cast<std::size_t>(MaterialSlots()));
}

void BlockRenderer::Awake() {
    cachedTransform = &transform();
    ownObject = &gameObject();
    // A pointer assigned before Awake wins; only the null ones are looked up.
    if (meshFilter == nullptr) meshFilter = GetComponent<engine::MeshFilter>();
    if (meshRenderer == nullptr) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (spriteRenderer == nullptr) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    materialTriangles.assign(static_cast<std::size_t>(MaterialSlots()), {});
}

void BlockRenderer::Start() {
    if (createOnStart) Create(nullptr);
}

void BlockRenderer::Update() {
    // Light comes first, because CheckFellOut may give the object away or destroy it.
    RefreshLight();
    CheckFellOut();
}

engine::Mesh* BlockRenderer::RenderMesh() {
    // The choice is made once and cached, so a filter assigned after the first call does not
    // change the mesh. ownMesh holds the private mesh alive behind the plain pointer.
    if (mesh == nullptr) {
        if (meshFilter != nullptr) {
            mesh = &meshFilter->mesh();
        } else {
            ownMesh = std::make_shared<engine::Mesh>("Block view");
            mesh = ownMesh.get();
        }
    }
    return mesh;
}

float BlockRenderer::Brightness(const glm::vec3& point, std::int32_t& raw) {
    raw = RawLightAt ? RawLightAt(point) : LightingManager::MaxLight / 2;
    return LightingManager::LightValueToIntensity(static_cast<float>(raw));
}

void BlockRenderer::Clear() {
    vertices.clear();
    vertexFaces.clear();
    vertexBlockIndices.clear();
    vertexCorners.clear();
    uvs.clear();
    vertexLights.clear();
    for (auto& list : materialTriangles) list.clear();
}

void BlockRenderer::AddFaceUVs(const Block& block, FaceDirection face, std::vector<glm::vec3>& uvs) {
    // The texture layer travels as the third coordinate, the same on all four corners: layer 5
    // gives (1, 1, 5), (0, 1, 5), (0, 0, 5), (1, 0, 5).
    const auto t = static_cast<float>(ChunkRegistry::GetTextureIndex(block, face));
    uvs.emplace_back(1.0f, 1.0f, t);
    uvs.emplace_back(0.0f, 1.0f, t);
    uvs.emplace_back(0.0f, 0.0f, t);
    uvs.emplace_back(1.0f, 0.0f, t);
}

void BlockRenderer::AddBlockUVs(std::vector<glm::vec3>& uvs, BlockType type) {
    const Block* block = Definition(type);
    if (block == nullptr) {
        // A block without a definition still adds one coordinate per cube vertex, which keeps the
        // list as long as the vertices it is paired with.
        uvs.insert(uvs.end(), ChunkMeshBuilder::cubeVertices.size(), glm::vec3(0.0f));
        return;
    }
    for (FaceDirection face : CubeGroupFaces) AddFaceUVs(*block, face, uvs);
}

std::size_t BlockRenderer::SlotOf(const Block& definition) const {
    // An index outside the slots lands on the nearest one: with three slots, 7 becomes 2 and -1
    // becomes 0.
    const auto last = static_cast<std::int32_t>(materialTriangles.size()) - 1;
    return static_cast<std::size_t>(std::clamp(definition.materialIndex, 0, last));
}

void BlockRenderer::PrepareMesh() {
    engine::Mesh& target = *RenderMesh();
    // The sub-meshes are set up before any SetTriangles call addresses one, and the slot count is
    // read again because materialCount may have changed since construction.
    target.Clear();
    target.SetSubMeshCount(MaterialSlots());
    if (materialTriangles.size() != static_cast<std::size_t>(MaterialSlots())) {
        materialTriangles.resize(static_cast<std::size_t>(MaterialSlots()));
    }
}

void BlockRenderer::Create(Item* owner) {
    Clear();
    RenderMesh();
    if (meshRenderer != nullptr && meshRenderer->sharedMaterial() != nullptr) {
        meshRenderer->material().SetInt("_ZWrite", 1);
    }
    item = owner;
    PrepareMesh();

    const glm::vec3 here = transform().position();
    // Storing the raw value here lets the next RefreshLight return early when the light is still
    // the same.
    const float b = Brightness(here, currentLightValue);
    if (itemType != ItemType::Block) {
        if (spriteRenderer != nullptr) {
            const engine::Sprite* sprite = ItemSprite ? ItemSprite(itemType) : nullptr;
            spriteRenderer->sprite = sprite != nullptr ? *sprite : engine::Sprite{};
            spriteRenderer->color = engine::Color(b, b, b, 1.0f);
            spriteRenderer->SetEnabled(true);
        }
        if (meshRenderer != nullptr) meshRenderer->SetEnabled(false);
        // PrepareMesh has already emptied the mesh, so nothing of a block shown earlier remains.
        return;
    }

    const glm::vec2 light(b, b);
    if (spriteRenderer != nullptr) spriteRenderer->SetEnabled(false);
    if (meshRenderer != nullptr) meshRenderer->SetEnabled(true);
    const Block* block = Definition(blockType);
    if (block == nullptr) return;

    if (block->customMesh) {
        const auto& data = block->customMeshData;
        for (const glm::vec3& v : data.customMeshVertices) vertices.push_back(v + CustomMeshDrop);
        if (vertices.empty()) {
            engine::Debug::LogWarning(
                "Found custom mesh but no vertice data! Try removing and reimporting the custom mesh in the "
                "block editor");
        }
        const float firstLayer = block->texture.empty() ? 0.0f : static_cast<float>(block->texture[0]);
        for (const glm::vec3& u : data.customMeshUVs) {
            // With ignoreUVData the authored third coordinate gives way to the block's first
            // texture layer; otherwise the authored triple is used whole.
            uvs.push_back(data.ignoreUVData ? glm::vec3(u.x, u.y, firstLayer) : u);
        }
        vertexLights.assign(vertices.size(), light);
        mesh->SetVertices(vertices);
        mesh->SetTriangles(std::span<const int>(data.customMeshFaces), static_cast<int>(SlotOf(*block)));
    } else {
        // The cube goes up straight from the shared tables and the vertices list stays empty, so
        // the light count below is taken from the table.
        mesh->SetVertices(ChunkMeshBuilder::cubeVertices);
        mesh->SetTriangles(std::span<const int>(ChunkMeshBuilder::cubeTriangles),
                           static_cast<int>(SlotOf(*block)));
        AddBlockUVs(uvs, blockType);
        vertexLights.assign(ChunkMeshBuilder::cubeVertices.size(), light);
    }
    mesh->SetUVs(0, uvs);
    mesh->SetUVs(1, vertexLights);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
}

// Appends every block to the shared lists and uploads once at the end. Only the triangle lists are
// emptied here while base starts at 0, so Clear has to run before a second build on the same view.
void BlockRenderer::CreateMultiple(Chunk& chunk, const BlockPosition& bottomCell) {
    RenderMesh();
    PrepareMesh();
    for (auto& list : materialTriangles) list.clear();
    std::int32_t base = 0;
    const std::int32_t cellX = std::clamp(bottomCell.x(), 0, ChunkRegistry::chunkWidth - 1);
    const std::int32_t cellZ = std::clamp(bottomCell.z(), 0, ChunkRegistry::chunkWidth - 1);
    for (std::size_t i = 0; i < blockTypes.size(); ++i) {
        const glm::vec3 offset(0.0f, static_cast<float>(i), 0.0f);
        // A column reaching past the top takes the light of the top cell.
        const std::int32_t cellY =
            std::clamp(bottomCell.y() + static_cast<std::int32_t>(i), 0, ChunkRegistry::chunkHeight - 1);
        const std::int32_t blockIndex = Chunk::ConvertBlockIndex(cellX, cellY, cellZ);
        const Block* block = Definition(blockTypes[i]);
        if (block == nullptr) continue;
        // Blocks of one column may use different materials, so indices are gathered per slot and
        // uploaded after the loop.
        auto& triangles = materialTriangles[SlotOf(*block)];
        if (block->customMesh) {
            const auto& data = block->customMeshData;
            const float firstLayer = block->texture.empty() ? 0.0f : static_cast<float>(block->texture[0]);
            for (const glm::vec3& u : data.customMeshUVs) uvs.emplace_back(u.x, u.y, firstLayer);
            for (const glm::vec3& v : data.customMeshVertices) {
                vertices.push_back(v + CustomMeshDrop + offset);
                vertexFaces.push_back(FaceDirection::Last);
                vertexBlockIndices.push_back(blockIndex);
                vertexCorners.push_back(VertexCorner::Last);
            }
            // Mesh indices count from the block's own first vertex; base moves them past the
            // blocks below. Above one 24-vertex cube, index 2 becomes 26.
            for (std::int32_t f : data.customMeshFaces) triangles.push_back(base + f);
            // The vertices really appended, so a stale authored count cannot shift the blocks above.
            base += static_cast<std::int32_t>(data.customMeshVertices.size());
        } else {
            for (const glm::vec3& v : ChunkMeshBuilder::cubeVertices) {
                vertices.push_back(v + offset);
                vertexFaces.push_back(FaceDirection::Last);
                vertexBlockIndices.push_back(blockIndex);
                vertexCorners.push_back(VertexCorner::Last);
            }
            AddBlockUVs(uvs, blockTypes[i]);
            for (std::int32_t t : ChunkMeshBuilder::cubeTriangles) triangles.push_back(base + t);
            base += static_cast<std::int32_t>(ChunkMeshBuilder::cubeVertices.size());
        }
    }
    mesh->SetVertices(vertices);
    if (!LightingManager::LightingDisabled()) {
        vertexLights.clear();
        LightingManager::PopulateLightList(vertices, vertexFaces, vertexBlockIndices, vertexCorners,
                                           vertexLights, chunk);
        mesh->SetUVs(1, vertexLights);
    }
    for (std::size_t slot = 0; slot < materialTriangles.size(); ++slot) {
        mesh->SetTriangles(std::span<const int>(materialTriangles[slot]), static_cast<int>(slot));
    }
    mesh->SetUVs(0, uvs);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
}

void BlockRenderer::RefreshLight() {
    // A held block is drawn by its own camera; it takes the light where the player stands.
    glm::vec3 point = transform().position();
    const WorldSettings* settings = WorldSettings::Instance;
    if (settings != nullptr && gameObject().layer == settings->carriedItemLayer &&
        PlayerLink::Current != nullptr && PlayerLink::Current->PlayerTransform() != nullptr) {
        point = PlayerLink::Current->PlayerTransform()->position();
    }
    std::int32_t raw = 0;
    const float b = Brightness(point, raw);
    if (raw == currentLightValue) return;
    currentLightValue = raw;
    if (itemType == ItemType::Block) {
        if (mesh == nullptr) return;
        // The count comes from the mesh, since a single cube leaves the vertices list empty. Each
        // vertex gets the same light, also in a column that was lit per cell.
        const auto& channel = mesh->uv1();
        vertexLights.assign(channel.size(), glm::vec2(b, b));
        mesh->SetUVs(1, vertexLights);
    } else if (spriteRenderer != nullptr) {
        spriteRenderer->color = engine::Color(b, b, b, 1.0f);
    }
}

void BlockRenderer::CheckFellOut() {
    // Runs every frame while the view is below zero. An item takes precedence over onFellOut, and
    // an item without a ReturnItem hook is left alone rather than destroyed.
    if (transform().position().y >= 0.0f) return;
    if (item != nullptr) {
        if (ReturnItem) ReturnItem(*item);
    } else if (onFellOut) {
        onFellOut();
    } else {
        engine::Destroy(gameObject());
    }
}

}  // namespace Kestrovan
