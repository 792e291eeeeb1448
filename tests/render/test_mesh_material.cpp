/*
 * Covers the data a renderer draws from: Mesh validation and derived data, Shader source parsing
 * and lookup, Material values, and the RangeList that hands out pieces of shared mesh buffers. The
 * MeshRenderer tests join these on game objects, checking which edits stay with one object and
 * which reach the shared asset. Tests of bad input open a LogCapture before the failing calls,
 * because they check both the result and the logged error.
 */
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/GlResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include <vector>

namespace engine {
namespace {

// A unit square in the z = 0 plane, its corners listed clockwise as seen from -z. The triangles
// 0,1,2 and 0,2,3 keep that winding.
const std::vector<Vector3> kQuad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};

TEST(Mesh, TrianglesPastTheVerticesAreRejectedWhole) {
    Mesh m("quad");
    m.SetVertices(kQuad);
    m.SetSubMeshCount(2);
    const std::vector<std::uint32_t> good{0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(m.SetTriangles(std::span<const std::uint32_t>(good), 1));
    LogCapture capture;
    // Four vertices make 3 the highest valid index. The two valid indices before the 4 are not
    // kept either, so sub-mesh 0 stays empty.
    const std::vector<std::uint32_t> bad{0, 1, 4};
    EXPECT_FALSE(m.SetTriangles(std::span<const std::uint32_t>(bad), 0));
    EXPECT_TRUE(m.GetTriangles(0).empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "index 4 past 4 vertices"));
    // Two indices do not make a whole triangle.
    const std::vector<std::uint32_t> partial{0, 1};
    EXPECT_FALSE(m.SetTriangles(std::span<const std::uint32_t>(partial), 1));
    EXPECT_FALSE(m.SetTriangles(std::span<const std::uint32_t>(good), 2)) << "no third sub-mesh";
    EXPECT_TRUE(m.GetTriangles(5).empty());
    // Signed indices go through their own overload, where a negative value must be refused rather
    // than wrap to a huge unsigned one.
    const std::vector<int> negative{0, -1, 2};
    m.SetTriangles(std::span<const int>(negative), 0);
    EXPECT_TRUE(m.GetTriangles(0).empty());
}

TEST(Mesh, BoundsNormalsAndVersion) {
    Mesh m;
    auto v0 = m.version();
    m.SetVertices(kQuad);
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 0));
    const std::vector<std::uint32_t> tris{0, 1, 2, 0, 2, 3};
    m.SetTriangles(std::span<const std::uint32_t>(tris), 0);
    // For the first triangle, the edges (0, 1, 0) and (1, 1, 0) have the cross product (0, 0, -1),
    // which is the expected normal.
    m.RecalculateNormals();
    // Clockwise seen from -z: the face looks towards -z, the side a camera at -z sees.
    for (const auto& n : m.normals()) EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    Bounds moved = m.bounds().Transformed(glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0)));
    EXPECT_EQ(moved.center, Vector3(10.5f, 0.5f, 0));
    m.SetSubMeshCount(2);
    m.SetTriangles(std::span<const std::uint32_t>(tris), 1);
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    // Clear goes back to one empty sub-mesh, not to the two set above.
    EXPECT_EQ(m.subMeshCount(), 1);
    // A cleared mesh may wait long before it is filled again: it holds no storage meanwhile.
    EXPECT_EQ(m.vertices().capacity(), 0u);
    EXPECT_EQ(m.normals().capacity(), 0u);
    EXPECT_EQ(m.GetTriangles(0).capacity(), 0u);
}

TEST(Shader, PragmasIncludesAndDefaults) {
    auto s = Shader::FromSource("test",
                                "#pragma queue Transparent 10\n"
                                "#pragma blend alpha\n"
                                "#pragma zwrite off\n"
                                "#pragma cull off\n"
                                "#pragma default _Alpha 0.5\n"
                                "#pragma default _Color 1 0 0 1\n"
                                "#include \"common.glsl\"\n"
                                "void main() {}\n");
    EXPECT_EQ(s->renderQueue, RenderQueue::Transparent + 10);
    EXPECT_TRUE(s->blend);
    EXPECT_FALSE(s->zWrite);
    EXPECT_FALSE(s->cullBack);
    // One number after a default's name is stored as a float and four as a Color; std::get throws
    // if the variant holds the other type.
    EXPECT_EQ(std::get<float>(s->defaults.at("_Alpha")), 0.5f);
    EXPECT_EQ(std::get<Color>(s->defaults.at("_Color")), Color::red);
    EXPECT_NE(s->source.find("kvApplyFog"), std::string::npos) << "common.glsl pasted in";
    EXPECT_EQ(s->source.find("#pragma queue"), std::string::npos);
}

TEST(Shader, MissingOrUnsafeNamesFallBack) {
    LogCapture capture;
    EXPECT_TRUE(Shader::Find("no_such_shader")->isFallback);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Shader no_such_shader not found"));
    // A name with path parts gets the same fallback as a missing file, but its own log message.
    EXPECT_TRUE(Shader::Find("../../etc/passwd")->isFallback);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not a plain file name"));
    auto s = Shader::FromSource("inc", "#include \"../secret\"\n");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad include '../secret'"));
    for (const char* name :
         {"blocks", "blocks_cutout", "blocks_transparent", "water", "sky", "standard", "particles", "ui"})
        EXPECT_FALSE(Shader::Find(name)->isFallback) << name;
    EXPECT_EQ(Shader::Find("blocks_cutout")->renderQueue, RenderQueue::AlphaTest);
    EXPECT_TRUE(Shader::Find("water")->blend);
}

TEST(Material, ValuesConvertAndPropertyIdsAreStable) {
    Material m(Shader::Find("blocks"));
    // Values set as one number type can be read as the other, and a property that was not set
    // reads as 0.
    m.SetInt("_Texture", 3);
    EXPECT_EQ(m.GetFloat("_Texture"), 3.0f);
    m.SetFloat("_CurrentTexture", 7.0f);
    EXPECT_EQ(m.GetInt("_CurrentTexture"), 7);
    EXPECT_EQ(m.GetFloat("_Absent"), 0.0f);
    EXPECT_EQ(m.color(), Color::white) << "no _Color reads white";
    int alpha = Shader::PropertyToID("_Alpha");
    EXPECT_EQ(Shader::PropertyToID("_Alpha"), alpha);
    EXPECT_NE(Shader::PropertyToID("_Other"), alpha);
    // Setting by id and reading by name reach the same value, so callers may keep the id and skip
    // the name lookup.
    m.SetFloat(alpha, 0.25f);
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.25f);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    // Until the override is set, the queue comes from the shader.
    m.renderQueueOverride = 3100;
    EXPECT_EQ(m.renderQueue(), 3100);
}

TEST(MeshRenderer, OwnMaterialAndMeshAreCopiesBlocksOverrideAlone) {
    Engine engine{EngineOptions{.fakeClock = true}};
    auto shared = std::make_shared<Material>(Shader::Find("blocks"));
    shared->SetFloat("_Alpha", 1.0f);
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    ra.SetSharedMaterial(shared);
    rb.SetSharedMaterial(shared);
    // The first call to material() gives this renderer its own copy and makes that its shared
    // material. The edit to 0.3 therefore leaves the original at 1.0, and b still points at the
    // original.
    ra.material().SetFloat("_Alpha", 0.3f);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(rb.sharedMaterial(), shared);
    EXPECT_NE(ra.sharedMaterial(), shared);
    EXPECT_EQ(&ra.material(), &ra.material()) << "copied once";

    MaterialPropertyBlock block;
    // A property block changes the value for one renderer without copying the material: b reads
    // 0.5 from its block while the material keeps 1.0.
    rb.GetPropertyBlock(block);
    block.SetFloat("_Alpha", 0.5f);
    rb.SetPropertyBlock(block);
    EXPECT_EQ(rb.propertyBlockRef().GetFloat("_Alpha"), 0.5f);
    EXPECT_EQ(shared->GetFloat("_Alpha"), 1.0f);

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(kQuad);
    auto& fa = a.AddComponent<MeshFilter>();
    auto& fb = b.AddComponent<MeshFilter>();
    fa.sharedMesh = fb.sharedMesh = mesh;
    // mesh() copies in the same way, so a drops to one vertex while the shared mesh, still used by
    // b, keeps its four.
    fa.mesh().SetVertices(std::vector<Vector3>{{0, 0, 0}});
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(rb.mesh(), mesh.get());
    a.transform().SetPosition({5, 0, 0});
    EXPECT_EQ(rb.bounds().center, Vector3(0.5f, 0.5f, 0));
}

TEST(MeshRenderer, EnabledRenderersAreListedUntilDisabled) {
    Engine engine{EngineOptions{.fakeClock = true}};
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    engine.Step(0.02);
    // The list is fetched anew on each call, since enabling and disabling change it.
    auto listed = [](MeshRenderer* r) {
        const auto& all = MeshRenderer::All();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_TRUE(listed(&ra));
    EXPECT_TRUE(listed(&rb));
    ra.SetEnabled(false);
    EXPECT_FALSE(listed(&ra));
    EXPECT_TRUE(listed(&rb)) << "the swap kept the other one";
    ra.SetEnabled(true);
    EXPECT_TRUE(listed(&ra));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The free ranges of the shared mesh buffers: first fit, and freed neighbours join again, so a
// store that filled and emptied takes a mesh of its whole size.
TEST(ArenaRanges, FirstFitAndFreedNeighboursJoin) {
    gl::RangeList list(100);
    EXPECT_EQ(list.Allocate(30), 0u);
    EXPECT_EQ(list.Allocate(30), 30u);
    EXPECT_EQ(list.Allocate(30), 60u);
    EXPECT_EQ(list.Allocate(30), gl::RangeList::npos) << "10 left";
    // Opens a hole at 30..59. The next request for 20 takes 30..49 from it, leaving 50..59 free,
    // instead of using the free tail at 90..99.
    list.Free(30, 30);
    EXPECT_EQ(list.Allocate(20), 30u) << "the first hole that fits";
    list.Free(0, 30);
    list.Free(60, 30);
    // This last piece borders free space on both sides, 0..29 below and 50..99 above, so it must
    // join with both to give one run of 100.
    list.Free(30, 20);
    EXPECT_EQ(list.freeElements(), 100u);
    EXPECT_EQ(list.Allocate(100), 0u) << "the pieces joined into one run";
    EXPECT_EQ(list.freeElements(), 0u);
}

}  // namespace
}  // namespace engine
