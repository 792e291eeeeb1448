#pragma once
// The block handlers' world: a chunk world whose chunks count as generated, the item subsystem
// on a new save, the player with its items and motor, the water system run by hand, the digs the
// durability manager takes, a real audio database recording the sounds asked for, and the
// interaction services recording the screen open. Handler timing and the
// screen flag start at their defaults and are put back after.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "HeldItemStandIn.h"
#include "PlayedSounds.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "interaction/BlockInteractionHandler.h"
#include "interaction/InteractionServices.h"
#include "items/DurabilityManager.h"
#include "player/PlayerItems.h"
#include "tests/items/ItemsWorld.h"
#include "tests/player/PlayerTestSupport.h"
#include "water/WaterManager.h"
#include "world/BlockRef.h"

namespace KestrovanTest {

class HandlerWorld : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        chunks = std::make_unique<ChunkWorld>(ChunkWorldOptions{.terrainGenerated = true});
        world = std::make_unique<ItemsWorld>(true);
        water.startThread = false;
        water.Awake();
        player = &MakePlayer({0.5f, 40.0f, 0.5f});
        hands = &player->gameObject().AddComponent<PlayerItems>();
        player->BecomeLocalPlayer();
        loop->Step(0.02);
        RecordDigs();
        ResetHandlerState();
        sounds.Attach();
        InteractionServices& services = InteractionServices::Current();
        services.openScreen = [this](ScreenKind kind) {
            screen = kind;
            BlockInteractionHandler::screenOpen = true;
        };
        services.closeScreen = [this](bool) {
            screen = ScreenKind::None;
            BlockInteractionHandler::screenOpen = false;
        };
        services.openScreenKind = [this] { return screen; };
        HoldThroughHands(*hands);
    }

    void TearDown() override {
        InteractionServices::Current() = InteractionServices{};
        ResetHandlerState();
        sounds.Detach();
        PlayerTest::TearDown();
        world.reset();
        water.OnDestroy();
        chunks.reset();
    }

    static void ResetHandlerState() {
        BlockInteractionHandler::screenOpen = false;
        BlockInteractionHandler::lastPlaceAttemptTime = 0.0f;
        BlockInteractionHandler::lastClickTime = 0.0f;
        BlockInteractionHandler::lastPlaceTime = 0.0f;
        BlockInteractionHandler::lastDigTime = 0.0f;
    }

    // Every block gives way to its first hit and the durability manager's removal is recorded
    // instead of done: each dig the player makes is one entry of hits, and the block stays.
    void RecordDigs() {
        for (Block& definition : world->blocks.blocks) definition.durability = 0;
        DurabilityManager::Instance->removeBlock = [this](const Block&, BlockRef b) { hits.push_back(b); };
    }

    // A block of the centre chunk (local position), normalised into the chunk that holds it.
    BlockRef At(std::int32_t x, std::int32_t y, std::int32_t z) {
        return BlockRef(BlockPosition(x, y, z), &chunks->At(0, 0), true);
    }
    BlockRef Put(std::int32_t x, std::int32_t y, std::int32_t z, BlockType type) {
        BlockRef block = At(x, y, z);
        block.chunk->SetBlockSimple(block.position, type, true);
        return block;
    }
    BlockType TypeAt(const BlockRef& block) const { return block.chunk->GetBlockTypeSimple(block.position); }
    // The live definition (the item world's database is the installed one).
    Block& Definition(BlockType type) { return world->blocks.blocks[static_cast<std::size_t>(type)]; }

    // Puts count of type into the selected quick-bar cell and lets the hand pick it up.
    ItemStack Hold(ItemType type, std::int32_t count = 1, BlockType block = BlockType::Uncalculated) {
        world->Items().UpdateQuickBarInventory(hands->selectedSlot,
                                               ItemData(world->Items().Definition(type), block, count));
        hands->CheckForTools();
        return hands->HeldStack();
    }

    std::unique_ptr<ChunkWorld> chunks;
    std::unique_ptr<ItemsWorld> world;
    WaterManager water;
    ScopedInstance<WaterManager> waterInstance{&water};
    Player* player = nullptr;
    PlayerItems* hands = nullptr;
    std::vector<BlockRef> hits;
    PlayedSounds sounds;
    ScreenKind screen = ScreenKind::None;
};

}  // namespace KestrovanTest
