// The handler base: dig and place timing, where a placed block goes (never into the player's
// body), one action per press, open screens, the place and destroy sounds, the selection box
// and entering water.
#include <array>

#include "CoreInteractionWorld.h"
#include "engine/render/MeshRenderer.h"
#include "meshing/SelectedBlockEffect.h"
#include "player/CharacterMotor.h"

namespace interactiontest {
namespace {

// Counts the presses that reach it; the rest is the base.
class PressCounter : public BlockInteractionHandler {
public:
    std::array<int, 3> presses{};
    // The button is the index into presses, so it must be 0, 1 or 2. The call is passed on to the
    // base, so a counted press still digs or places as usual.
    void OnButtonPressed(std::int32_t button, const BlockRef& block) override {
        ++presses[static_cast<std::size_t>(button)];
        BlockInteractionHandler::OnButtonPressed(button, block);
    }
};

using HandlerBase = CoreInteractionWorld;

TEST_F(HandlerBase, APressDigsAtOnceAndAHoldDigsOncePerHoldingDelay) {
    BlockInteractionHandler handler;
    const BlockRef ground = At(5, 9, 5);
    // Well past both delays since the start.
    Frame(handler, ground, {}, 1.0f);
    // The press and the hold are both true in this frame. The press digs and restarts the wait, so
    // the hold has to count its delay from this hit.
    Frame(handler, ground, {{0, true}});
    EXPECT_EQ(hits.size(), 1u) << "the press frame digs once, the hold does not add a second hit";
    // A second click within clickingDelay of that dig does nothing; one after it digs at once.
    Frame(handler, ground, {{0, false}});
    Frame(handler, ground, {{0, true}});
    Frame(handler, ground, {{0, false}});
    EXPECT_EQ(hits.size(), 1u);
    // Lets exactly clickingDelay pass with no button down, so the press after it is far enough
    // from the first hit.
    Frame(handler, ground, {}, player->clickingDelay);
    Frame(handler, ground, {{0, true}});
    EXPECT_EQ(hits.size(), 2u);
    // Held two seconds more: a hit each time more than holdingDelay has passed since the last.
    for (int i = 0; i < 100; ++i) Frame(handler, ground);
    // Three more hits depend on holdingDelay and on the frame length together: a hit falls on the
    // first frame past the delay, and the next wait starts there. Changing either value can change
    // this count.
    EXPECT_EQ(hits.size(), 2u + 3u);
}

TEST_F(HandlerBase, OnePressActsOnceAlthoughTheControllerReportsItToo) {
    PressCounter handler;
    const ItemStack dirt = Hold(ItemType::Block, 5, BlockType::Dirt);
    // Height 9.5 is the top face of the block centred at 9, and the normal points up, so the right
    // button has a valid place at height 10.
    Hit({6.0f, 9.5f, 6.0f}, {0.0f, 1.0f, 0.0f});
    Frame(handler, At(6, 9, 6), {}, 1.0f);
    Frame(handler, At(6, 9, 6), {{0, true}, {1, true}});
    // The press now reaches the handler by two ways, the button event and the controller's flags.
    // Without both set, the single counts below would prove nothing.
    ASSERT_TRUE(input->leftMouseButton && input->rightMouseButton);
    EXPECT_EQ(handler.presses[0], 1);
    EXPECT_EQ(handler.presses[1], 1);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(dirt->count, 4);
    EXPECT_EQ(InteractionStats::Current().blocksPlaced, 1);
}

TEST_F(HandlerBase, APlacedBlockGoesBesideTheFaceHitAndNeverIntoThePlayersBody) {
    // The cell is where the block would go. In a refused case it names the cell that must stay
    // free, and the held stack must keep its five blocks.
    struct Case {
        const char* name;
        glm::vec3 playerAt;
        glm::vec3 hitPoint;
        BlockType held;
        bool placed;
        BlockPosition cell;
    };
    // Cells are centred on whole numbers. With its centre at x 3.45 the body reaches 3.45 + 0.35 =
    // 3.80, while cell 4 starts at 3.5, so dirt there is refused. Cell 5 starts at 4.5 and is
    // free. A ladder is accepted in the same cell that refuses dirt.
    const Case cases[] = {
        // The body reaches 0.35 past its centre: this cell holds its side although the place
        // point is further than the old one-point test allowed.
        {"under the body's edge",
         {3.45f, 10.5f, 3.0f},
         {4.0f, 9.5f, 3.0f},
         BlockType::Dirt,
         false,
         {4, 10, 3}},
        {"under the feet", {3.0f, 10.5f, 3.0f}, {3.2f, 9.5f, 2.9f}, BlockType::Dirt, false, {3, 10, 3}},
        {"a cell beyond the body",
         {3.45f, 10.5f, 3.0f},
         {5.0f, 9.5f, 3.0f},
         BlockType::Dirt,
         true,
         {5, 10, 3}},
        {"a ladder into the body",
         {3.45f, 10.5f, 3.0f},
         {4.0f, 9.5f, 3.0f},
         BlockType::WoodenLadder,
         true,
         {4, 10, 3}},
        // A hit on an edge lies between two cells: halves go to the even one.
        {"an edge between 4 and 5",
         {1.0f, 10.5f, 1.0f},
         {4.5f, 9.5f, 6.0f},
         BlockType::Dirt,
         true,
         {4, 10, 6}},
        {"an edge between 5 and 6",
         {1.0f, 10.5f, 1.0f},
         {5.5f, 9.5f, 6.0f},
         BlockType::Dirt,
         true,
         {6, 10, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before placed. Several cases use cell (4, 10, 3), and a block left
        // there would decide the next result.
        chunks->FillLayers(10, 12, BlockType::Air);
        player->transform().SetPosition(c.playerAt);
        const ItemStack stack = Hold(ItemType::Block, 5, c.held);
        Hit(c.hitPoint, {0.0f, 1.0f, 0.0f});
        // No frame is run between the cases, so the last placing would still be inside its delay.
        // A time far in the past takes the delay out of this test.
        BlockInteractionHandler::lastPlaceTime = -10.0f;
        BlockInteractionHandler handler;
        // The cast cuts off the fraction, so a hit at x 5.5 names block 5 although the new block
        // is expected in cell 6. The cell follows from the hit point and its normal, not from the
        // block passed in.
        handler.OnButtonPressed(1, At(static_cast<int>(c.hitPoint.x), 9, static_cast<int>(c.hitPoint.z)));
        const BlockType there = chunks->GetWorldBlock(c.cell.x(), c.cell.y(), c.cell.z());
        EXPECT_EQ(there == c.held, c.placed);
        EXPECT_EQ(stack->count, c.placed ? 4 : 5);
        const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        // A refused press stamps the attempt time, a successful one does not. The clock is cast to
        // float just as the stamp is, so the two can be compared exactly.
        EXPECT_EQ(BlockInteractionHandler::lastPlaceAttemptTime == now, !c.placed);
        // A stamp left by a refused case could equal the clock again in the next case and make a
        // placed block look refused.
        BlockInteractionHandler::lastPlaceAttemptTime = 0.0f;
    }
}

TEST_F(HandlerBase, ADecorationIsReplacedInItsOwnCellAndASecondQuickPressOnlyCountsAsAnAttempt) {
    chunks->SetWorldBlock(6, 10, 6, BlockType::GrassDecoration);
    const ItemStack stone = Hold(ItemType::Block, 5, BlockType::Stone);
    // Where the ray met the grass would put a block above it.
    Hit({6.0f, 10.2f, 6.0f}, {0.0f, 1.0f, 0.0f});
    BlockInteractionHandler handler;
    Frame(handler, At(6, 10, 6), {}, 1.0f);
    Frame(handler, At(6, 10, 6), {{1, true}});
    // The stone takes the grass's own cell at height 10, and the cell above, where the hit point
    // alone would have put it, stays empty.
    EXPECT_EQ(chunks->GetWorldBlock(6, 10, 6), BlockType::Stone);
    EXPECT_EQ(chunks->GetWorldBlock(6, 11, 6), BlockType::Air);
    Frame(handler, At(6, 10, 6), {{1, false}});
    // The hit moves to the top face of the new stone, where a block could go at height 11. The
    // only thing against this second press is that it comes too soon after the first.
    Hit({6.0f, 10.5f, 6.0f}, {0.0f, 1.0f, 0.0f});
    Frame(handler, At(6, 10, 6), {{1, true}});
    EXPECT_EQ(chunks->GetWorldBlock(6, 11, 6), BlockType::Air);
    EXPECT_EQ(stone->count, 4);
    EXPECT_FLOAT_EQ(BlockInteractionHandler::lastPlaceAttemptTime,
                    static_cast<float>(engine::Time::realtimeSinceStartup()));
}

TEST_F(HandlerBase, AnOpenScreenStopsDiggingAndPlacingButNotTheSelectionBox) {
    // The box and its renderer are ordinary components, and the step below lets them start before
    // a handler uses them.
    auto& box = engine::GameObject::Create("Selection").AddComponent<SelectedBlockEffect>();
    auto& renderer = box.gameObject().AddComponent<engine::MeshRenderer>();
    box.selectedBlockMesh = &renderer;
    loop->Step(FrameTime);
    const ItemStack dirt = Hold(ItemType::Block, 5, BlockType::Dirt);
    Hit({6.0f, 9.5f, 6.0f}, {0.0f, 1.0f, 0.0f});
    BlockInteractionHandler::screenOpen = true;
    BlockInteractionHandler handler;
    Frame(handler, At(6, 9, 6), {}, 1.0f);
    // Switched off by hand, so that finding it enabled at the end proves that a frame with the
    // screen open showed the box.
    renderer.SetEnabled(false);
    Frame(handler, At(6, 9, 6), {{0, true}, {1, true}});
    // Both buttons stay down long enough for a held dig to come due, so the empty hit list covers
    // the hold as well as the press.
    for (int i = 0; i < 60; ++i) Frame(handler, At(6, 9, 6));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(dirt->count, 5);
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(box.transform().position(), glm::vec3(6.0f, 9.0f, 6.0f));
}

TEST_F(HandlerBase, TheSelectionBoxFitsADecorationsOffsetAndScale) {
    auto& box = engine::GameObject::Create("Selection").AddComponent<SelectedBlockEffect>();
    loop->Step(FrameTime);
    BlockInteractionHandler::selectionBoxScale = 1.02f;
    BlockInteractionHandler handler;
    handler.ShowSelectionBox(At(2, 9, 2));
    EXPECT_EQ(box.transform().position(), glm::vec3(2.0f, 9.0f, 2.0f));
    EXPECT_FLOAT_EQ(box.transform().localScale().x, 1.02f);
    // The block below has no offset of its own and gets the plain box; only this cell is shifted
    // and shrunk.
    chunks->At(0, 0).SetDecorationOffsetAndScale(2, 10, 2, {0.1f, 0.0f, 0.0f}, 0.5f);
    handler.ShowSelectionBox(At(2, 10, 2));
    const glm::vec3 at = box.transform().position();
    EXPECT_NEAR(at.x, 2.1f, 1e-5f);
    // The smaller box keeps its foot on the cell's floor: the floor is at 10 - 0.5 = 9.5, and half
    // of the scaled height 0.5 is 0.25, which gives 9.75. The selection scale does not enter into
    // the position, only into the size: 1.02 * 0.5 = 0.51.
    EXPECT_NEAR(at.y, 9.75f, 1e-5f);
    EXPECT_NEAR(at.z, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(box.transform().localScale().y, 0.51f);
}

TEST_F(HandlerBase, PlaceAndDestroySoundsComeFromTheirOwnGroups) {
    struct Case {
        const char* name;
        SoundGroup placeGroup;
        SoundGroup destroyGroup;
        PlayedSound placed;
        PlayedSound destroyed;
    };
    // Each definition also has a clip for both events. A group that is set wins over its clip, and
    // with no group the clip plays. The place group must not stand in for a missing destroy group,
    // nor the other way round.
    const Case cases[] = {
        {"a place group only",
         SoundGroup::WalkingOnGrass,
         SoundGroup::None,
         {true, SoundGroup::WalkingOnGrass, SoundKind::None},
         {false, SoundGroup::None, SoundKind::GenericDestroy}},
        {"a destroy group only",
         SoundGroup::None,
         SoundGroup::WalkingOnGrass,
         {false, SoundGroup::None, SoundKind::GenericPlace},
         {true, SoundGroup::WalkingOnGrass, SoundKind::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        // A copy, so the sounds set below do not reach the fixture's own definition of stone.
        Block definition = chunks->Definition(BlockType::Stone);
        definition.onPlaceGroupSound = c.placeGroup;
        definition.onDestroyGroupSound = c.destroyGroup;
        definition.onPlaceSound = SoundKind::GenericPlace;
        definition.onDestroySound = SoundKind::GenericDestroy;
        BlockInteractionHandler handler;
        handler.OnBlockPlaced(definition, At(1, 9, 1), false);
        handler.OnBlockDestroyed(At(1, 9, 1), definition);
        // The entries are read by index below, the placing first and the destroying second, so the
        // test has to end here if one is absent.
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].fromGroup, c.placed.fromGroup);
        EXPECT_EQ(sounds[0].group, c.placed.group);
        EXPECT_EQ(sounds[0].clip, c.placed.clip);
        EXPECT_EQ(sounds[1].fromGroup, c.destroyed.fromGroup);
        EXPECT_EQ(sounds[1].group, c.destroyed.group);
        EXPECT_EQ(sounds[1].clip, c.destroyed.clip);
    }
}

// Without an audio database a block still counts its sound and nothing plays or breaks.
TEST_F(HandlerBase, ABlockSoundWithoutAudioIsCountedAndSilent) {
    InteractionStats::Current() = InteractionStats{};
    AudioDatabase* installed = AudioDatabase::Instance;
    AudioDatabase::Instance = nullptr;
    BlockInteractionHandler handler;
    handler.OnBlockDestroyed(At(1, 9, 1), chunks->Definition(BlockType::Stone));
    // Put back straight after the call and before the checks, so the null instance lasts for one
    // call only.
    AudioDatabase::Instance = installed;
    EXPECT_EQ(InteractionStats::Current().sounds, 1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(HandlerBase, EnteringWaterSwimsAlsoInItsTopLayerAndSplashesOnce) {
    player->enterWaterSound = SoundKind::EnterWater;
    BlockInteractionHandler handler;
    handler.OnEnterBlock(player->gameObject(), At(4, 10, 4));
    EXPECT_FALSE(motor->swimming.enabled) << "air";
    // The top layer, air above: a body standing in water two deep has its middle there.
    chunks->SetWorldBlock(4, 10, 4, BlockType::Water);
    handler.OnEnterBlock(player->gameObject(), At(4, 10, 4));
    // A second entry while already swimming: the splash must not repeat, but the overlay is
    // started for each entry into water, which makes two starts for one sound.
    handler.OnEnterBlock(player->gameObject(), At(4, 10, 4));
    EXPECT_TRUE(motor->swimming.enabled);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, SoundKind::EnterWater);
    EXPECT_EQ(overlayStarts, 2);
}

}  // namespace
}  // namespace interactiontest
