// Blocks drawn from authored meshes: turned by their facing, shifted and scaled by their
// decoration offset, tilted against the wall for torches, with fence railings to neighbouring
// posts and the colliders the definition asks for.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "meshing/BlockObjectPlacement.h"
#include "meshing/ChunkMeshBuilder.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

// The divide by w changes nothing for the turn, shift and scale matrices used here, whose w stays
// 1.
glm::vec3 TransformPoint(const glm::mat4& m, const glm::vec3& p) {
    const glm::vec4 r = m * glm::vec4(p, 1.0f);
    return glm::vec3(r) / r.w;
}

// Without a registry this returns the identity, so a mesh is still emitted, only unturned. The
// code may be negative; AddCustomMesh passes the block's facing on as it is.
glm::mat4 DirectionMatrix(std::int32_t code) {
    const ChunkRegistry* manager = ChunkRegistry::Instance;
    return manager != nullptr ? manager->GetDirectionMatrix(code) : glm::mat4(1.0f);
}

const Block& Definition(BlockType type) {
    return BlockDatabase::Definition(type);
}

// The layer is a float because it travels as the third texture coordinate of each vertex. A
// definition without textures uses layer 0.
float FirstTexture(const Block& definition) {
    return definition.texture.empty() ? 0.0f : static_cast<float>(definition.texture.front());
}

bool IsWallFacing(FaceDirection facing) {
    return facing == FaceDirection::Right || facing == FaceDirection::Left ||
           facing == FaceDirection::Front || facing == FaceDirection::Back;
}

}  // namespace

void ChunkMeshBuilder::AddCustomMesh(const Block& definition, std::int32_t x, std::int32_t y, std::int32_t z,
                                     bool secondary, bool triggerPass) {
    const auto facing = static_cast<std::int32_t>(chunk->GetBlockDirectionSimple(x, y, z));
    const bool triggerCube = triggerPass && definition.extraTriggerColliderData.isCube;
    glm::mat4 matrix = DirectionMatrix(facing);
    // Overwriting the fourth column drops any translation of the direction matrix and keeps its
    // turn. Authored meshes have their origin on the cell's bottom face, so y = 10 gives 9.5; the
    // trigger cube is built around its centre and stays at 10.
    matrix[3] = glm::vec4(static_cast<float>(x), static_cast<float>(y) - (triggerCube ? 0.0f : 0.5f),
                          static_cast<float>(z), 1.0f);
    // For an authored mesh a negative facing moves the origin from the bottom face to the top one:
    // at y = 10, from 9.5 to 10.5.
    if (facing < 0) matrix[3].y += 1.0f;

    // A cube trigger needs only the box, so it returns before the decoration offset, torch and
    // railing steps of the other overload.
    if (triggerCube) {
        AddCubeCollider(matrix, true);
        return;
    }
    AddCustomMesh(definition, x, y, z, matrix, secondary, triggerPass);
}

// Settles the matrix first, then appends render geometry, railings and colliders, which therefore
// all share it. A railingTexture of 0 or more marks a call made by AddRailing; the default -1
// marks an ordinary block.
void ChunkMeshBuilder::AddCustomMesh(const Block& definition, std::int32_t x, std::int32_t y, std::int32_t z,
                                     glm::mat4 matrix, bool secondary, bool triggerPass,
                                     std::int32_t railingTexture) {
    const std::int32_t index = Chunk::ConvertBlockIndex(x, y, z);
    // MaterialSlot never resizes materialTriangles, so this reference stays valid while the lists
    // grow.
    auto& slot = MaterialSlot(definition);

    // Decoration offset (y unused) and scale about the mesh's own origin.
    if (!secondary) {
        // The offset goes straight into the translation, so it is neither turned nor scaled, while
        // glm::scale multiplies on the right and acts on the vertices first. Unturned at x = 3
        // with offset 0.2 and scale 0.5, a vertex at local x = 1 lands at 3.2 + 0.5 = 3.7. A scale
        // of 0 leaves the size alone.
        const glm::vec4 decoration = chunk->offsetsAndScale.Get(static_cast<std::size_t>(index));
        matrix[3].x += decoration.x;
        matrix[3].z += decoration.z;
        if (decoration.w > 0.0f) matrix = glm::scale(matrix, glm::vec3(decoration.w));
    }

    if (definition.groupType == ItemGroup::Torches) {
        // Both calls multiply on the right, so the shift follows the turned axes and one set of
        // numbers serves all four walls. The vertices are tilted about the mesh's own origin
        // before being shifted; swapping the calls would swing the shift too.
        if (IsWallFacing(chunk->GetBlockDirectionSimple(x, y, z))) {
            matrix = glm::translate(matrix, glm::vec3(0.05f, 0.25f, -0.45f));
            matrix = glm::rotate(matrix, glm::radians(12.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        }
        // Done after the tilt, so the light and the spawned object follow the torch's final pose.
        // The key is a world position, but the points passed with it are chunk-local.
        if (BlockObjectPlacement* spawner = BlockObjectPlacement::Current) {
            const BlockPosition key = BlockRef::ToWorldPosition(BlockRef(x, y, z, chunk));
            spawner->UpdateLightPosition(key, TransformPoint(matrix, definition.lightPosition));
            spawner->UpdateObjectPosition(key, TransformPoint(matrix, definition.spawnOnCreatePosition));
        }
    }

    if (!triggerPass) {
        const CustomMeshData& mesh = definition.customMeshData;
        if (vertices.size() + mesh.customMeshVertices.size() >= 65535) ReportVertexOverflow();
        for (const glm::vec3& v : mesh.customMeshVertices) {
            vertices.push_back(TransformPoint(matrix, v));
            // Authored vertices belong to no cube side or corner, so they record Last. The entries
            // are still needed to keep these lists as long as vertices.
            vertexFaces.push_back(FaceDirection::Last);
            vertexCorners.push_back(VertexCorner::Last);
            vertexBlockIndices.push_back(index);
        }
        const float layer = railingTexture >= 0 ? static_cast<float>(railingTexture)
                                                : FirstTexture(Definition(definition.type));
        // With ignoreUVData the authored third coordinate is replaced by the layer; otherwise it
        // is used as the layer itself. The record needs one UV per vertex, since ApplyMeshData
        // refuses a texture channel that does not match.
        for (const glm::vec3& uv : mesh.customMeshUVs) {
            uvs.push_back(mesh.ignoreUVData ? glm::vec3(uv.x, uv.y, layer) : uv);
        }
        // Faces index the vertices actually appended, so a record whose stored count disagrees
        // with its vertex list cannot point into a neighbour's geometry.
        const auto appended = static_cast<std::int32_t>(mesh.customMeshVertices.size());
        for (std::int32_t f : mesh.customMeshFaces) {
            if (f >= 0 && f < appended) slot.push_back(vertexCount + f);
        }
        // Advanced after the loop so every face uses the same base, and before AddRailing, whose
        // nested call appends its own vertices from here.
        vertexCount += appended;
    }

    // Looking only towards +x and +z gives each pair of posts one railing: of posts at x = 4 and x
    // = 5, the one at 4 adds it. The railingTexture test keeps a railing from adding railings.
    if (definition.eventType == BlockBehaviourKind::FencePost && railingTexture < 0) {
        AddRailing(definition, x, y, z, 1, 0, FaceDirection::Right, triggerPass);
        AddRailing(definition, x, y, z, 0, 1, FaceDirection::Front, triggerPass);
    }

    switch (definition.colliderType) {
        case ColliderType::Mesh: {
            // The trigger pass uses its own record. Otherwise a separate collider mesh wins if the
            // definition has one, and the render mesh doubles as the collider if not.
            const CustomMeshData& record = triggerPass ? definition.extraTriggerColliderData
                                           : definition.customColliderMesh ? definition.customMeshColliderData
                                                                           : definition.customMeshData;
            AddColliderRecord(record, matrix, triggerPass || definition.colliderIsTrigger);
            break;
        }
        case ColliderType::Cube: {
            // AddCubeCollider expects the block centre, while matrix sits on the bottom face: 9.5
            // + 0.5 = 10 for y = 10.
            glm::mat4 centred = matrix;
            centred[3].y += 0.5f;
            AddCubeCollider(centred, definition.colliderIsTrigger);
            break;
        }
        default:
            break;
    }
}

void ChunkMeshBuilder::AddRailing(const Block& /*post*/, std::int32_t x, std::int32_t y, std::int32_t z,
                                  std::int32_t nx, std::int32_t nz, FaceDirection facing, bool triggerPass) {
    const Block& neighbour = chunk->GetBlock(x + nx, y, z + nz);
    if (neighbour.eventType != BlockBehaviourKind::FencePost) return;
    glm::mat4 matrix = DirectionMatrix(static_cast<std::int32_t>(facing));
    matrix[3] = glm::vec4(static_cast<float>(x), static_cast<float>(y) - 0.5f, static_cast<float>(z), 1.0f);
    // The railing is emitted from this post's cell with secondary false, so it takes this post's
    // decoration offset and scale, but the neighbour's texture. A neighbour without textures gives
    // 0, which still counts as a railing call.
    AddCustomMesh(Definition(BlockType::FenceRailing), x, y, z, matrix, false, triggerPass,
                  static_cast<std::int32_t>(FirstTexture(neighbour)));
}

void ChunkMeshBuilder::AddColliderRecord(const CustomMeshData& record, const glm::mat4& matrix,
                                         bool trigger) {
    // List, triangles and counter must come from the same set, because the indices are relative to
    // that set's own vertex count.
    auto& list = trigger ? triggerVertices : colliderVertices;
    auto& triangles = trigger ? triggerTriangles : colliderTriangles;
    std::int32_t& counter = trigger ? triggerVertexCount : colliderVertexCount;
    const auto appended = static_cast<std::int32_t>(record.customMeshVertices.size());
    for (const glm::vec3& v : record.customMeshVertices) list.push_back(TransformPoint(matrix, v));
    for (std::int32_t f : record.customMeshFaces) {
        if (f >= 0 && f < appended) triangles.push_back(counter + f);
    }
    counter += appended;
}

}  // namespace Kestrovan
