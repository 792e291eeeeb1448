/*
 * Checks the block type helpers and a default-constructed Block, with no table loaded. The drop
 * spawner is set through a static function, so it is shared between blocks, and the test that
 * installs one also clears it. Warnings are read back through a LogCapture that lives for one
 * test.
 */
#include "blocks/Block.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace {

using namespace Kestrovan;

TEST(Block, OnlyUncalculatedAndAirAreEmpty) {
    // The bound is inclusive, so the number just past the counted types is tried too and must not
    // pass as empty.
    for (int i = 0; i <= BlockTypeCount; ++i) {
        const auto type = static_cast<BlockType>(i);
        EXPECT_EQ(Block::IsEmptyType(type), type == BlockType::Uncalculated || type == BlockType::Air) << i;
    }
}

TEST(Block, RailEquivalentsWarnForTypesWithoutTheirOwn) {
    engine::LogCapture capture;
    EXPECT_EQ(Block::GetCurvedEquivalent(BlockType::Rails), BlockType::CurvedRails);
    EXPECT_EQ(Block::GetSlopedEquivalent(BlockType::Rails), BlockType::SlopedRails);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);

    // A type with no curve of its own still gets the plain curved rail, and the warning has to
    // name that type.
    EXPECT_EQ(Block::GetCurvedEquivalent(BlockType::PoweredRail), BlockType::CurvedRails);
    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Warning,
        "No curved equivalent set for: PoweredRail. Double click this to add your curve to the switch"));
    EXPECT_EQ(Block::GetSlopedEquivalent(BlockType::CurvedRails), BlockType::SlopedRails);
    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Warning,
        "No sloped equivalent set for: CurvedRails. Double click this to add your slope to the switch"));
}

TEST(Block, NewDefinitionHasTheDocumentedDefaults) {
    const Block block;
    EXPECT_EQ(block.eventType, BlockBehaviourKind::Default);
    EXPECT_EQ(block.texture, std::vector<std::int32_t>(6, 0));
    EXPECT_EQ(block.durability, 1);
    EXPECT_FLOAT_EQ(block.hungerDecreaseValue, 0.1f);
    EXPECT_FLOAT_EQ(block.lightShadowStrength, 0.5f);
    EXPECT_EQ(block.groupType, ItemGroup::BasicBlocks);
    EXPECT_EQ(block.type, BlockType::Uncalculated);
}

TEST(Block, SpawnDropsGoesToTheInstalledSpawnerOnlyWhenTheBlockDrops) {
    std::vector<glm::vec3> drops;
    // The lambda holds a reference to the local list, so it has to be uninstalled before this test
    // returns.
    Block::SetDropSpawner([&](const Block&, const glm::vec3& at) { drops.push_back(at); });
    Block stone;
    stone.spawnOnDestroy = "Cobblestone";
    stone.SpawnDrops({1, 2, 3});
    Block glass;
    glass.SpawnDrops({4, 5, 6});
    Block::SetDropSpawner(nullptr);
    // Stone would drop, but no spawner is left, so the list keeps its single entry from the first
    // call.
    stone.SpawnDrops({7, 8, 9});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], glm::vec3(1, 2, 3));
}

TEST(BlockType, NamesRoundTrip) {
    for (int i = 0; i < BlockTypeCount; ++i) {
        const auto type = static_cast<BlockType>(i);
        EXPECT_EQ(ParseBlockType(BlockTypeName(type)), type);
    }
    EXPECT_EQ(BlockTypeName(BlockType::SprucePlank), "SprucePlank");
    // Table entries are placed by this number, so a type inserted before this one would shift
    // entries and fail here.
    EXPECT_EQ(static_cast<int>(BlockType::SprucePlank), 68);
    EXPECT_FALSE(ParseBlockType("Last").has_value());
}

}  // namespace
