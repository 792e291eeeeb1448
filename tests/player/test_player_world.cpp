// The player against a small chunk world: placement, recovery below the world, the ladder check,
// the facing code, the hand-over of control, stored values, the held item and the slice it
// bumps into.
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/Camera.h"
#include "fixtures/ChunkWorld.h"
#include "player/InputController.h"
#include "saving/GameData.h"
#include "streaming/StreamedChunk.h"
#include "tests/player/PlayerTestSupport.h"
#include "world/WorldSettings.h"

namespace {

using engine::Vector3;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::FaceDirection;
using Kestrovan::Player;
using playertest::PlayerTest;

// Places the player in a small world of stone layers and checks where it stands, what it finds
// around it and when it takes control. WorldSettings supplies the world's height and the flag for
// a loaded world, while stored health, hunger, level and flight come from worldStore. Values meant
// to be loaded are therefore stored before the player starts or finishes spawning. Start-up and
// destruction take effect on a loop step, which is why one follows most creations and each
// Destroy. TearDown drops the chunk world before the base fixture goes.
class PlayerInWorld : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        world = std::make_unique<KestrovanTest::ChunkWorld>();
        auto& object = engine::GameObject::Create("World Settings");
        settings = &object.AddComponent<Kestrovan::WorldSettings>();
        // This height is also where a player ends up when its column offers no ground.
        settings->totalWorldHeight = 98;
        settings->groundLevelChunkY = 0;
        world->FillLayers(0, 60, BlockType::Stone);
    }
    void TearDown() override {
        world.reset();
        PlayerTest::TearDown();
    }
    std::unique_ptr<KestrovanTest::ChunkWorld> world;
    Kestrovan::WorldSettings* settings = nullptr;
};

TEST_F(PlayerInWorld, BelowTheWorldItReturnsToTheGroundOfItsOwnColumn) {
    Player& player = MakePlayer({0.0f, 0.0f, 0.0f});
    // A raised column where the player's position rounds to, beside one at the common height.
    world->SetWorldBlock(20, 70, -4, BlockType::Stone);
    struct Case {
        Vector3 position;
        float y;
    };
    // Coordinates round to the nearest block: 20.4 and -3.6 give column 20, -4, whose top block at
    // 70 puts the player at 71.5. With -2.6 it is the neighbouring column, top block 59, so 60.5.
    // At x 500 there is no ground to find, and the world's height of 98 is used.
    for (const Case& c : {Case{{20.4f, -3.0f, -3.6f}, 71.5f}, Case{{20.4f, -3.0f, -2.6f}, 60.5f},
                          Case{{500.0f, -3.0f, 0.0f}, 98.0f}}) {
        player.transform().SetPosition(c.position);
        player.RecoverFromFall();
        EXPECT_FLOAT_EQ(player.transform().position().y, c.y) << c.position.x << "," << c.position.z;
        // Recovery changes the height and leaves x where it was, not snapped to the block's
        // centre.
        EXPECT_FLOAT_EQ(player.transform().position().x, c.position.x);
    }
    // The fall without ground beneath it is counted as well.
    EXPECT_EQ(player.runStats.fellBelowWorld, 3);
}

TEST_F(PlayerInWorld, PlacementOverAColumnWithoutGroundStartsAtTheTopOfTheWorld) {
    auto& gameData = engine::GameObject::Create("Game Data").AddComponent<Kestrovan::GameData>();
    // The start position is stored as a region and a chunk within it, so the world chunk index is
    // split into that pair.
    const auto [region, index] = KestrovanTest::ChunkWorld::Address(world->WorldChunkIndex(0, 0));
    gameData.playerStartingRegion = region;
    gameData.playerStartingChunk = index;
    Kestrovan::Chunk& centre = world->At(0, 0);
    // Empties the one column the placement looks at, 8, 8 within the starting chunk, while its
    // neighbours keep their ground.
    for (std::int32_t y = 0; y < 60; ++y) centre.SetBlockSimple(BlockPosition(8, y, 8), BlockType::Air, true);
    // Needed after the direct block writes, so that the stored ground heights show the emptied
    // column.
    centre.CalculateAllGroundPositions();
    Player& player = MakePlayer({0.0f, 200.0f, 0.0f});
    player.needsGroundPlacement = true;
    // Read after the digging above, so the later comparison sees only what the placement itself
    // writes.
    const auto changes = world->manager().BlockChanges().changes.load();
    player.MoveToReadyPosition(nullptr, BlockPosition(0, 0, 0));
    EXPECT_EQ(player.transform().position(), Vector3(centre.indexX + 8, 98.0f, centre.indexZ + 8));
    EXPECT_EQ(world->manager().BlockChanges().changes.load(), changes) << "no grass block is written";
    // A second placement only complains.
    engine::LogCapture log;
    player.MoveToReadyPosition(nullptr, BlockPosition(0, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempting to spawn player more than once!"));
}

TEST_F(PlayerInWorld, ALadderIsFoundBesideThePlayerInAChunkAwayFromTheOrigin) {
    // The ladder is recognised by the behaviour in the block's definition, so giving that to
    // cobblestone is enough.
    world->Definition(BlockType::Cobblestone).eventType = Kestrovan::BlockBehaviourKind::Ladder;
    Player& player = MakePlayer({20.0f, 61.0f, 8.0f});
    EXPECT_FALSE(player.CanClimbHigher());
    // The block is one step along x from the player. At x 20 world and chunk-relative coordinates
    // differ, so a lookup that mixed them up would miss it.
    world->SetWorldBlock(21, 61, 8, BlockType::Cobblestone);
    EXPECT_TRUE(player.CanClimbHigher());
}

TEST_F(PlayerInWorld, FacingCodesFollowTheCamera) {
    Player& player = MakePlayer({0.0f, 61.0f, 0.0f});
    struct Case {
        Vector3 forward;
        bool flip;
        int code;
    };
    // Flip exchanges the two z codes: looking along +z gives 5 with it and 4 without, and -z with
    // it gives 4. A steep look, here 0.9 up against 0.43 along z, keeps the code of its horizontal
    // direction but makes it negative.
    for (const Case& c :
         {Case{{0, 0, 1}, true, 5}, Case{{0, 0, 1}, false, 4}, Case{{-1, 0, 0}, true, 2},
          Case{{1, 0, 0}, false, 3}, Case{{0, 0.9f, 0.43f}, true, -5}, Case{{0, 0, -1}, true, 4}}) {
        player.cameraForward = c.forward;
        EXPECT_EQ(static_cast<int>(player.GetDirectionFacing(c.flip)), c.code)
            << c.forward.x << "," << c.forward.z;
    }
}

TEST_F(PlayerInWorld, StoredFlightWithoutFlyingAllowedStillGivesTheMotor) {
    Player& player = MakePlayer({0.0f, 61.0f, 0.0f});
    auto& flight = player.gameObject().AddComponent<Kestrovan::FlyingControls>();
    player.flyingControls = &flight;
    loop->Step(0.02);
    // Switched off first, so the check shows that FinishSpawning is what turns the motor on.
    motor->SetEnabled(false);
    worldStore->SetBool(Player::FlyingKey, true);
    player.enableFlying = false;
    player.FinishSpawning();
    EXPECT_TRUE(motor->enabled());
    EXPECT_FALSE(player.IsFlying());
    EXPECT_TRUE(settings->worldLoaded);
    // Allowed, the stored flight comes back and the motor rests.
    player.enableFlying = true;
    motor->SetEnabled(false);
    // Spawning is finished a second time with the same stored flag. Only enableFlying differs, so
    // it alone decides between flight and motor.
    player.FinishSpawning();
    EXPECT_TRUE(player.IsFlying());
    EXPECT_FALSE(motor->enabled());
}

TEST_F(PlayerInWorld, EndingFlightRestartsTheMotorOnlyOnceTheWorldHasLoaded) {
    Player& player = MakePlayer({0.0f, 61.0f, 0.0f});
    auto& flight = player.gameObject().AddComponent<Kestrovan::FlyingControls>();
    player.flyingControls = &flight;
    loop->Step(0.02);
    EXPECT_FALSE(flight.enabled()) << "flight starts off";
    player.ToggleFlying();
    EXPECT_FALSE(motor->enabled());
    // Flight ends here, yet the motor stays off: with no loaded world there may be no ground to
    // stand on.
    player.ToggleFlying();
    EXPECT_FALSE(motor->enabled()) << "the world has not loaded yet";
    settings->worldLoaded = true;
    player.ToggleFlying();
    // A fall speed left over from before must not carry on when flight ends, so the motor has to
    // restart at rest.
    motor->SetVelocity({0.0f, -5.0f, 0.0f});
    player.ToggleFlying();
    EXPECT_TRUE(motor->enabled());
    EXPECT_EQ(motor->velocity(), Vector3(0.0f));
}

// The scene's order: the player is let in (here by the loading time-out) while its start-up
// has not run, and the flight key may come before the spawn delay is over.
TEST_F(PlayerInWorld, UntilTheHandOverTheFlightKeyIsIgnoredAndTheStoreKeepsItsValues) {
    worldStore->SetFloat(Player::HealthKey, 7.0f);
    worldStore->SetFloat(Player::HungerKey, 12.0f);
    worldStore->SetInt(Player::CurrentLevelKey, 3);
    worldStore->SetBool(Player::FlyingKey, true);
    Player& player = MakePlayer({0.0f, 61.0f, 0.0f});
    // A disabled player has not run its start-up, which is the state the scene keeps it in while
    // the world loads.
    player.SetEnabled(false);
    auto& flight = player.gameObject().AddComponent<Kestrovan::FlyingControls>();
    player.flyingControls = &flight;
    auto& input = engine::GameObject::Create("Input").AddComponent<Kestrovan::InputController>();
    loop->Step(0.02);
    // The first NewFrame makes the key count as newly pressed for this Update. The second, with
    // the release, lets the next call press it afresh.
    const auto pressFlightKey = [&] {
        engine::Input::NewFrame();
        engine::Input::SetKey(engine::KeyCode::R, true);
        input.Update();
        engine::Input::NewFrame();
        engine::Input::SetKey(engine::KeyCode::R, false);
    };
    // The stored level is expected to be 3 at every stage; health, hunger and flight are given by
    // the caller.
    const auto expectStored = [&](float health, float hunger, bool flying, const char* when) {
        EXPECT_FLOAT_EQ(worldStore->GetFloat(Player::HealthKey), health) << when;
        EXPECT_FLOAT_EQ(worldStore->GetFloat(Player::HungerKey), hunger) << when;
        EXPECT_EQ(worldStore->GetInt(Player::CurrentLevelKey), 3) << when;
        EXPECT_EQ(worldStore->GetBool(Player::FlyingKey), flying) << when;
    };

    pressFlightKey();
    EXPECT_FALSE(player.IsFlying()) << "waiting for the world";
    player.SpawnIntoWorld();
    // A quit in the frame that let the player in: its start-up has not read the store yet.
    player.OnApplicationQuit();
    expectStored(7.0f, 12.0f, true, "let in, not started");
    // Start-up runs in this step, but control is still held back by the spawn delay, so the key
    // and the save must both have no effect.
    loop->Step(0.02);
    pressFlightKey();
    player.OnApplicationQuit();
    expectStored(7.0f, 12.0f, true, "in the spawn delay");
    EXPECT_FALSE(player.HasControl());

    // Enough frames to outlast the spawn delay.
    loop->RunFrames(100);
    ASSERT_TRUE(player.HasControl());
    EXPECT_TRUE(player.IsFlying()) << "the stored flight, not switched off by an early key";
    EXPECT_FALSE(motor->enabled());
    EXPECT_FLOAT_EQ(player.health, 7.0f);
    pressFlightKey();
    EXPECT_FALSE(player.IsFlying());
    player.OnApplicationQuit();
    // Saving works from here on: the flight just ended is written as false, while health and
    // hunger go back as they were loaded.
    expectStored(7.0f, 12.0f, false, "with control");
}

// The chunks are culled against the local player's own eye, not whatever camera the scene
// calls main, and against the main camera again once that player is gone.
TEST_F(PlayerInWorld, TheLocalPlayersEyeCullsTheChunksWhileItLives) {
    world->manager().InitialiseStreaming();
    auto& scene = engine::GameObject::Create("Scene Camera");
    scene.AddComponent<engine::Camera>();
    Player& player = MakePlayer({0.0f, 62.0f, 0.0f});
    auto& eye = engine::GameObject::Create("Eye", &player.transform());
    auto& camera = eye.AddComponent<engine::Camera>();
    // Set before the loop step, because the player hands its eye to the chunk manager as it
    // starts.
    player.mainCameraTransform = &eye.transform();
    loop->Step(0.02);
    EXPECT_EQ(world->manager().CullingCamera(), &camera);
    engine::Destroy(player.gameObject());
    loop->Step(0.02);
    // Null means that no particular eye is set, which brings the main camera back into use.
    EXPECT_EQ(world->manager().CullingCamera(), nullptr);
}

TEST_F(PlayerInWorld, AnotherPlayersCopyInANetworkedGameStaysPassive) {
    auto& gameData = engine::GameObject::Create("Game Data").AddComponent<Kestrovan::GameData>();
    gameData.networkedGame = true;
    settings->animalLayer = 10;
    // Built by hand and never made the local player, so in a networked game it counts as somebody
    // else's.
    auto& object = engine::GameObject::Create("Remote Player");
    auto& eye = engine::GameObject::Create("Eye", &object.transform());
    auto& remote = object.AddComponent<Player>();
    remote.mainCameraTransform = &eye.transform();
    loop->Step(0.02);
    EXPECT_EQ(Player::Instance, nullptr);
    EXPECT_EQ(Kestrovan::PlayerLink::Current, nullptr);
    EXPECT_FALSE(remote.enabled());
    EXPECT_EQ(object.layer, 10);
    // The copy's eye is removed, so it cannot add a second view to this machine's scene.
    EXPECT_EQ(object.transform().childCount(), 0);
}

TEST_F(PlayerInWorld, StoredSurvivalValuesAreClampedNotTakenAsDamage) {
    struct Case {
        float stored, health, hunger;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every comparison, so an ordinary clamp could let it through; it is read as the
    // full 20. -5 is raised to 0, 50 is cut to 20, and 7 lies in range and stays.
    for (const Case& c : {Case{nan, 20.0f, 20.0f}, Case{-5.0f, 0.0f, 0.0f}, Case{50.0f, 20.0f, 20.0f},
                          Case{7.0f, 7.0f, 7.0f}}) {
        worldStore->SetFloat(Player::HealthKey, c.stored);
        worldStore->SetFloat(Player::HungerKey, c.stored);
        Player& player = MakePlayer({0.0f, 61.0f, 0.0f});
        loop->Step(0.02);
        EXPECT_FLOAT_EQ(player.health, c.health) << c.stored;
        EXPECT_FLOAT_EQ(player.hunger, c.hunger) << c.stored;
        // Each case needs a fresh player, as the store is read at start-up. The step after this
        // completes the removal before the next one is made.
        engine::Destroy(player.gameObject());
        loop->Step(0.02);
    }
}

TEST_F(PlayerInWorld, AnAnimalIsHitWithTheToolsStrengthAndTheStrongerPush) {
    // Stands in for an animal and records the last hit and the number of feeding attempts.
    struct Animal : Kestrovan::AnimalTarget {
        void TakeDamage(float s, const Vector3& p) override { strength = s, push = p; }
        bool StartLookingForMate(const std::optional<Kestrovan::HeldItem>&) override {
            ++feeds;
            return false;
        }
        float strength = 0.0f;
        Vector3 push{0.0f};
        int feeds = 0;
    } animal;
    Player& player = MakePlayer({0.0f, 61.0f, 0.0f});
    auto& input = engine::GameObject::Create("Input").AddComponent<Kestrovan::InputController>();
    player.inputController = &input;
    Kestrovan::HeldTool sword;
    sword.attackingStrength = 4.0f;
    sword.knockBackPower = 100.0f;
    // The player is given the address of a local tool, which lives until the end of the test.
    player.SetCurrentTool(&sword);
    input.leftMouseButton = true;
    player.HoveringOverAnimal(animal);
    EXPECT_EQ(animal.strength, 4.0f);
    // The pushes are not added together: the larger of the tool's 100 and the player's own sets
    // the length.
    EXPECT_NEAR(glm::length(animal.push), player.knockBackPower, 1e-3f)
        << "the player's own push is stronger";
    // The buttons are tried one at a time, so the feed is counted apart from the hit.
    input.leftMouseButton = false;
    input.rightMouseButton = true;
    player.HoveringOverAnimal(animal);
    EXPECT_EQ(animal.feeds, 1);
}

TEST_F(PlayerInWorld, BumpingIntoAnUpperChunksSliceAsksForThatSlice) {
    // The old world has to go first. Assigning directly would build the new one while the old was
    // still alive.
    world.reset();
    world = std::make_unique<KestrovanTest::ChunkWorld>(KestrovanTest::ChunkWorldOptions{.layers = 2});
    Kestrovan::Chunk& upper = world->At(0, 0, 1);
    Streamed(upper).CreateRenderObjects();
    // Marks every slice as using the simple collider, the state in which a bump has to ask for the
    // real collision mesh.
    Streamed(upper).usingPrimitiveCollider.assign(Streamed(upper).usingPrimitiveCollider.size(), true);
    // World y 140 is 12 above the upper chunk's floor: its lowest slice.
    Streamed(upper).CollidedWithPlayer(Vector3(8.0f, static_cast<float>(upper.indexY) + 12.0f, 8.0f));
    // The request is a flag on the chunk itself, so it must appear on the upper chunk that was
    // hit.
    EXPECT_TRUE(upper.loadCollisionMeshes.load());
}

}  // namespace
