/*
 * Drives two visual components by hand and checks what they do to the scene. The compass turns its
 * needle from the player's heading, but only after the game data says the player has spawned. The
 * bucket picks a texture layer for its model and its content from the block database and hides
 * content that has nothing to show. Both depend on the game data and database instances that the
 * fixture installs first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "fixtures/ScopedInstance.h"
#include "fixtures/TestPlayer.h"
#include "player/BucketVisual.h"
#include "player/CompassNeedle.h"
#include "saving/GameData.h"

namespace Kestrovan {
namespace {

class Visuals : public ::testing::Test {
protected:
    // Each renderer gets its own material, so the layers of the bucket and its content can be read
    // back separately.
    engine::MeshRenderer& Renderer(const char* name) {
        auto& renderer = engine::GameObject::Create(name).AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("standard")));
        return renderer;
    }

    // Order matters here: game and database are built before the scoped instances that point at
    // them, and are destroyed after them.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    GameData game;
    KestrovanTest::ScopedInstance<GameData> gameInstance{&game};
    BlockDatabase database;
    KestrovanTest::ScopedInstance<BlockDatabase> databaseInstance{&database};
};

TEST_F(Visuals, NeedleTurnsWithThePlayersHeadingOnceSpawned) {
    auto& player = engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
    player.transform().SetRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    auto& needle = engine::GameObject::Create("Needle");
    auto& compass = engine::GameObject::Create("Compass").AddComponent<CompassNeedle>();
    compass.needleImage = &needle.transform();

    compass.Update();
    EXPECT_NEAR(needle.transform().localEulerAngles().z, 0.0f, 1e-3f) << "not before the player spawned";
    game.playerSpawned = true;
    compass.Update();
    const engine::Vector3 angles = needle.transform().localEulerAngles();
    // A heading of 30 degrees about y becomes 30 degrees about z, and the needle must not tilt on
    // the other axes.
    EXPECT_NEAR(angles.z, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
}

TEST_F(Visuals, BucketTakesBlockTexturesAndHidesAnEmptyContent) {
    // Stone has two layers so that the test can tell the first, 7, from the second. Sand is
    // emptied to reach the case without a texture.
    database.blocks.at(static_cast<std::size_t>(BlockType::Stone)).texture = {7, 8};
    database.blocks.at(static_cast<std::size_t>(BlockType::Water)).texture = {12};
    database.blocks.at(static_cast<std::size_t>(BlockType::Sand)).texture.clear();
    struct Case {
        // 0 takes the layer from the block; the 1 in the second case wins over Stone's 7.
        std::int32_t manual;
        BlockType bucket, content;
        int bucketLayer;
        int contentLayer;  // -1: hidden
    };
    const Case cases[] = {
        {0, BlockType::Stone, BlockType::Water, 7, 12},
        {1, BlockType::Stone, BlockType::Air, 1, -1},
        {0, BlockType::Sand, BlockType::Uncalculated, 0, -1},  // no texture: layer 0 and a warning
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from one cannot count for another.
        engine::LogCapture capture;
        auto& visual = engine::GameObject::Create("Bucket").AddComponent<BucketVisual>();
        visual.bucketObject = &Renderer("Bucket Model");
        visual.contentObject = &Renderer("Bucket Content");
        visual.manualTextureIndex = c.manual;
        visual.bucketTexture = c.bucket;
        visual.contentTexture = c.content;
        // Start reads the fields set above, so they must be in place before it runs.
        visual.Start();
        EXPECT_EQ(visual.bucketObject->material().GetInt("_Texture"), c.bucketLayer);
        EXPECT_EQ(visual.contentObject->gameObject().activeSelf(), c.contentLayer >= 0);
        if (c.contentLayer >= 0) {
            EXPECT_EQ(visual.contentObject->material().GetInt("_Texture"), c.contentLayer);
        }
        EXPECT_EQ(capture.Contains(engine::LogLevel::Warning, "has no texture"), c.bucket == BlockType::Sand);
    }
}

}  // namespace
}  // namespace Kestrovan
