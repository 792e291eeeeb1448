// Doors: the panel offset and upper half on placement, every row of the swing table, the round
// trip, the upper half going with the door, and clicks that are not meant for the door.
#include <string>

#include "HandlerWorld.h"
#include "interaction/DoorInteractionHandler.h"
#include "player/InputController.h"

namespace KestrovanTest {
namespace {

// Doors are placed and clicked by calling the handler directly, and the results are read from the
// chunk: direction, state, and the decoration offset with its scale. Place does what a placement
// needs before the handler is told of it. The swing table is checked row by row from a forced
// state, while the fixture tests cover placement, a full open and close, removal, and clicks that
// must not swing the door.
constexpr float D = DoorInteractionHandler::PanelOffset;

class DoorHandler : public HandlerWorld {
protected:
    void SetUp() override {
        HandlerWorld::SetUp();
        input = &player->gameObject().AddComponent<InputController>();
        InputController::Instance = input;
    }
    void TearDown() override {
        // The controller is a component of the player, so the static pointer is cleared before the
        // base class takes the world down.
        InputController::Instance = nullptr;
        HandlerWorld::TearDown();
    }

    // A door placed at local (x, y, z) facing direction.
    BlockRef Place(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection direction) {
        const BlockRef door = Put(x, y, z, BlockType::WoodenDoor);
        // The direction has to stand before the handler runs, since the panel offset of the placed
        // door depends on it.
        door.SetBlockDirectionSimple(direction);
        handler.OnBlockPlaced(door.GetBlock(), door, false);
        return door;
    }
    glm::vec4 Offset(const BlockRef& b) const {
        // The offset is in x, y and z, the scale in w.
        return b.chunk->GetDecorationOffsetAndScale(b.position.x(), b.position.y(), b.position.z());
    }
    BlockRef Above(const BlockRef& b) {
        return BlockRef(BlockPosition::GetAdjacent(b.position, FaceDirection::Top), b.chunk, true);
    }

    DoorInteractionHandler handler;
    InputController* input = nullptr;
};

// One click: the direction and open flag before it, then the direction and panel offset after it.
// Opening and closing are inverse: Right closed goes to Front, and Front open goes back to Right.
// A change to one row of a side needs the matching change in its partner.
struct SwingRow {
    FaceDirection from;
    bool open;
    FaceDirection to;
    glm::vec3 offset;
};

class DoorSwings : public DoorHandler, public ::testing::WithParamInterface<SwingRow> {};

INSTANTIATE_TEST_SUITE_P(
    Table, DoorSwings,
    ::testing::Values(SwingRow{FaceDirection::Right, false, FaceDirection::Front, {0, 0, D}},
                      SwingRow{FaceDirection::Right, true, FaceDirection::Back, {0, 0, -D}},
                      SwingRow{FaceDirection::Left, false, FaceDirection::Back, {0, 0, -D}},
                      SwingRow{FaceDirection::Left, true, FaceDirection::Front, {0, 0, D}},
                      SwingRow{FaceDirection::Front, false, FaceDirection::Left, {-D, 0, 0}},
                      SwingRow{FaceDirection::Front, true, FaceDirection::Right, {D, 0, 0}},
                      SwingRow{FaceDirection::Back, false, FaceDirection::Right, {D, 0, 0}},
                      SwingRow{FaceDirection::Back, true, FaceDirection::Left, {-D, 0, 0}},
                      // No side to swing about: only the flag changes.
                      SwingRow{FaceDirection::Top, false, FaceDirection::Top, {0, 0, 0}},
                      SwingRow{FaceDirection::Bottom, true, FaceDirection::Bottom, {0, 0, 0}}),
    [](const auto& info) {
        // The direction and flag together are unique in the table, which the test names must be:
        // RightClosed, RightOpen.
        return std::string(FaceDirectionName(info.param.from)) + (info.param.open ? "Open" : "Closed");
    });

TEST_P(DoorSwings, TheSecondaryButtonSwingsByTheTable) {
    const SwingRow& row = GetParam();
    const BlockRef door = Place(3, 20, 3, row.from);
    // Sets the flag alone, without turning the door, so that every row can start directly from its
    // own direction. 1 is open, 0 closed.
    door.SetBlockState(row.open ? 1 : 0);
    const glm::vec4 before = Offset(door);
    input->rightMouseButton = true;

    handler.OnButtonPressed(1, door);
    EXPECT_EQ(door.GetBlockDirectionSimple(), row.to);
    EXPECT_EQ(door.GetBlockState(), row.open ? 0 : 1);
    const glm::vec4 after = Offset(door);
    if (row.from == FaceDirection::Top || row.from == FaceDirection::Bottom) {
        // Compared with the value before, not with the row: a door placed facing Top has scale 0,
        // which the row's offset with scale 1 would not match.
        EXPECT_EQ(after, before);
    } else {
        EXPECT_EQ(after, glm::vec4(row.offset, 1.0f));
    }
    // The look-at's second press path must not swing it back this frame.
    EXPECT_FALSE(input->rightMouseButton);
    EXPECT_TRUE(hits.empty());
}

struct PlacedRow {
    FaceDirection facing;
    glm::vec4 offset;
};

TEST_F(DoorHandler, APlacedDoorGetsItsPanelOffsetAndAnUpperHalfThatRoundTrips) {
    const PlacedRow rows[] = {{FaceDirection::Right, {D, 0, 0, 1}},
                              {FaceDirection::Left, {-D, 0, 0, 1}},
                              {FaceDirection::Front, {0, 0, D, 1}},
                              {FaceDirection::Back, {0, 0, -D, 1}},
                              {FaceDirection::Top, {0, 0, 0, 0}}};
    std::int32_t x = 1;
    for (const PlacedRow& row : rows) {
        SCOPED_TRACE(std::string(FaceDirectionName(row.facing)));
        sounds.clear();
        const BlockRef door = Place(x, 20, 3, row.facing);
        // Leaves a free column between neighbouring doors.
        x += 2;
        EXPECT_EQ(Offset(door), row.offset);
        EXPECT_EQ(sounds.size(), 1u);  // the default place sound
        const BlockRef upper = Above(door);
        EXPECT_EQ(TypeAt(upper), BlockType::CheckNeighbour);
        // The upper half points down at the door it belongs to.
        EXPECT_EQ(upper.GetBlockDirectionSimple(), FaceDirection::Bottom);
        // Opened and closed again it stands as placed.
        handler.OnButtonPressed(1, door);
        // The second click starts from the turned door: Right became Front and open, and that row
        // leads back to Right with its first offset.
        handler.OnButtonPressed(1, door);
        EXPECT_EQ(door.GetBlockDirectionSimple(), row.facing);
        EXPECT_EQ(Offset(door), row.offset);
        EXPECT_EQ(door.GetBlockState(), 0);
    }
}

TEST_F(DoorHandler, RemovingADoorTakesItsUpperHalfAndOnlyThat) {
    const BlockRef door = Place(3, 20, 3, FaceDirection::Right);
    handler.OnBlockDestroyed(door, door.GetBlock());
    EXPECT_EQ(TypeAt(Above(door)), BlockType::Air);

    // A block that is not the door's upper half stays.
    const BlockRef under = Put(5, 20, 3, BlockType::WoodenDoor);
    // This door was put without the handler, so it has no upper half and the stone sits directly
    // on it. Removal must look at what is above before clearing it.
    Put(5, 21, 3, BlockType::Stone);
    handler.OnBlockDestroyed(under, under.GetBlock());
    EXPECT_EQ(TypeAt(Above(under)), BlockType::Stone);
}

TEST_F(DoorHandler, ClicksOnAnOpenScreenLeaveTheDoorAndOtherButtonsDig) {
    const BlockRef door = Place(3, 20, 3, FaceDirection::Front);
    BlockInteractionHandler::screenOpen = true;
    input->rightMouseButton = true;
    handler.OnButtonPressed(1, door);
    EXPECT_EQ(door.GetBlockDirectionSimple(), FaceDirection::Front);
    EXPECT_EQ(door.GetBlockState(), 0);
    BlockInteractionHandler::screenOpen = false;

    // Puts the last dig well in the past, so that a wait between digs cannot swallow this press.
    BlockInteractionHandler::lastDigTime = -10.0f;
    handler.OnButtonPressed(0, door);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(door.GetBlockState(), 0);
}

}  // namespace
}  // namespace KestrovanTest
