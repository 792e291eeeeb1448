// Minecarts on a fixture track: rolling, curves, powered rails, slopes, the track's end, pushing,
// breaking, and carts leaving and coming back with their chunk.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/TemplateManager.h"
#include "base/Threading.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "interaction/Minecart.h"
#include "items/ItemDatabase.h"
#include "items/ItemTables.h"
#include "player/InputController.h"
#include "saving/GameLink.h"
#include "saving/SaveLoadChunks.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"

namespace {

using engine::Vector3;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::FaceDirection;
using Kestrovan::ItemGroup;
using Kestrovan::Minecart;

// Seconds per frame, for the engine's fake clock as well as for each step, so distances and speeds
// below can be worked out from the number of steps.
constexpr float Dt = 0.02f;
// Rails lie at this height, on ground whose top is half a block below.
constexpr std::int32_t RailY = 61;

class CartTrack : public ::testing::Test {
protected:
    // The loop and its scene come first, because the world and the cart template create their
    // objects in them. Each rail type gets its item group before any track is laid.
    void SetUp() override {
        loop =
            std::make_unique<engine::Engine>(engine::EngineOptions{.fakeClock = true, .fakeFrameTime = Dt});
        loop->AddSystem(physics);
        engine::SceneManager::CreateScene("Cart Test");
        engine::Input::Reset();
        world = std::make_unique<KestrovanTest::ChunkWorld>();
        for (BlockType rail :
             {BlockType::Rails, BlockType::CurvedRails, BlockType::PoweredRail, BlockType::SlopedRails})
            world->Definition(rail).groupType = RailGroup(rail);
        cartTemplate = &Minecart::CreateTemplate();
    }
    // The loop uses the physics member, so physics is taken out before the loop goes. The world is
    // freed last.
    void TearDown() override {
        engine::Input::Reset();
        loop->RemoveSystem(physics);
        loop.reset();
        world.reset();
    }

    static ItemGroup RailGroup(BlockType rail) {
        switch (rail) {
            case BlockType::CurvedRails:
                return ItemGroup::CurvedRails;
            case BlockType::PoweredRail:
                return ItemGroup::PoweredRail;
            case BlockType::SlopedRails:
                return ItemGroup::SlopedRails;
            default:
                return ItemGroup::Rails;
        }
    }

    // The position must lie in a loaded chunk. The lookup is made at RailY whatever height the
    // caller works at, so a rail one block lower finds its chunk in the same way.
    Kestrovan::Chunk& ChunkOf(std::int32_t x, std::int32_t z) {
        bool notFound = true;
        Kestrovan::Chunk* chunk =
            world->manager().GetChunkFromWorldIndex(BlockPosition(x, RailY, z), notFound);
        EXPECT_FALSE(notFound);
        return *chunk;
    }

    void Rail(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection facing,
              BlockType type = BlockType::Rails) {
        world->SetWorldBlock(x, y, z, type);
        Kestrovan::Chunk& chunk = ChunkOf(x, z);
        // The facing is kept by the chunk under the block's index inside it, so the world position
        // has to be converted first.
        chunk.SetBlockDirection(chunk.PositionToBlockIndex(Vector3(x, y, z)), facing);
    }
    // A run of rails along x (step +1 or -1 both lie the same way).
    void RailsAlongX(std::int32_t fromX, std::int32_t toX, std::int32_t y,
                     BlockType type = BlockType::Rails) {
        // Both ends are included, and the whole run lies at z 0.
        for (std::int32_t x = fromX; x <= toX; ++x) Rail(x, y, 0, FaceDirection::Right, type);
    }
    // Solid ground under x in [fromX, toX] blocks, its top at topY.
    void Ground(float fromX, float toX, float topY) {
        // The box is one block thick and centred half a block below topY, which puts its upper
        // face at topY. It reaches 20 blocks to each side of z 0, enough for the track that runs
        // along z after the curve.
        auto& object = engine::GameObject::Create("Ground");
        object.transform().SetPosition({(fromX + toX) * 0.5f, topY - 0.5f, 0.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({toX - fromX, 1.0f, 40.0f});
    }

    // The cart is ready only after its first step, in which it takes its rail's facing and joins
    // its chunk's list. That step also moves the clock on by one frame.
    Minecart& Spawn(const Vector3& at) {
        engine::GameObject& object = engine::Instantiate(*cartTemplate, at, engine::Quat::identity);
        Minecart* cart = object.GetComponent<Minecart>();
        loop->Step(Dt);  // Start
        return *cart;
    }
    // A cart rolling along its forward at that speed.
    Minecart& Launch(const Vector3& at, float speed) {
        // A cart at rest has its update switched off. Boarding and leaving it gets it running
        // without a rider, and then the speed is set directly. It must stand on a rail, since the
        // heading comes from there.
        Minecart& cart = Spawn(at);
        cart.StartCarryingPlayer();
        cart.StopCarryingPlayer();
        cart.currentSpeed = speed;
        return cart;
    }
    void Run(float seconds) {
        // Rounded, not cut off: a quotient such as 1.5 / 0.02 can come out just under 75 in
        // floating point, and a plain cast would then lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / Dt)); ++i) loop->Step(Dt);
    }

    std::unique_ptr<engine::Engine> loop;
    engine::PhysicsWorld physics;
    std::unique_ptr<KestrovanTest::ChunkWorld> world;
    engine::GameObject* cartTemplate = nullptr;
};

TEST_F(CartTrack, ACartTakesItsRailsFacingAndRestsUntilSomethingMovesIt) {
    Ground(-16, 31, RailY - 0.5f);
    Rail(3, RailY, 0, FaceDirection::Front);
    Rail(5, RailY, 0, FaceDirection::Left);
    Minecart& front = Spawn({3, RailY, 0});
    Minecart& left = Spawn({5, RailY, 0});
    // Front means along +z and Left along -x; both checks look at the cart's own forward axis
    // after its first step.
    EXPECT_NEAR(front.transform().forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(left.transform().forward().x, -1.0f, 1e-4f);
    EXPECT_FALSE(front.enabled());
    EXPECT_EQ(front.CurrentChunk(), &ChunkOf(3, 0));
    // Cells 3 and 5 belong to the same chunk, so its list has to hold both carts.
    EXPECT_EQ(Streamed(ChunkOf(3, 0)).minecarts.size(), 2u);
    Run(0.5f);
    // The comparison is exact because a cart with its update off is not moved at all, not even by
    // gravity or by settling on the ground.
    EXPECT_EQ(front.transform().position(), Vector3(3, RailY, 0));
}

// Coasting to rest on plain rails, and onto powered rails: a speed left below zero would be fed
// by them and run the cart backwards for ever.
class CoastingToRest : public CartTrack, public ::testing::WithParamInterface<BlockType> {};

TEST_P(CoastingToRest, FrictionSlowsTheCartToRestOnAStraightTrackAndItStaysThere) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 2, RailY);
    RailsAlongX(3, 30, RailY, GetParam());
    Minecart& cart = Launch({-10, RailY, 0}, 3.0f);
    // One step takes off 1.3 * 0.02 = 0.026, and 3 / 0.026 is about 115.4. The 116th step would
    // thus end a little below zero if the speed were not held at 0.
    cart.deaccelerationForce = 1.3f;  // the last step does not land on 0
    Run(1.0f);
    EXPECT_NEAR(cart.currentSpeed, 3.0f - 1.3f, 0.05f);
    EXPECT_NEAR(cart.transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(cart.transform().position().y, RailY, 0.05f);
    float x = cart.transform().position().x;
    // Six more seconds, although the cart needs only about 2.3 in all. The rest of the time shows
    // that it stays put, and the small tolerance allows for rounding but not for rolling back.
    for (int i = 0; i < 300; ++i) {
        loop->Step(Dt);
        ASSERT_GE(cart.transform().position().x, x - 1e-4f) << "frame " << i;
        x = cart.transform().position().x;
    }
    EXPECT_EQ(cart.currentSpeed, 0.0f);
    EXPECT_FALSE(cart.enabled()) << "an empty cart at rest switches its update off";
    // v² / 2a from 3 units per second.
    EXPECT_NEAR(x, -10.0f + 9.0f / (2.0f * 1.3f), 0.15f);
}

INSTANTIATE_TEST_SUITE_P(LastRails, CoastingToRest,
                         ::testing::Values(BlockType::Rails, BlockType::PoweredRail), [](const auto& info) {
                             // The name becomes part of the test's name, where GoogleTest needs
                             // every parameter to have a unique one.
                             return info.param == BlockType::Rails ? "Rails" : "PoweredRail";
                         });

TEST_F(CartTrack, ACurvedRailTurnsTheCartOnceOntoItsNewHeading) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 9, RailY);
    // The curve joins the run along x to the run along +z, so a cart that arrives heading for +x
    // has to leave heading for +z.
    Rail(10, RailY, 0, FaceDirection::Front, BlockType::CurvedRails);
    for (std::int32_t z = 1; z <= 14; ++z) Rail(10, RailY, z, FaceDirection::Front);
    Minecart& cart = Launch({4, RailY, 0}, 4.0f);
    // Without friction the cart keeps its 4 units per second: 150 frames of 0.02 make 12 units,
    // about 6 up to the curve and 6 beyond it. That is why z must be past 5 at the end.
    cart.deaccelerationForce = 0.0f;
    int turns = 0;
    bool wasTurning = false;
    for (int i = 0; i < 150; ++i) {
        loop->Step(Dt);
        // Counts the frames in which turning starts, not those in which it lasts. A cart that took
        // the same curve again before leaving it would count twice.
        if (cart.turning && !wasTurning) ++turns;
        wasTurning = cart.turning;
    }
    EXPECT_EQ(turns, 1);
    const Vector3 forward = cart.transform().forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
    // The turn is made over several frames, so a cart that was not put on the pivot would run
    // beside the new track by a small offset.
    EXPECT_NEAR(cart.transform().position().x, 10.0f, 1e-3f) << "put on the pivot";
    EXPECT_GT(cart.transform().position().z, 5.0f);
    // A height of -1 marks that no curve is remembered. It has to be cleared on leaving, so that
    // the cart can take a curve again.
    EXPECT_EQ(cart.lastCurveRail.y(), -1) << "left the curve";
}

TEST_F(CartTrack, PoweredRailsSpeedAMovingCartToMaxSpeedButDoNotStartOneAtRest) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY, BlockType::PoweredRail);
    // Launched with speed 0, so its update runs and it does look at the powered rail under it. It
    // must come to rest by itself and switch its update off again.
    Minecart& resting = Launch({-12, RailY, 0}, 0.0f);
    Run(0.5f);
    EXPECT_EQ(resting.currentSpeed, 0.0f);
    EXPECT_NEAR(resting.transform().position().x, -12.0f, 1e-3f);
    EXPECT_FALSE(resting.enabled());

    Minecart& slow = Launch({-12, RailY, 0.0f}, 0.5f);
    Run(2.5f);
    EXPECT_GE(slow.currentSpeed, slow.maxSpeed);
    // The boost is added while the speed is still below maxSpeed, so the last addition may carry
    // it past by up to one frame's gain, speedBoostAcceleration * Dt.
    EXPECT_LE(slow.currentSpeed, slow.maxSpeed + slow.speedBoostAcceleration * Dt + 1e-4f);
}

// Rails at RailY up to x 5, one block lower from x 6 (a sloped rail at the foot of the step).
class Slope : public CartTrack {
protected:
    // The two pieces of ground meet at 5.5, the border between cells 5 and 6. Their tops are one
    // block apart, each half a block below its own rails. The base SetUp has to run first, since
    // it makes the world that the rails are set in.
    void SetUp() override {
        CartTrack::SetUp();
        Ground(-16, 5.5f, RailY - 0.5f);
        Ground(5.5f, 31, RailY - 1.5f);
        RailsAlongX(-14, 5, RailY);
        Rail(6, RailY - 1, 0, FaceDirection::Right, BlockType::SlopedRails);
        RailsAlongX(7, 30, RailY - 1);
    }
};

TEST_F(Slope, DownhillSpeedsTheCartUpAndItDropsOntoTheLowerRails) {
    Minecart& cart = Launch({3, RailY, 0}, 2.0f);
    // With friction off, any change of speed comes from the slope.
    cart.deaccelerationForce = 0.0f;
    Run(1.5f);
    EXPECT_GT(cart.currentSpeed, 2.5f) << "the block ahead had its rail one lower";
    // The limit on speed is passed by no more than one frame of gravity, 9.81 * Dt *
    // accelerationTime. The check follows that formula, so it holds for other values of the cart's
    // fields too.
    EXPECT_LE(cart.currentSpeed, cart.maxSpeed + 9.81f * Dt * cart.accelerationTime);
    EXPECT_NEAR(cart.transform().position().y, RailY - 1, 0.05f);
    EXPECT_GT(cart.transform().position().x, 6.5f);
}

TEST_F(Slope, UphillSlowsTheCartAndItClimbsOntoTheHigherRails) {
    Minecart& cart = Launch({10, RailY - 1, 0}, 5.0f);
    // The rails face Right, so the cart does as well. The sign makes it roll the other way, from x
    // 10 towards the step, while its speed stays positive.
    cart.directionSign = -1.0f;
    cart.deaccelerationForce = 0.0f;
    Run(1.5f);
    EXPECT_LT(cart.currentSpeed, 5.0f) << "the block ahead had its rail one higher";
    EXPECT_GE(cart.currentSpeed, cart.minSpeed - 9.81f * Dt * cart.accelerationTime);
    EXPECT_NEAR(cart.transform().position().y, RailY, 0.05f) << "climbed the step";
    // Past the step at 5.5 and well onto the upper rails, so the height checked above is that of a
    // cart that has finished climbing.
    EXPECT_LT(cart.transform().position().x, 5.0f);
}

TEST_F(CartTrack, AtTheEndOfItsTrackTheCartStopsAtOnce) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 4, RailY);
    Minecart& cart = Launch({0, RailY, 0}, 3.0f);
    // With no friction, 3 seconds at speed 3 would bring the cart to x 9. The ground goes on that
    // far, so the missing rail after x 4 is the one thing that can stop it.
    cart.deaccelerationForce = 0.0f;
    Run(3.0f);
    EXPECT_EQ(cart.currentSpeed, 0.0f);
    EXPECT_EQ(cart.velocity, Vector3(0.0f));
    EXPECT_FALSE(cart.enabled());
    // The last rail's cell ends at 4.5, and the cart may not leave it. The lower bound shows that
    // it did roll into the last cell and did not stop at its edge or before.
    EXPECT_LE(cart.transform().position().x, 4.5f);
    EXPECT_GT(cart.transform().position().x, 3.4f);
}

TEST_F(CartTrack, PushingBackFromRestRollsTheCartBackwardsWithItsFacingKept) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY);
    Minecart& cart = Spawn({5, RailY, 0});
    cart.StartCarryingPlayer();
    // The axis keeps this value until it is changed, so the rider pushes back in every frame from
    // here on, including the last one of the test.
    engine::Input::SetVirtualAxis("Vertical", -1.0f);
    Run(0.5f);
    EXPECT_GT(cart.currentSpeed, 0.0f);
    // Speed is kept without a sign; the direction is in directionSign. Rolling back therefore
    // shows as a positive speed with a sign of -1, and forward still points along +x.
    EXPECT_EQ(cart.directionSign, -1.0f);
    EXPECT_NEAR(cart.transform().forward().x, 1.0f, 1e-4f);
    EXPECT_LT(cart.transform().position().x, 5.0f);
    // Past maxPushingSpeed the axis no longer pushes and friction applies.
    cart.currentSpeed = cart.maxPushingSpeed + 1.0f;
    loop->Step(Dt);
    // The axis is still at -1, so a push that was still allowed would show up here. Exactly one
    // frame of friction must have been taken off.
    EXPECT_NEAR(cart.currentSpeed, cart.maxPushingSpeed + 1.0f - cart.deaccelerationForce * Dt, 1e-4f);
}

TEST_F(CartTrack, TheExitKeyLetsTheRiderOffAndTheCartRollsOnUntilItRests) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY);
    Kestrovan::InputController input;
    // The cart reads its exit key through the controller's instance, which this sets for the
    // length of the test.
    KestrovanTest::ScopedInstance<Kestrovan::InputController> inputInstance(&input);
    Minecart& cart = Spawn({0, RailY, 0});
    cart.StartCarryingPlayer();
    EXPECT_FALSE(cart.collider->enabled()) << "off while the player rides";
    EXPECT_TRUE(cart.controller->enabled());
    cart.currentSpeed = 2.0f;
    loop->Step(Dt);
    // Closes the old input frame before the key goes down, so the next step sees the key as newly
    // pressed.
    engine::Input::NewFrame();
    engine::Input::SetKey(input.Binding(Kestrovan::InputAction::ExitMinecart), true);
    loop->Step(Dt);
    EXPECT_FALSE(cart.carryingPlayer);
    EXPECT_TRUE(cart.collider->enabled());
    // The cart is still rolling when the rider gets off, so its update has to stay on until
    // friction has stopped it.
    EXPECT_TRUE(cart.enabled());
    Run(2.0f);
    EXPECT_EQ(cart.currentSpeed, 0.0f);
    EXPECT_FALSE(cart.enabled());
}

TEST_F(CartTrack, OneHitBreaksTheCartIntoOnePickUpAndNobodyBoardsIt) {
    Ground(-16, 31, RailY - 0.5f);
    Rail(2, RailY, 0, FaceDirection::Right);
    // The broken cart turns into a pick-up made through the item database, so an instance has to
    // be in place before the first hit.
    Kestrovan::ItemDatabase items(Kestrovan::ItemTables::Defaults());
    KestrovanTest::ScopedInstance<Kestrovan::ItemDatabase> itemsInstance(&items);
    Minecart& cart = Spawn({2, RailY, 0});
    engine::WeakRef<Minecart> ref(cart);
    // Both buttons in one frame: the hit, a second hit, then the boarding.
    cart.TakeDamage();
    // The cart is destroyed only in the next step, so it can still be called in this frame. Once
    // broken it must ignore both calls: no second pick-up and no rider on a cart that is about to
    // go.
    cart.TakeDamage();
    cart.StartCarryingPlayer();
    EXPECT_TRUE(cart.IsBroken());
    EXPECT_FALSE(cart.carryingPlayer);
    // The chunk's list lets go of the cart at once, before the object itself is gone, so nothing
    // finds it there in the meantime.
    EXPECT_TRUE(Streamed(ChunkOf(2, 0)).minecarts.empty());
    EXPECT_EQ(items.ActivePickUps(), 1);
    std::int32_t carts = 0;
    items.ForEachActivePickUp([&](Kestrovan::Item& item) {
        // The test result is added as 0 or 1, so only a pick-up of exactly one minecart counts.
        carts += item.type == Kestrovan::ItemType::Minecart && item.count == 1;
    });
    EXPECT_EQ(carts, 1);
    loop->Step(Dt);
    EXPECT_FALSE(ref);
}

TEST_F(CartTrack, PlacingNeedsARailBlock) {
    Rail(2, RailY, 0, FaceDirection::Right);
    // Carts are placed through the template manager, which needs the template and one step to
    // start before the first placing.
    auto& spawner = engine::GameObject::Create("Templates").AddComponent<Kestrovan::TemplateManager>();
    spawner.minecart = cartTemplate;
    loop->Step(Dt);
    Kestrovan::Chunk& chunk = ChunkOf(2, 0);
    // Cell 3 lies in the same chunk as the rail but is empty, so the refusal comes from the block
    // and not from an unknown chunk. The default reference below names no block at all.
    EXPECT_FALSE(Minecart::PlaceOnRails(
        Kestrovan::BlockRef(chunk.PositionToBlockIndex(Vector3(3, RailY, 0)), &chunk)));
    EXPECT_FALSE(Minecart::PlaceOnRails(Kestrovan::BlockRef()));
    EXPECT_TRUE(Minecart::PlaceOnRails(
        Kestrovan::BlockRef(chunk.PositionToBlockIndex(Vector3(2, RailY, 0)), &chunk)));
    // The list is read only after two steps, which give the new cart time to be created and to
    // register with its chunk.
    loop->Step(Dt);
    loop->Step(Dt);
    ASSERT_EQ(Streamed(chunk).minecarts.size(), 1u);
    EXPECT_EQ(Streamed(chunk).minecarts[0]->transform().position(), Vector3(2, RailY, 0));
}

TEST_F(CartTrack, AReleasedChunkTakesItsCartsAndNoCartKeepsIt) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY);
    Minecart& staying = Spawn({2, RailY, 0});
    Minecart& other = Spawn({20, RailY, 0});
    engine::WeakRef<Minecart> stayingRef(staying);
    Kestrovan::Chunk& chunk = ChunkOf(2, 0);
    // The manager knows nothing of carts; this hook is what ties releasing a chunk to releasing
    // the carts in it.
    world->manager().chunkReleased = [](Kestrovan::Chunk& released) { Minecart::ReleaseChunk(released); };
    world->manager().ReleaseChunk(chunk);
    // The list and the cart's pointer to the chunk are cleared during the release itself, while
    // the cart object goes in the next step. In between it must not lead back to a chunk that is
    // already in use elsewhere.
    EXPECT_TRUE(Streamed(chunk).minecarts.empty());
    EXPECT_EQ(staying.CurrentChunk(), nullptr);
    // The pool hands the object out elsewhere; the cart is gone by then.
    world->MoveTo(0, 0, 0, BlockPosition(5, 0, 5));
    loop->Step(Dt);
    EXPECT_FALSE(stayingRef);
    // The cart at x 20 belongs to another chunk, and releasing the first one must leave it and its
    // list alone.
    EXPECT_EQ(other.CurrentChunk(), &ChunkOf(20, 0));
    EXPECT_EQ(Streamed(ChunkOf(20, 0)).minecarts.size(), 1u);
}

TEST_F(CartTrack, ACartMovingIntoAnotherChunkChangesListsAndBothRecordsMustBeSaved) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY);
    Kestrovan::Chunk& from = ChunkOf(14, 0);
    Kestrovan::Chunk& to = ChunkOf(17, 0);
    // One second at speed 4 covers at most 4 units from x 14, and the chunk changes between cells
    // 15 and 16.
    Minecart& cart = Launch({14, RailY, 0}, 4.0f);
    // Cleared after the launch, since spawning may have marked the chunk. What the flags show at
    // the end then comes from the crossing.
    from.needsSaved = false;
    to.needsSaved = false;
    Run(1.0f);
    EXPECT_EQ(cart.CurrentChunk(), &to);
    EXPECT_TRUE(Streamed(from).minecarts.empty());
    EXPECT_EQ(Streamed(to).minecarts.size(), 1u);
    // Both chunks need a new record: saving only one would leave the cart in neither record or in
    // both.
    EXPECT_TRUE(from.needsSaved && to.needsSaved);
}

// The saving thread, the region data of the fixture world and the minecart spawner.
class SavedCarts : public CartTrack {
protected:
    // The threading object has to be awake before the save service starts, and the region data
    // needs its folder before Initialise. The carts reach the saving code through
    // ChunkCarts::Current, so that is set before the service exists.
    void SetUp() override {
        CartTrack::SetUp();
        threading.Awake();
        // The chunk world's own data folder.
        world->regions().SetWorldFolder(
            (std::filesystem::path(engine::Application::persistentDataPath()) / "world0").string());
        world->regions().Initialise(128, 128);
        Kestrovan::ChunkCarts::Current = &Minecart::Carts();
        service = std::make_unique<Kestrovan::SaveLoadChunks>();
        service->Awake();
        auto& spawner = engine::GameObject::Create("Templates").AddComponent<Kestrovan::TemplateManager>();
        spawner.minecart = cartTemplate;
    }
    // The service goes first, while the world that it saves from is still there. The static
    // pointer is cleared so that the next test does not start with it.
    void TearDown() override {
        service.reset();
        Kestrovan::ChunkCarts::Current = nullptr;
        CartTrack::TearDown();
    }
    // A chunk that has not been saved yet gives an empty optional, which differs from any record,
    // so SaveAndWait also works for the first save.
    std::optional<Kestrovan::ChunkRecord> Record(const Kestrovan::Chunk& chunk) {
        Kestrovan::ChunkRecord record;
        if (!world->regions().TryGetChunkRecord(chunk.regionIndex, chunk.chunkIndex, record))
            return std::nullopt;
        return record;
    }
    // Saves on the saving thread and waits for a record different from the one before.
    void SaveAndWait(Kestrovan::Chunk& chunk) {
        // The wait ends when the record changes, so the chunk or its carts must differ from the
        // last save. A save with equal content would run into the deadline.
        const std::optional<Kestrovan::ChunkRecord> before = Record(chunk);
        service->Save(&chunk);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Record(chunk) == before) {
            // A failed ASSERT returns from this helper only; the calling test goes on, already
            // marked as failed.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the chunk was not saved";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    OrvendaFramework::Threading threading;
    std::unique_ptr<Kestrovan::SaveLoadChunks> service;
};

TEST_F(SavedCarts, ACartSavedWithItsChunkComesBackAndTheRailUnderItStays) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY);
    Kestrovan::Chunk& chunk = ChunkOf(2, 0);
    Minecart& cart = Spawn({2, RailY, 0});
    engine::WeakRef<Minecart> ref(cart);
    SaveAndWait(chunk);
    EXPECT_EQ(world->GetWorldBlock(2, RailY, 0), BlockType::Rails) << "a chunk in play keeps its rails";

    // The cart is released and gone before the load, so a cart found afterwards must have been
    // made from the record.
    Minecart::ReleaseChunk(chunk);
    loop->Step(Dt);
    EXPECT_FALSE(ref);
    world->Restore(0, 0, 0);
    ASSERT_TRUE(service->Load(chunk));
    EXPECT_EQ(world->GetWorldBlock(2, RailY, 0), BlockType::Rails) << "the cart's cell keeps a rail";
    EXPECT_EQ(world->GetWorldBlock(3, RailY, 0), BlockType::Rails);
    loop->Step(Dt);
    loop->Step(Dt);
    ASSERT_EQ(Streamed(chunk).minecarts.size(), 1u);
    EXPECT_EQ(Streamed(chunk).minecarts[0]->transform().position(), Vector3(2, RailY, 0));
}

TEST_F(SavedCarts, ACartThatMovedOrBrokeIsRecordedWhereItIsNow) {
    Ground(-16, 31, RailY - 0.5f);
    RailsAlongX(-14, 30, RailY);
    Kestrovan::Chunk& chunk = ChunkOf(2, 0);
    Minecart& moving = Launch({2, RailY, 0}, 2.0f);
    Minecart& broken = Spawn({9, RailY, 0});
    // The first save holds both carts at their starting cells. It is the old state that the second
    // save has to replace completely.
    SaveAndWait(chunk);
    Run(1.0f);
    broken.TakeDamage();
    const BlockPosition now = chunk.PositionToBlockIndex(moving.transform().position());
    // Guards the test itself: if the cart were still in its first cell, an old record and a new
    // one would look the same.
    ASSERT_NE(now, BlockPosition(2, RailY, 0));
    // The broken cart at x 9 is no longer listed, although no save has run since. The cells are
    // worked out from the carts as they are now and given as single flat indices.
    EXPECT_EQ(Minecart::CellsInChunk(chunk),
              std::vector<std::int32_t>{Kestrovan::Chunk::ConvertBlockIndex(now)});
    SaveAndWait(chunk);
    Minecart::ReleaseChunk(chunk);
    loop->Step(Dt);
    world->Restore(0, 0, 0);
    ASSERT_TRUE(service->Load(chunk));
    loop->Step(Dt);
    loop->Step(Dt);
    ASSERT_EQ(Streamed(chunk).minecarts.size(), 1u) << "one cart, where it was at the second save";
    // Compared by cell and not by exact position, since the record keeps the cell: the cart comes
    // back in the same cell, but not necessarily at the point it had rolled to.
    EXPECT_EQ(chunk.PositionToBlockIndex(Streamed(chunk).minecarts[0]->transform().position()), now);
}

}  // namespace
