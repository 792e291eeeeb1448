// Mesh colliders follow their mesh: rebuilt on a version change, no shape when empty.
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "fixtures/BlockMeshes.h"
#include "physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::Vector3;
using engine::Vector3Int;

const Vector3 Down{0.0f, -1.0f, 0.0f};

// The faces of one block from the origin to (1, 1, 1).
std::shared_ptr<engine::Mesh> UnitBlock() {
    fixtures::BlockGrid grid(Vector3Int(1));
    grid.Set(0, 0, 0, true);
    return grid.SectionMesh({0, 0, 0}, {1, 1, 1});
}

TEST_F(PhysicsTest, AnEditedMeshCollidesWithItsNewShape) {
    fixtures::BlockGrid grid(Vector3Int(16, 16, 16));
    grid.Fill({0, 0, 0}, {16, 4, 16});
    std::shared_ptr<engine::Mesh> mesh = grid.SectionMesh({0, 0, 0}, {16, 16, 16});
    engine::GameObject& section = engine::GameObject::Create("Section");
    auto& collider = section.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(mesh);
    EXPECT_NEAR(Physics::Raycast({8.5f, 10.0f, 8.5f}, Down)->point.y, 4.0f, 1e-4f);
    auto& walker = Walker({8.5f, 4.0f, 8.5f});
    Walk(walker, Vector3(0.0f), 2);

    // A wall placed in the walker's way and a hole dug beside it, meshed into the same mesh.
    grid.Fill({10, 4, 0}, {11, 6, 16});
    grid.Fill({2, 0, 2}, {3, 4, 3}, false);
    *mesh = *grid.SectionMesh({0, 0, 0}, {16, 16, 16});
    EXPECT_NEAR(Physics::Raycast({10.5f, 10.0f, 8.5f}, Down)->point.y, 6.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({2.5f, 10.0f, 2.5f}, Down, 20.0f));
    Walk(walker, {0.1f, 0.0f, 0.0f}, 30);
    EXPECT_NEAR(Feet(walker).x, 10.0f - 0.3f, 0.03f);

    // Another mesh given to the collider replaces the shape too.
    auto flat = std::make_shared<engine::Mesh>();
    *flat = *UnitBlock();
    collider.SetSharedMesh(flat);
    EXPECT_NEAR(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down)->point.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({10.5f, 10.0f, 8.5f}, Down, 20.0f));
}

TEST_F(PhysicsTest, AnEmptyMeshHasNoShapeUntilItGetsTriangles) {
    auto mesh = std::make_shared<engine::Mesh>();
    engine::GameObject& section = engine::GameObject::Create("Section");
    auto& collider = section.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(mesh);
    world.SyncTransforms();
    EXPECT_FALSE(collider.hasShape());
    EXPECT_FALSE(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down));

    *mesh = *UnitBlock();
    world.SyncTransforms();
    EXPECT_TRUE(collider.hasShape());
    mesh->Clear();
    world.SyncTransforms();
    EXPECT_FALSE(collider.hasShape());
    collider.SetSharedMesh(nullptr);
    world.SyncTransforms();
    EXPECT_FALSE(collider.hasShape());
}

// A mesh that lets its lists go once the shape is built still collides, and keeps colliding when
// its collider is switched off and on; new lists give the new shape, a cleared mesh none.
TEST_F(PhysicsTest, AMeshReleasedOnBuildKeepsItsShapeUntilItChanges) {
    auto mesh = std::make_shared<engine::Mesh>();
    *mesh = *UnitBlock();
    mesh->ReleaseDataOnColliderBuild();
    const int corners = mesh->vertexCount();
    engine::GameObject& section = engine::GameObject::Create("Section");
    auto& collider = section.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(mesh);
    EXPECT_NEAR(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down)->point.y, 1.0f, 1e-4f);
    EXPECT_TRUE(mesh->dataReleased());
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_EQ(mesh->vertexCount(), corners);

    collider.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down, 20.0f));
    collider.SetEnabled(true);
    EXPECT_NEAR(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down)->point.y, 1.0f, 1e-4f) << "switched on again";

    fixtures::BlockGrid grid(Vector3Int(4, 4, 4));
    grid.Fill({0, 0, 0}, {4, 3, 4});
    const std::shared_ptr<engine::Mesh> taller = grid.SectionMesh({0, 0, 0}, {4, 4, 4});
    mesh->SetVertices(taller->vertices());
    mesh->SetTriangles(std::span<const std::uint32_t>(taller->GetTriangles(0)), 0);
    EXPECT_NEAR(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down)->point.y, 3.0f, 1e-4f) << "new lists, new shape";
    EXPECT_TRUE(mesh->dataReleased());

    // Cleared while switched off: nothing to collide with once on again.
    collider.SetEnabled(false);
    mesh->Clear();
    collider.SetEnabled(true);
    EXPECT_FALSE(Physics::Raycast({0.5f, 10.0f, 0.5f}, Down, 20.0f));
}

TEST_F(PhysicsTest, TrianglesLeftPointingPastShrunkVerticesAreLeftOut) {
    // Vertices set after the triangles can leave indices behind; the collider must not read them.
    auto mesh = std::make_shared<engine::Mesh>();
    *mesh = *UnitBlock();
    const std::vector<Vector3> fewer(mesh->vertices().begin(), mesh->vertices().begin() + 4);
    mesh->SetVertices(fewer);  // the first face (+x) keeps its corners
    engine::GameObject& object = engine::GameObject::Create("Broken");
    auto& collider = object.AddComponent<engine::MeshCollider>();
    collider.SetSharedMesh(mesh);
    const auto hit = Physics::Raycast({5.0f, 0.5f, 0.5f}, {-1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Down));
}

TEST_F(PhysicsTest, ClonedMeshCollidersShareTheMeshAndCollideWhereTheCloneIs) {
    auto mesh = std::make_shared<engine::Mesh>();
    *mesh = *UnitBlock();
    engine::GameObject& original = engine::GameObject::Create("Section");
    original.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
    engine::GameObject& copy =
        engine::Instantiate(original, Vector3(10.0f, 0.0f, 0.0f), engine::Quat::identity);
    EXPECT_EQ(copy.GetComponent<engine::MeshCollider>()->sharedMesh(), mesh);
    EXPECT_TRUE(Physics::Raycast({10.5f, 5.0f, 0.5f}, Down));
    EXPECT_TRUE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Down));
}

}  // namespace
}  // namespace physicstest
