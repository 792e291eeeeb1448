// The crafting bench: its screen and sound on the secondary button, a hit on every primary press,
// and its screen closing once the player is more than 3 units away while it is looked at.
#include <string>

#include "HandlerWorld.h"
#include "engine/core/Transform.h"
#include "interaction/CraftingBenchInteractionHandler.h"

namespace KestrovanTest {
namespace {

class BenchHandler : public HandlerWorld {
protected:
    void SetUp() override {
        HandlerWorld::SetUp();
        bench = Put(3, 20, 3, BlockType::CraftingBench);
    }
    CraftingBenchInteractionHandler handler;
    BlockRef bench;
};

struct SoundRow {
    const char* name;
    SoundGroup interactionGroup;
    SoundGroup destroyGroup;
    bool fromGroup;
};

// The bench's own interaction group decides between the group and the single clip.
TEST_F(BenchHandler, TheSecondaryButtonOpensCraftingOnceWithTheBenchsSound) {
    const SoundRow rows[] = {
        {"interaction group", SoundGroup::WalkingOnGrass, SoundGroup::None, true},
        {"destroy group only", SoundGroup::None, SoundGroup::ZombieGroans, false},
        {"no group", SoundGroup::None, SoundGroup::None, false},
    };
    Block& definition = Definition(BlockType::CraftingBench);
    definition.onInteractionSound = SoundKind::UIClick;
    for (const SoundRow& row : rows) {
        SCOPED_TRACE(row.name);
        definition.onInteractionGroupSound = row.interactionGroup;
        definition.onDestroyGroupSound = row.destroyGroup;
        sounds.clear();
        handler.OnButtonPressed(1, bench);
        // The screen is open now: a second press in the same frame does nothing.
        handler.OnButtonPressed(1, bench);
        EXPECT_EQ(screen, ScreenKind::Crafting);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].fromGroup, row.fromGroup);
        if (row.fromGroup)
            EXPECT_EQ(sounds[0].group, row.interactionGroup);
        else
            EXPECT_EQ(sounds[0].clip, SoundKind::UIClick);
        EXPECT_EQ(sounds[0].at, bench.GetWorldVector());
        InteractionServices::Current().closeScreen(false);
    }
}

TEST_F(BenchHandler, EveryPrimaryPressHitsAtOnceAndNoneWhileAScreenIsOpen) {
    handler.OnButtonPressed(0, bench);
    handler.OnButtonPressed(0, bench);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(BlockInteractionHandler::lastDigTime, 0.0f);
    EXPECT_EQ(BlockInteractionHandler::lastClickTime, 0.0f);
    handler.OnButtonPressed(2, bench);
    BlockInteractionHandler::screenOpen = true;
    handler.OnButtonPressed(0, bench);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_TRUE(sounds.empty());
}

struct DistanceRow {
    const char* name;
    ScreenKind open;
    glm::vec3 player;  // relative to the bench
    ScreenKind after;
};

TEST_F(BenchHandler, LookingAtTheBenchFromBeyondThreeUnitsClosesItsScreen) {
    const DistanceRow rows[] = {
        {"near", ScreenKind::Crafting, {0.0f, 0.0f, 2.9f}, ScreenKind::Crafting},
        {"far", ScreenKind::Crafting, {0.0f, 1.0f, 3.0f}, ScreenKind::None},
        {"far, another screen", ScreenKind::Inventory, {0.0f, 0.0f, 6.0f}, ScreenKind::Inventory},
    };
    for (const DistanceRow& row : rows) {
        SCOPED_TRACE(row.name);
        InteractionServices::Current().openScreen(row.open);
        player->transform().SetPosition(bench.GetWorldVector() + row.player);
        handler.OnLookAt(bench);
        EXPECT_EQ(screen, row.after);
        InteractionServices::Current().closeScreen(false);
    }
}

}  // namespace
}  // namespace KestrovanTest
