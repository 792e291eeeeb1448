#pragma once
// A small chunk world (8 x 32 chunks, two layers) with the authored blocks and items, the input
// controller, the camera sender and a player built as the scene builds it but kept out of the
// world (its own step and its motor do not run), for tests of the targeting, the handler base
// and the collider events. Digs, sounds and the water overlay are recorded.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "HeldItemStandIn.h"
#include "PlayedSounds.h"
#include "blocks/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "fixtures/ChunkWorld.h"
#include "interaction/BlockInteractionHandler.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "items/DurabilityManager.h"
#include "items/ItemDatabase.h"
#include "player/InputController.h"
#include "player/PlayerItems.h"
#include "tests/items/ItemsWorld.h"
#include "tests/player/PlayerTestSupport.h"
#include "world/BlockRef.h"

namespace interactiontest {

using namespace Kestrovan;
using KestrovanTest::PlayedSound;

class CoreInteractionWorld : public playertest::PlayerTest {
protected:
    static constexpr float FrameTime = 0.02f;

    void SetUp() override {
        PlayerTest::SetUp();
        chunks = std::make_unique<KestrovanTest::ChunkWorld>(KestrovanTest::ChunkWorldOptions{
            .chunkWidth = 8, .chunkHeight = 32, .meshCount = 2, .layers = 2});
        world = std::make_unique<KestrovanTest::ItemsWorld>(true);
        BlockInteractionHandler::lastPlaceAttemptTime = 0.0f;
        BlockInteractionHandler::lastClickTime = 0.0f;
        BlockInteractionHandler::lastPlaceTime = 0.0f;
        BlockInteractionHandler::lastDigTime = 0.0f;
        BlockInteractionHandler::screenOpen = false;
        InteractionStats::Current() = InteractionStats{};

        input = &engine::GameObject::Create("Input").AddComponent<InputController>();
        player = &MakePlayer({3.0f, 10.5f, 3.0f});
        motor->SetEnabled(false);
        motor->controller->SetEnabled(false);
        hands = &player->gameObject().AddComponent<PlayerItems>();
        player->BecomeLocalPlayer();
        player->SetEnabled(false);
        // Every block gives way to its first hit and the durability manager's removal is
        // recorded instead of done: each dig is one entry of hits, and the block stays.
        for (Block& definition : world->blocks.blocks) definition.durability = 0;
        DurabilityManager::Instance->removeBlock = [this](const Block&, BlockRef block) {
            hits.push_back(block);
        };
        eye = &engine::GameObject::Create("Eye").transform();
        sender = &engine::GameObject::Create("Camera Events").AddComponent<CameraEventsSender>();
        sender->cameraTransform = eye;

        sounds.Attach();
        InteractionServices& services = InteractionServices::Current();
        services.startWaterOverlay = [this] { ++overlayStarts; };
        services.fadeWaterOverlay = [this] { ++overlayFades; };
        KestrovanTest::HoldThroughHands(*hands);
        chunks->FillLayers(0, 10, BlockType::Dirt);
        chunks->FillLayers(10, 64, BlockType::Air);
        loop->Step(FrameTime);
    }

    void TearDown() override {
        InteractionServices::Current() = InteractionServices{};
        sounds.Detach();
        PlayerTest::TearDown();
        world.reset();
        chunks.reset();
    }

    // A world block (y above the first layer lands in the second).
    BlockRef At(int x, int y, int z) { return BlockRef(BlockPosition(x, y, z), &chunks->At(0, 0), true); }

    // The definition the world reads (the authored table's).
    Block& Definition(BlockType type) { return world->blocks.blocks[static_cast<std::size_t>(type)]; }

    // The selected quick-bar cell holds count of the item (a block item's block given).
    ItemStack Hold(ItemType type, std::int32_t count, BlockType block = BlockType::Uncalculated) {
        world->Items().UpdateQuickBarInventory(hands->selectedSlot,
                                               ItemData(world->Items().Definition(type), block, count));
        hands->CheckForTools();
        return world->Items().QuickBarStack(hands->selectedSlot);
    }

    // One frame of buttons going down (true) or up (false); the input controller reads them in
    // the frame's update, then the handler looks at block.
    void Frame(BlockInteractionHandler& handler, const BlockRef& block,
               std::initializer_list<std::pair<int, bool>> buttons = {}, float seconds = FrameTime) {
        engine::Input::NewFrame();
        for (const auto& [button, down] : buttons) engine::Input::SetMouseButton(button, down);
        loop->Step(seconds);
        handler.OnLookAt(block);
    }

    // Where the latest cast hit: the place point is taken from it.
    void Hit(const glm::vec3& point, const glm::vec3& normal) {
        sender->lastRaycastHit.point = point;
        sender->lastRaycastHit.normal = normal;
        sender->lastChunkHit = &chunks->At(0, 0);
    }

    std::unique_ptr<KestrovanTest::ChunkWorld> chunks;
    std::unique_ptr<KestrovanTest::ItemsWorld> world;
    InputController* input = nullptr;
    Player* player = nullptr;
    PlayerItems* hands = nullptr;
    engine::Transform* eye = nullptr;
    CameraEventsSender* sender = nullptr;
    std::vector<BlockRef> hits;
    KestrovanTest::PlayedSounds sounds;
    int overlayStarts = 0;
    int overlayFades = 0;
};

}  // namespace interactiontest
