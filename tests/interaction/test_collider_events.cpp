// The player's body in the blocks: entering and staying, a new chunk counting as a move, swimming
// ending on any block but water, and footsteps from the block underfoot.
#include "CoreInteractionWorld.h"
#include "interaction/ColliderEventsSender.h"
#include "player/CharacterMotor.h"

namespace interactiontest {
namespace {

// The tests move the player and step the loop, and the events sender on the player's body turns
// the new position into calls on the handler of the block there. For water that handler is this
// recorder, put into the sender's table in place of the usual one; it counts, and passes entering
// on to the base class. Swimming, the overlay and the footstep sounds are then read back from the
// player's side.
class BodyRecorder : public BlockInteractionHandler {
public:
    int enters = 0;
    int stays = 0;
    void OnEnterBlock(engine::GameObject& sender, const BlockRef& block) override {
        ++enters;
        BlockInteractionHandler::OnEnterBlock(sender, block);
    }
    void OnStayInBlock(engine::GameObject&, const BlockRef&) override { ++stays; }
};

class ColliderEvents : public CoreInteractionWorld {
protected:
    void SetUp() override {
        CoreInteractionWorld::SetUp();
        auto recorder = std::make_unique<BodyRecorder>();
        // Taken before the move: the table owns the recorder afterwards, and this pointer only
        // watches it.
        water = recorder.get();
        sender->eventData[static_cast<std::size_t>(BlockBehaviourKind::Water)] = std::move(recorder);
        body = &player->gameObject().AddComponent<ColliderEventsSender>();
        // A pool two deep at x 2..5, z 2..3, its surface at y 11.
        for (int x = 2; x <= 5; ++x)
            for (int z = 2; z <= 3; ++z)
                for (int y = 10; y <= 11; ++y) chunks->SetWorldBlock(x, y, z, BlockType::Water);
    }

    void StandAt(const glm::vec3& at) {
        // One step per call, so each call yields a single enter or stay to count.
        player->transform().SetPosition(at);
        loop->Step(FrameTime);
    }

    BodyRecorder* water = nullptr;
    ColliderEventsSender* body = nullptr;
};

TEST_F(ColliderEvents, StandingStillEntersOnceThenStaysAndEachMoveOrNewChunkEntersAgain) {
    StandAt({2.0f, 10.0f, 2.0f});
    StandAt({2.0f, 10.0f, 2.0f});
    StandAt({2.0f, 10.0f, 2.0f});
    EXPECT_EQ(water->enters, 1);
    EXPECT_EQ(water->stays, 2);
    EXPECT_TRUE(motor->swimming.enabled);
    StandAt({3.0f, 10.0f, 2.0f});
    EXPECT_EQ(water->enters, 2);
    // The same in-chunk index one chunk over is another block.
    const int width = chunks->options().chunkWidth;
    for (int y = 10; y <= 11; ++y) chunks->SetWorldBlock(3 + width, y, 2, BlockType::Water);
    // Adding the chunk width gives in-chunk x 3 again, with the same y and z as the last stand.
    // Comparing positions without the chunk would count this as a stay.
    StandAt({3.0f + static_cast<float>(width), 10.0f, 2.0f});
    EXPECT_EQ(water->enters, 3);
    EXPECT_EQ(body->lastChunk, &chunks->At(1, 0));
}

TEST_F(ColliderEvents, LeavingWaterForAnyOtherBlockEndsSwimmingAndFadesTheOverlay) {
    const BlockType besides[] = {BlockType::Air, BlockType::Grass, BlockType::Rails, BlockType::Torch,
                                 BlockType::WoodenLadder};
    for (BlockType beside : besides) {
        SCOPED_TRACE(static_cast<int>(beside));
        // This cell borders the pool, whose x ends at 5. Each round goes back into the water
        // first, so swimming is on again before the next block ends it.
        chunks->SetWorldBlock(6, 10, 2, beside);
        StandAt({4.0f, 10.0f, 2.0f});
        ASSERT_TRUE(motor->swimming.enabled);
        // Read after entering the water, so that the difference counts only the fade caused by
        // leaving.
        const int fades = overlayFades;
        StandAt({6.0f, 10.0f, 2.0f});
        EXPECT_FALSE(motor->swimming.enabled);
        EXPECT_EQ(overlayFades, fades + 1);
    }
}

TEST_F(ColliderEvents, FootstepsFollowTheBlockUnderfootAlsoWithoutAHandler) {
    Block& dirt = Definition(BlockType::Dirt);
    dirt.onStepSound = SoundKind::WalkOnGrass;
    dirt.onStepGroupSound = SoundGroup::WalkingOnGrass;
    Definition(BlockType::Stone).onStepSound = SoundKind::WalkOnStone;
    chunks->SetWorldBlock(7, 9, 7, BlockType::Stone);
    // Standing in air (no handler) over dirt, then over stone.
    StandAt({7.0f, 10.0f, 6.0f});
    EXPECT_EQ(player->currentStepsSound, SoundKind::WalkOnGrass);
    EXPECT_EQ(player->currentStepsSoundGroup, SoundGroup::WalkingOnGrass);
    StandAt({7.0f, 10.0f, 7.0f});
    EXPECT_EQ(player->currentStepsSound, SoundKind::WalkOnStone);
    // Stone sets no group, so the dirt's group has to be overwritten rather than left standing.
    EXPECT_EQ(player->currentStepsSoundGroup, SoundGroup::None);
}

}  // namespace
}  // namespace interactiontest
