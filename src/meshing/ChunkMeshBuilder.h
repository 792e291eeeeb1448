#pragma once
// Builds the geometry of one horizontal slice of a chunk (or of the whole chunk for the combined
// builder): render vertices with texture layers and per-vertex light inputs, per-material
// triangle lists, and solid and trigger collision geometry. Positions are chunk-local: the block
// at (x, y, z) fills (x - 0.5 .. x + 0.5) on each axis. Triangles wind clockwise seen from
// outside the block, which the renderer treats as front-facing.
//
// A builder belongs to one mesh job and runs on that job's calculation thread; its buffers keep
// their capacity between calculations.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/FaceDirection.h"
#include "blocks/BlockType.h"
#include "blocks/ColliderType.h"
#include "blocks/RenderLayer.h"
#include "lighting/VertexCorner.h"
#include "meshing/ChunkMeshes.h"

namespace engine {
class Mesh;
}

namespace Kestrovan {

class Block;
class Chunk;
struct CustomMeshData;

class ChunkMeshBuilder {
public:
    // Above this many render vertices a slice no longer fits the 16-bit index meshes some
    // renderers use; ours take 32-bit indices, so it is only reported.
    static constexpr std::size_t VertexLimit = 65520;

    inline static std::int32_t materialCount = 1;
    inline static std::atomic<std::int64_t> meshedBlockCount{0};
    static const std::array<glm::vec3, 24> cubeVertices;
    static const std::array<std::int32_t, 36> cubeTriangles;

    explicit ChunkMeshBuilder(std::int32_t meshIndex);

    void SetChunk(Chunk* target) {
        chunk = target;
        ownBlocks = nullptr;
    }
    Chunk* GetChunk() const { return chunk; }
    std::int32_t MeshIndex() const { return meshIndex; }

    // Rebuilds every buffer from the chunk's blocks. False when a failure stopped it (logged);
    // the buffers then hold what was emitted so far.
    bool CalculateMeshData();
    // The combined builder's buffers from freshly calculated slice builders (bottom slice first
    // in the span): the same data a walk of every row gives.
    void CombineFrom(std::span<const std::unique_ptr<ChunkMeshBuilder>> slices);
    // Clears the mesh and fills it with this builder's render buffers.
    void FillMesh(engine::Mesh& mesh) const;
    // Main thread: copies the buffers into slice meshIndex of the chunk (render mesh, solid and
    // trigger collision meshes) and switches the slice's renderer and colliders on exactly when
    // it has geometry. The chunk is passed by the job rather than read from this builder, whose
    // chunk the pool may be rebinding on a worker meanwhile. False (logged where it is a fault)
    // when the light or texture channel does not match the vertices or the slice is missing.
    // Without renderMesh only the collision meshes are filled (the combined mesh draws the slice).
    bool ApplyMeshData(const Chunk& target, ChunkMeshes& meshes, bool renderMesh = true) const;

    void AddBlockToMesh(std::int32_t index, BlockType type, std::int32_t x, std::int32_t y, std::int32_t z,
                        bool secondary);
    bool IsFaceVisible(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection face,
                       RenderLayer ownLayer) const;
    bool IsSurroundedBySolid(std::int32_t x, std::int32_t y, std::int32_t z) const;

    // --- Cube faces and colliders. ---
    void AddFace(FaceDirection face, const Block& definition, std::int32_t x, std::int32_t y, std::int32_t z,
                 ColliderType colliderType, FaceDirection textureFace);
    void AddFaceInside(FaceDirection face, const Block& definition, std::int32_t x, std::int32_t y,
                       std::int32_t z, FaceDirection textureFace);
    void AddQuadTexture(const Block& definition, FaceDirection textureFace);
    void AddQuadTexture(const Block& definition, float textureLayer);
    void AddInsideQuadTexture(const Block& definition, float textureLayer);
    void AddFaceCollider(const Block& definition, ColliderType colliderType);
    void CopyQuadToCollider(std::vector<glm::vec3>& list, std::vector<std::int32_t>& triangles,
                            std::int32_t& counter);
    void RemoveLastQuad();
    void AddCubeCollider(const glm::mat4& matrix, bool isTrigger);
    static void ReportVertexOverflow();

    // --- Player-placed water. ---
    void AddWaterBlock(const Block& definition, std::int32_t x, std::int32_t y, std::int32_t z);
    void FinishWaterSurface(const Block& definition);
    void AddFanTexture(const Block& definition, FaceDirection textureFace);
    void CopyFanToCollider(std::vector<glm::vec3>& list, std::vector<std::int32_t>& triangles,
                           std::int32_t& counter);

    // --- Custom meshes. ---
    void AddCustomMesh(const Block& definition, std::int32_t x, std::int32_t y, std::int32_t z,
                       bool secondary, bool triggerPass);
    void AddCustomMesh(const Block& definition, std::int32_t x, std::int32_t y, std::int32_t z,
                       glm::mat4 matrix, bool secondary, bool triggerPass, std::int32_t railingTexture = -1);

    // Bytes the buffers hold (their capacity).
    std::size_t BufferBytes() const;
    // Empties the buffers and frees their storage.
    void ReleaseBuffers();
    // Keeps only what an apply reads, at its size: the per-vertex light inputs go, the rest
    // gives back its spare capacity. For data that waits for the main thread.
    void KeepOnlyApplyData();

    // Debug labels of the last calculation, one per vertex of the faces pointing that way, at
    // origin + the vertex (origin: the chunk's world position half a block down). Main thread.
    void ShowLightLabels(FaceDirection face, const glm::vec3& origin) const;
    void ShowCornerLabels(FaceDirection face, const glm::vec3& origin) const;

    // --- Buffers. ---
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> uvs;
    std::vector<glm::vec2> vertexLights;
    std::vector<std::vector<std::int32_t>> materialTriangles;
    std::int32_t vertexCount = 0;
    std::vector<FaceDirection> vertexFaces;
    std::vector<std::int32_t> vertexBlockIndices;
    std::vector<VertexCorner> vertexCorners;
    std::vector<glm::vec3> colliderVertices;
    std::vector<std::int32_t> colliderTriangles;
    std::int32_t colliderVertexCount = 0;
    std::vector<glm::vec3> triggerVertices;
    std::vector<std::int32_t> triggerTriangles;
    std::int32_t triggerVertexCount = 0;

    std::int32_t topY = 0;
    std::int32_t bottomY = -1;

private:
    static void PlaceVertexLabel(const glm::vec3& position, std::string_view text);
    void Clear();
    std::vector<std::int32_t>& MaterialSlot(const Block& definition);
    // Type of the face neighbour; cells outside the chunk are followed into its neighbours.
    BlockType NeighbourType(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection face) const;
    void AddQuadVertices(FaceDirection face, std::int32_t x, std::int32_t y, std::int32_t z,
                         std::int32_t blockIndex);
    void AddSideInfo(FaceDirection face, std::int32_t blockIndex);
    void AddColliderRecord(const CustomMeshData& record, const glm::mat4& matrix, bool trigger);
    void AddRailing(const Block& post, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t nx,
                    std::int32_t nz, FaceDirection facing, bool triggerPass);
    float WaterLevelAt(std::int32_t x, std::int32_t y, std::int32_t z) const;

    // The definitions of every block type, looked up once per calculation.
    void CacheDefinitions();
    const Block& Cached(BlockType type) const {
        const auto t = static_cast<std::size_t>(type);
        const Block* definition = t < definitions.size() ? definitions[t] : nullptr;
        return definition != nullptr ? *definition : LookUpDefinition(type);
    }
    static const Block& LookUpDefinition(BlockType type);
    // True when all six neighbours of the cell (across the border too) hide the faces towards
    // them.
    bool IsEnclosed(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t z) const;

    // Block reads of one calculation: the chunk's elements and those of its six face neighbours
    // (null when absent), taken once instead of at every cell.
    void TakeBlockReads();
    BlockType OwnType(std::int32_t index) const;

    // Per row (y, z) of the slice, the x of the cells whose six neighbours all hide their faces,
    // from one read of each cell instead of six.
    void FindEnclosedCells();
    std::uint32_t EnclosedRow(std::int32_t y, std::int32_t z) const;

    Chunk* chunk = nullptr;
    std::vector<std::uint32_t> enclosedRows;
    std::vector<std::uint64_t> hidingRows;
    // Rows strictly between these two are computed; with borders, cells on the chunk's sides too.
    std::int32_t enclosedLow = 0;
    std::int32_t enclosedHigh = 0;
    bool enclosedBorders = false;
    bool enclosedReady = false;
    // Blocks meshed in this calculation, added to meshedBlockCount once at its end.
    std::int64_t meshedHere = 0;
    const std::atomic<std::uint8_t>* ownBlocks = nullptr;
    std::array<const std::atomic<std::uint8_t>*, 6> faceBlocks{};
    std::int32_t meshIndex = -1;
    std::array<const Block*, static_cast<std::size_t>(BlockType::Last) + 1> definitions{};
    std::array<bool, static_cast<std::size_t>(BlockType::Last) + 1> hidesFaces{};
    std::array<std::array<float, 3>, 3> waterLevels{};
    std::array<std::array<float, 3>, 3> rawWaterLevels{};
};

}  // namespace Kestrovan
