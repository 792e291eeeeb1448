#pragma once
// Draws a block (or an item's sprite) outside the chunk meshes: the held block, a dropped item,
// a display object, a falling column. A block gets a small mesh of its own from the cube tables
// and the block textures; once per frame the view samples the world light where it stands and
// re-tints itself only when that raw value changed. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "blocks/ItemType.h"
#include "engine/core/Component.h"
#include "lighting/VertexCorner.h"

namespace engine {
class GameObject;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SpriteRenderer;
struct Sprite;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Block;
class Chunk;
class Item;

class BlockRenderer : public engine::Cloneable<BlockRenderer> {
public:
    // --- Seams filled by the scene (the world and the items sit above this layer). ---

    // Raw light of the loaded world at a point. Unset, every point reads as unloaded world:
    // half the maximum light.
    inline static std::function<std::int32_t(const glm::vec3&)> RawLightAt;
    // The sprite of an item type; none until an item database answers.
    inline static std::function<const engine::Sprite*(ItemType)> ItemSprite;
    // Hands a dropped item back to its pool (the item's RegisterPickedUp).
    inline static std::function<void(Item&)> ReturnItem;

    engine::Transform* cachedTransform = nullptr;
    engine::GameObject* ownObject = nullptr;
    ItemType itemType = ItemType::Block;
    BlockType blockType = BlockType::Air;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::MeshFilter* meshFilter = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    bool createOnStart = false;
    Item* item = nullptr;
    std::int32_t currentLightValue = 0;
    // The column for CreateMultiple, bottom first.
    std::vector<BlockType> blockTypes;
    // A pooled owner (a falling column) takes its object back when it falls out of the world;
    // without one the object is destroyed.
    std::function<void()> onFellOut;

    BlockRenderer();
    BlockRenderer(const BlockRenderer& other);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Builds the view of itemType / blockType; the item (or none) is remembered.
    void Create(Item* owner);
    // One mesh of blockTypes stacked upward from the object's origin, lit from the chunk's cells
    // bottomCell, bottomCell + (0, 1, 0), ... (local to the chunk, where the column stands).
    void CreateMultiple(Chunk& chunk, const BlockPosition& bottomCell);
    // Empties the build lists (not blockTypes); their capacity stays.
    void Clear();

    // The four texture coordinates of one cube face, in the vertex order of the cube table.
    static void AddFaceUVs(const Block& block, FaceDirection face, std::vector<glm::vec3>& uvs);
    // All six faces of the block, in the face order of the cube table.
    static void AddBlockUVs(std::vector<glm::vec3>& uvs, BlockType type);

    // The mesh being drawn (the filter's, or the renderer's own without a filter).
    engine::Mesh* RenderMesh();
    // Brightness of the raw light at a point, and the raw value through out.
    static float Brightness(const glm::vec3& point, std::int32_t& raw);

private:
    void PrepareMesh();
    void RefreshLight();
    void CheckFellOut();
    std::size_t SlotOf(const Block& definition) const;

    engine::Mesh* mesh = nullptr;
    std::shared_ptr<engine::Mesh> ownMesh;
    std::vector<glm::vec3> vertices;
    std::vector<FaceDirection> vertexFaces;
    std::vector<std::int32_t> vertexBlockIndices;
    std::vector<VertexCorner> vertexCorners;
    std::vector<glm::vec3> uvs;
    std::vector<glm::vec2> vertexLights;
    std::vector<std::vector<std::int32_t>> materialTriangles;
};

}  // namespace Kestrovan
