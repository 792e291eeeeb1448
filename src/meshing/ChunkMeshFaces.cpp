// Cube faces, their inward copies, and the colliders that cube-shaped geometry gets.
#include <algorithm>

#include <glm/vec4.hpp>

#include "blocks/Block.h"
#include "engine/core/Debug.h"
#include "meshing/ChunkMeshBuilder.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

struct QuadCorner {
    glm::vec3 offset;
    VertexCorner corner;
};
using Quad = std::array<QuadCorner, 4>;

// Half a block's edge, shared by the face quads and the collider cube.
constexpr float h = 0.5f;

// The four vertices of each outward face, as offsets from the block centre.
const Quad& FaceQuad(FaceDirection face) {
    using C = VertexCorner;
    // Rows follow the numeric order of FaceDirection, which indexes them directly, so face must be
    // one of the six sides and not Last. The corner order within a row is fixed too: the texture
    // functions assign UVs and triangles by position, so reordering a row would turn its texture
    // or flip its winding.
    static const std::array<Quad, 6> quads = {{
        // Top (+y)
        {{{{-h, h, h}, C::TopLeft},
          {{h, h, h}, C::TopRight},
          {{h, h, -h}, C::BottomRight},
          {{-h, h, -h}, C::BottomLeft}}},
        // Bottom (-y)
        {{{{-h, -h, -h}, C::BottomLeft},
          {{h, -h, -h}, C::BottomRight},
          {{h, -h, h}, C::TopRight},
          {{-h, -h, h}, C::TopLeft}}},
        // Right (+x)
        {{{{h, -h, h}, C::BottomRight},
          {{h, -h, -h}, C::BottomLeft},
          {{h, h, -h}, C::TopLeft},
          {{h, h, h}, C::TopRight}}},
        // Left (-x)
        {{{{-h, -h, -h}, C::BottomRight},
          {{-h, -h, h}, C::BottomLeft},
          {{-h, h, h}, C::TopLeft},
          {{-h, h, -h}, C::TopRight}}},
        // Front (+z)
        {{{{-h, -h, h}, C::BottomLeft},
          {{h, -h, h}, C::BottomRight},
          {{h, h, h}, C::TopRight},
          {{-h, h, h}, C::TopLeft}}},
        // Back (-z)
        {{{{h, -h, -h}, C::BottomRight},
          {{-h, -h, -h}, C::BottomLeft},
          {{-h, h, -h}, C::TopLeft},
          {{h, h, -h}, C::TopRight}}},
    }};
    return quads[static_cast<std::size_t>(face)];
}

// Each coordinate as the float of the integer plus or minus a half, so neighbouring faces meet
// exactly; the top edge is the bottom edge plus one.
float Edge(std::int32_t c, float offset) {
    // Only the sign of offset matters. Block 3 gets 2.5 and 2.5 + 1 = 3.5, and block 4 starts at 4
    // - 0.5 = 3.5, the same float, so no crack opens between them.
    const float low = static_cast<float>(c) - 0.5f;
    return offset > 0.0f ? low + 1.0f : low;
}

}  // namespace

// Four vertices per side rather than eight shared ones, in the order cubeTriangles expects. The
// sides come in a different order from FaceQuad, so FaceDirection cannot index this table.
const std::array<glm::vec3, 24> ChunkMeshBuilder::cubeVertices = {{
    {h, h, h},    {-h, h, h},  {-h, -h, h},  {h, -h, h},    // +z
    {-h, h, -h},  {h, h, -h},  {h, -h, -h},  {-h, -h, -h},  // -z
    {-h, h, h},   {h, h, h},   {h, h, -h},   {-h, h, -h},   // +y
    {-h, -h, -h}, {h, -h, -h}, {h, -h, h},   {-h, -h, h},   // -y
    {-h, h, h},   {-h, h, -h}, {-h, -h, -h}, {-h, -h, h},   // -x
    {h, h, -h},   {h, h, h},   {h, -h, h},   {h, -h, -h},   // +x
}};

const std::array<std::int32_t, 36> ChunkMeshBuilder::cubeTriangles = [] {
    std::array<std::int32_t, 36> triangles{};
    for (std::int32_t f = 0; f < 6; ++f) {
        const std::int32_t b = 4 * f;
        // Splits the side along the diagonal from its second to its fourth vertex, as the quads
        // do. Side 1 starts at b = 4 and gives 4, 5, 7 and 5, 6, 7.
        const std::int32_t quad[6] = {b, b + 1, b + 3, b + 1, b + 2, b + 3};
        for (std::int32_t i = 0; i < 6; ++i) triangles[static_cast<std::size_t>(f * 6 + i)] = quad[i];
    }
    return triangles;
}();

std::vector<std::int32_t>& ChunkMeshBuilder::MaterialSlot(const Block& definition) {
    // An authored slot past the material list draws with the last material, not out of bounds.
    const auto last = static_cast<std::int32_t>(materialTriangles.size()) - 1;
    // With three materials, index 7 becomes 2 and a negative index becomes 0. At least one list
    // must exist, since std::clamp needs last to be no less than 0.
    return materialTriangles[static_cast<std::size_t>(std::clamp(definition.materialIndex, 0, last))];
}

// Appends the four per-vertex lists but leaves uvs and vertexCount alone. The caller must follow
// with a texture function, which brings those level, or with RemoveLastQuad.
void ChunkMeshBuilder::AddQuadVertices(FaceDirection face, std::int32_t x, std::int32_t y, std::int32_t z,
                                       std::int32_t blockIndex) {
    for (const QuadCorner& c : FaceQuad(face)) {
        vertices.emplace_back(Edge(x, c.offset.x), Edge(y, c.offset.y), Edge(z, c.offset.z));
        vertexFaces.push_back(face);
        vertexBlockIndices.push_back(blockIndex);
        vertexCorners.push_back(c.corner);
    }
}

void ChunkMeshBuilder::AddFace(FaceDirection face, const Block& definition, std::int32_t x, std::int32_t y,
                               std::int32_t z, ColliderType colliderType, FaceDirection textureFace) {
    AddQuadVertices(face, x, y, z, Chunk::ConvertBlockIndex(x, y, z));
    // The collider copies the last four render vertices, so this has to run before RemoveLastQuad.
    // That is how a block with emptyMesh gets collision without being drawn.
    AddFaceCollider(definition, colliderType);
    if (definition.emptyMesh) {
        RemoveLastQuad();
    } else {
        AddQuadTexture(definition, textureFace);
    }
}

// Uses the same four positions and corners as the outward face; only the UVs and the winding
// differ. No collider is added.
void ChunkMeshBuilder::AddFaceInside(FaceDirection face, const Block& definition, std::int32_t x,
                                     std::int32_t y, std::int32_t z, FaceDirection textureFace) {
    AddQuadVertices(face, x, y, z, Chunk::ConvertBlockIndex(x, y, z));
    AddInsideQuadTexture(definition,
                         static_cast<float>(ChunkRegistry::GetTextureIndex(definition, textureFace)));
}

void ChunkMeshBuilder::AddQuadTexture(const Block& definition, FaceDirection textureFace) {
    AddQuadTexture(definition, static_cast<float>(ChunkRegistry::GetTextureIndex(definition, textureFace)));
}

void ChunkMeshBuilder::AddQuadTexture(const Block& definition, float t) {
    uvs.emplace_back(0.0f, 0.0f, t);
    uvs.emplace_back(1.0f, 0.0f, t);
    uvs.emplace_back(1.0f, 1.0f, t);
    uvs.emplace_back(0.0f, 1.0f, t);
    auto& slot = MaterialSlot(definition);
    // vertexCount still holds the count before this quad, although its vertices are already in the
    // list. With n = 8 the triangles are 8, 9, 11 and 9, 10, 11; advancing the count earlier would
    // point them past the quad.
    const std::int32_t n = vertexCount;
    slot.insert(slot.end(), {n, n + 1, n + 3, n + 1, n + 2, n + 3});
    vertexCount += 4;
}

// Mirrors AddQuadTexture for a face seen from inside the block: v is flipped, so the first vertex
// gets 1 instead of 0, and the triangles run backwards.
void ChunkMeshBuilder::AddInsideQuadTexture(const Block& definition, float t) {
    uvs.emplace_back(0.0f, 1.0f, t);
    uvs.emplace_back(1.0f, 1.0f, t);
    uvs.emplace_back(1.0f, 0.0f, t);
    uvs.emplace_back(0.0f, 0.0f, t);
    auto& slot = MaterialSlot(definition);
    const std::int32_t n = vertexCount;
    // Walks the corners 3, 2, 1, 0 where the outward quad walks 0, 1, 2, 3, so the front side
    // points into the block. The quad is split along the same diagonal.
    slot.insert(slot.end(), {n + 3, n + 2, n + 1, n + 3, n + 1, n});
    vertexCount += 4;
}

void ChunkMeshBuilder::AddFaceCollider(const Block& definition, ColliderType colliderType) {
    // Other collider types add nothing here, and the definition decides between solid and trigger
    // geometry.
    if (colliderType == ColliderType::Cube) {
        if (definition.colliderIsTrigger) {
            CopyQuadToCollider(triggerVertices, triggerTriangles, triggerVertexCount);
        } else {
            CopyQuadToCollider(colliderVertices, colliderTriangles, colliderVertexCount);
        }
    }
    // The count already includes the quad just appended. The face is kept, and each later face
    // over the limit reports again.
    if (vertices.size() > VertexLimit) ReportVertexOverflow();
}

void ChunkMeshBuilder::CopyQuadToCollider(std::vector<glm::vec3>& list, std::vector<std::int32_t>& triangles,
                                          std::int32_t& counter) {
    // The quad must be the last four entries of vertices, and list must be a different vector,
    // because inserting a vector's own range into itself is not allowed.
    list.insert(list.end(), vertices.end() - 4, vertices.end());
    const std::int32_t c = counter;
    triangles.insert(triangles.end(), {c, c + 1, c + 3, c + 1, c + 2, c + 3});
    // Collider vertices are counted apart from vertexCount, since a drawn face may have no
    // collider and a collider face may not be drawn.
    counter += 4;
}

// Undoes AddQuadVertices exactly. It must run before a texture function, because uvs, vertexCount
// and the material's triangles are not rolled back.
void ChunkMeshBuilder::RemoveLastQuad() {
    for (int i = 0; i < 4; ++i) {
        vertices.pop_back();
        vertexFaces.pop_back();
        vertexBlockIndices.pop_back();
        vertexCorners.pop_back();
    }
}

// The matrix places the cube's centre, not its base. The box is a unit cube before the matrix, so
// a scale in the matrix resizes the collider too.
void ChunkMeshBuilder::AddCubeCollider(const glm::mat4& matrix, bool isTrigger) {
    auto& list = isTrigger ? triggerVertices : colliderVertices;
    auto& triangles = isTrigger ? triggerTriangles : colliderTriangles;
    std::int32_t& counter = isTrigger ? triggerVertexCount : colliderVertexCount;
    for (const glm::vec3& v : cubeVertices) {
        const glm::vec4 p = matrix * glm::vec4(v, 1.0f);
        list.emplace_back(glm::vec3(p) / p.w);
    }
    // Indices are offset by the count before this cube: the second cube in a list starts at 24, so
    // its first triangle is 24, 25, 27.
    for (std::int32_t index : cubeTriangles) triangles.push_back(counter + index);
    counter += 24;
}

void ChunkMeshBuilder::ReportVertexOverflow() {
    engine::Debug::LogError("*** SHIT ***");
}

}  // namespace Kestrovan
