// The camera ray: the face a hit normal names, what stops the ray with which item in hand, and
// the upper half of a two-block object resolving to its lower half across a chunk row.
#include "CoreInteractionWorld.h"
#include "base/TemplateManager.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/Minecart.h"
#include "meshing/SelectedBlockEffect.h"
#include "streaming/ChunkSubMesh.h"

namespace interactiontest {
namespace {

// Counts the looks it gets and remembers the last block looked at.
class LookCounter : public BlockInteractionHandler {
public:
    int looks = 0;
    // Holds a default BlockRef until the first look; it is not reset along with looks.
    BlockRef last;
    void OnLookAt(const BlockRef& block) override {
        ++looks;
        last = block;
    }
};

// Puts counting handlers in the sender's slots, so a test can call TargetingPass and read which
// kind of block was dispatched and how often. The eye looks straight down, so a test aims by
// placing the eye above a collider.
class Targeting : public CoreInteractionWorld {
protected:
    void SetUp() override {
        CoreInteractionWorld::SetUp();
        // The order of this list fixes the indices used by Default(), Water() and Door(): 0, 1 and
        // 2. A kind added anywhere but at the end shifts them.
        for (BlockBehaviourKind kind :
             {BlockBehaviourKind::Default, BlockBehaviourKind::Water, BlockBehaviourKind::Door}) {
            auto counter = std::make_unique<LookCounter>();
            // The raw pointer is taken before the move below hands ownership to the sender, and it
            // stays valid only while that slot keeps its handler.
            counters.push_back(counter.get());
            sender->eventData[static_cast<std::size_t>(kind)] = std::move(counter);
        }
        // Straight down.
        eye->SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto& box = engine::GameObject::Create("Selection").AddComponent<SelectedBlockEffect>();
        // Tests read this renderer's enabled flag to tell whether the selection box is shown.
        selection = &box.gameObject().AddComponent<engine::MeshRenderer>();
        box.selectedBlockMesh = selection;
        loop->Step(FrameTime);
    }

    // A chunk slice's solid collider around a world block (a trigger on its child for water).
    void Collider(Chunk& chunk, const glm::vec3& at, bool trigger = false) {
        auto& slice = engine::GameObject::Create("Sub Mesh");
        slice.layer = engine::LayerMask::NameToLayer("World");
        // The sub mesh is what ties the collider to a chunk. For water it stays on the parent
        // while the collider sits on the child.
        slice.AddComponent<ChunkSubMesh>().chunk = &chunk;
        engine::GameObject* holder = &slice;
        if (trigger) {
            holder = &engine::GameObject::Create("Triggers", &slice.transform());
            holder->layer = engine::LayerMask::NameToLayer("Triggers");
        }
        // Blocks are centred on whole coordinates: a unit box at y 9 spans 8.5 to 9.5, so its top
        // face touches the bottom of block 10.
        holder->transform().SetPosition(at);
        auto& collider = holder->AddComponent<engine::BoxCollider>();
        collider.SetSize(glm::vec3(1.0f));
        collider.SetIsTrigger(trigger);
        loop->Step(FrameTime);
    }

    LookCounter& Default() { return *counters[0]; }
    LookCounter& Water() { return *counters[1]; }
    LookCounter& Door() { return *counters[2]; }

    std::vector<LookCounter*> counters;
    engine::MeshRenderer* selection = nullptr;
};

// The sloped normals show both the order and the threshold. In (0.3, 0.9, 0.3) x already counts,
// so Right wins although y is largest; in (0.1, 0.9, -0.3) x is too small and z gives Back. With
// 0.2 on each axis nothing counts and the result is Last.
TEST_F(Targeting, TheFaceHitIsTestedOnXThenZThenY) {
    struct Case {
        glm::vec3 normal;
        FaceDirection face;
    };
    const Case cases[] = {
        {{1, 0, 0}, FaceDirection::Right},
        {{-1, 0, 0}, FaceDirection::Left},
        {{0, 0, 1}, FaceDirection::Front},
        {{0, 0, -1}, FaceDirection::Back},
        {{0, 1, 0}, FaceDirection::Top},
        {{0, -1, 0}, FaceDirection::Bottom},
        {{0.3f, 0.9f, 0.3f}, FaceDirection::Right},
        {{0.1f, 0.9f, -0.3f}, FaceDirection::Back},
        {{0.2f, 0.2f, 0.2f}, FaceDirection::Last},
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit;
        hit.normal = c.normal;
        EXPECT_EQ(CameraEventsSender::GetFaceDirection(hit), c.face)
            << c.normal.x << "," << c.normal.y << "," << c.normal.z;
    }
}

// Water at y 10 lies over dirt at y 9, with the eye at y 12. The y of the targeted block therefore
// tells whether the ray stopped at the water trigger or went through it to the solid box.
TEST_F(Targeting, WaterStopsTheRayOnlyForEmptyHandsAndBucketsAndIsDispatchedOnlyWithABucket) {
    ASSERT_NEAR(eye->forward().y, -1.0f, 1e-4f);
    chunks->SetWorldBlock(2, 10, 2, BlockType::Water);
    Collider(chunks->At(0, 0), {2.0f, 9.0f, 2.0f});
    Collider(chunks->At(0, 0), {2.0f, 10.0f, 2.0f}, true);
    eye->SetPosition({2.0f, 12.0f, 2.0f});
    // Before the player is in the world the ray is off.
    EXPECT_FALSE(sender->enabled());
    EXPECT_EQ(Default().looks + Water().looks, 0);

    struct Case {
        const char* name;
        ItemType held;
        BlockType block;
        int targetY;
        int waterLooks;
        int defaultLooks;
        bool boxShown;
    };
    const Case cases[] = {
        {"empty hands", ItemType::None, BlockType::Uncalculated, 10, 0, 0, false},
        {"a block", ItemType::Block, BlockType::Dirt, 9, 0, 1, true},
        {"a bucket", ItemType::Bucket, BlockType::Uncalculated, 10, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.held == ItemType::None) {
            // Hold is not used for empty hands: the slot is emptied directly, and CheckForTools
            // then lets the hands take notice of the change.
            world->Items().UpdateQuickBarInventory(hands->selectedSlot, ItemData::Empty());
            hands->CheckForTools();
        } else {
            Hold(c.held, 1, c.block);
        }
        // The counters add up over passes, so each row starts again from zero.
        Default().looks = Water().looks = 0;
        // Switched on before each pass, so finding it off afterwards means this pass hid it.
        selection->SetEnabled(true);
        sender->TargetingPass();
        // The reference is set even when no handler is called: empty hands target the water at y
        // 10 with no looks counted.
        EXPECT_EQ(sender->lastBlockReference.GetWorldPosition(), BlockPosition(2, c.targetY, 2));
        EXPECT_EQ(Water().looks, c.waterLooks);
        EXPECT_EQ(Default().looks, c.defaultLooks);
        // The counters do not highlight: only the hiding paths touch the box.
        EXPECT_EQ(selection->enabled(), c.boxShown);
    }
}

TEST_F(Targeting, TheUpperHalfAtTheBottomOfAChunkRowTargetsTheLowerHalfInTheChunkBelow) {
    Chunk& lower = chunks->At(0, 0, 0);
    // The third argument is the chunk row, so this chunk lies directly above lower.
    Chunk& upper = chunks->At(0, 0, 1);
    const int top = chunks->options().chunkHeight - 1;
    chunks->SetWorldBlock(5, top, 5, BlockType::WoodenDoor);
    // World height top + 1 is local height 0 of the upper chunk, which is why the direction below
    // is set at (5, 0, 5).
    chunks->SetWorldBlock(5, top + 1, 5, BlockType::CheckNeighbour);
    // Bottom says that the other half lies below, here across the border between the two chunks.
    upper.SetBlockDirectionSimple(BlockPosition(5, 0, 5), FaceDirection::Bottom);
    // Only the upper half gets a collider, so a look at the door can come only from resolving the
    // upper half to the lower one.
    Collider(upper, {5.0f, static_cast<float>(top + 1), 5.0f});
    eye->SetPosition({5.0f, static_cast<float>(top + 3), 5.0f});
    Hold(ItemType::Block, 1, BlockType::Dirt);

    sender->TargetingPass();
    ASSERT_EQ(Door().looks, 1);
    EXPECT_EQ(Door().last.chunk, &lower);
    EXPECT_EQ(Door().last.position, BlockPosition(5, top, 5));
    EXPECT_EQ(sender->lastBlockHit->type, BlockType::WoodenDoor);

    // With the lower chunk gone nothing is dispatched, and nothing outside a chunk is read.
    chunks->Remove(0, 0, 0);
    sender->TargetingPass();
    // The first pass left one look at the door; a sum still at 1 means that the second pass
    // reached neither counter.
    EXPECT_EQ(Door().looks + Default().looks, 1);
}

TEST_F(Targeting, BothButtonsOnACartInOneFrameBreakItAndNeverBoardIt) {
    struct Case {
        const char* name;
        bool hit;
        bool boarded;
    };
    const Case cases[] = {{"the secondary button boards", false, true},
                          {"both buttons only break", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = engine::GameObject::Create("Minecart");
        object.layer = engine::LayerMask::NameToLayer("Animals");
        object.transform().SetPosition({6.0f, 10.0f, 6.0f});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(glm::vec3(0.9f));
        auto& cart = object.AddComponent<Minecart>();
        cart.collider = &box;
        eye->SetPosition({6.0f, 12.0f, 6.0f});
        // Motor and controller are off so that neither moves the player; the exact comparison of
        // positions below then shows boarding alone.
        motor->SetEnabled(false);
        motor->controller->SetEnabled(false);
        loop->Step(FrameTime);
        const glm::vec3 before(1.0f, 10.5f, 1.0f);
        player->transform().SetPosition(before);

        // Starts a fresh input frame, so that the buttons set next count as pressed in the frame
        // this pass reads.
        engine::Input::NewFrame();
        if (c.hit) engine::Input::SetMouseButton(0, true);
        engine::Input::SetMouseButton(1, true);
        sender->TargetingPass();
        EXPECT_EQ(cart.IsBroken(), c.hit);
        EXPECT_EQ(cart.carryingPlayer, c.boarded);
        const glm::vec3 now = player->transform().position();
        // Boarding moves the player, while breaking the cart must leave the position exactly as it
        // was.
        EXPECT_EQ(now == before, !c.boarded);
        // A cart in the ray's way is handled as a cart, and no block look is dispatched for it.
        EXPECT_EQ(Default().looks, 0);
        // Off again and the cart gone: the rider's motor, back on, keeps nothing of it.
        cart.StopCarryingPlayer();
        engine::Destroy(object);
        // Both buttons are released before the next row, which needs its own fresh press of the
        // secondary one.
        engine::Input::SetMouseButton(0, false);
        engine::Input::SetMouseButton(1, false);
        loop->Step(FrameTime);
        loop->Step(FrameTime);
    }
}

TEST_F(Targeting, AMinecartItemUsedOnTargetedRailsQueuesACartThereAndUsesOne) {
    auto& templates = engine::GameObject::Create("Templates").AddComponent<TemplateManager>();
    // The instance is set by hand here and cleared at the end, so that no later test finds a
    // pointer to this test's object.
    TemplateManager::Instance = &templates;
    chunks->SetWorldBlock(4, 10, 4, BlockType::Rails);
    Collider(chunks->At(0, 0), {4.0f, 10.0f, 4.0f});
    eye->SetPosition({4.0f, 12.0f, 4.0f});
    sender->SetEnabled(true);
    const HeldItem cart{ItemCategory::None, ItemType::Minecart};

    struct Case {
        const char* name;
        glm::vec3 eyeAt;
        // The queue is not emptied between rows, so this is a running total: 0 after the dirt row,
        // then 1 after the rails row. A row added later has to count the carts before it.
        std::size_t queued;
        std::int32_t left;
    };
    // Dirt under the crosshair is no rail; nothing under it neither.
    const Case cases[] = {{"dirt", {2.0f, 12.0f, 2.0f}, 0, 2}, {"rails", {4.0f, 12.0f, 4.0f}, 1, 1}};
    Collider(chunks->At(0, 0), {2.0f, 9.0f, 2.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with two carts again, so 2 left means none was used and 1 left means one
        // was.
        Hold(ItemType::Minecart, 2);
        eye->SetPosition(c.eyeAt);
        // The pass must run before the item is used, since it picks the block under the crosshair
        // that the use then acts on.
        sender->TargetingPass();
        player->UseHeldItem(cart);
        EXPECT_EQ(templates.PendingMinecartCount(), c.queued);
        EXPECT_EQ(world->Items().QuickBarStack(hands->selectedSlot)->count, c.left);
    }
    TemplateManager::Instance = nullptr;
}

}  // namespace
}  // namespace interactiontest
