// The main scene's effects beside the chunk meshes: the water tiles step through their
// authored frames on the chunk water material, and the block views read the world's light.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "blocks/BlockDatabase.h"
#include "blocks/BlockTableLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "lighting/LightingManager.h"
#include "meshing/BlockRenderer.h"
#include "meshing/SelectedBlockEffect.h"
#include "scenes/WorldEffects.h"
#include "scenes/WorldView.h"
#include "streaming/ChunkDebugger.h"

namespace {

using Kestrovan::WorldMaterials;

// Both components are added by hand to one object, and the checks follow their life: what holds
// right after AddComponent, what the stepping brings, and what is left once the object is gone.
TEST(WorldEffectsTest, WaterAnimatesOnTheChunkWaterMaterial) {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    auto& world = engine::GameObject::Create("Chunk Manager");
    auto& view = world.AddComponent<Kestrovan::WorldView>();
    world.AddComponent<Kestrovan::WorldEffects>();
    ASSERT_NE(Kestrovan::BlockRenderer::RawLightAt, nullptr);
    EXPECT_EQ(Kestrovan::BlockRenderer::RawLightAt(glm::vec3(0.0f)), Kestrovan::LightingManager::MaxLight / 2)
        << "no world loaded";
    // The test adds no ChunkDebugger itself, so finding one here shows that it came along with the
    // other two components.
    auto* panel = world.GetComponent<Kestrovan::ChunkDebugger>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->enabled()) << "the debug panel waits for a developer";

    std::string error;
    const auto tiles = Kestrovan::BlockTableLoader::LoadTextureNames(
        Kestrovan::BlockDatabase::AssetsFolder() / "textures.json", error);
    // A tile's position in the list is its texture number: with water_1 at index 7, the material
    // must hold 7.0.
    const auto water1 = std::find(tiles.begin(), tiles.end(), "water_1") - tiles.begin();

    const auto& water = *view.Materials().materials[WorldMaterials::Water];
    // At most 40 steps of 0.05 s, so 2 s of game time. The loop ends at the first step that sets
    // the property, so that the first frame is read before the animation moves on.
    for (int frame = 0; frame < 40 && !water.HasProperty("_CurrentTexture"); ++frame) engine.Step(0.05);
    EXPECT_FLOAT_EQ(water.GetFloat("_CurrentTexture"), static_cast<float>(water1));
    EXPECT_NE(Kestrovan::SelectedBlockEffect::Instance, nullptr);

    engine::Destroy(world);
    engine.Step(0.05);
    EXPECT_EQ(Kestrovan::BlockRenderer::RawLightAt, nullptr);
}

}  // namespace
