/*
 * Once per frame a ray from the camera finds what the player looks at, and the block under it is
 * handed to the handler of its behaviour kind. The pass runs from ray to chunk slice, to block
 * reference, to handler, and stores its results in the last... members, which handlers and the
 * player's callbacks read afterwards. Animals and minecarts met by the ray are dealt with on the
 * way and end the pass. Placing, setting and destroying blocks arrive through BlockEvents and use
 * the same handler table without needing a ray.
 */
#include "interaction/CameraEventsSender.h"

#include <optional>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "creatures/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "interaction/HandlerTable.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "interaction/Minecart.h"
#include "items/ItemDatabase.h"
#include "meshing/SelectedBlockEffect.h"
#include "player/Player.h"
#include "streaming/ChunkSubMesh.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

constexpr float FaceThreshold = 0.25f;

// Looks one level up at most; a component on a grandparent is not found.
template <class T>
T* OnColliderOrParent(const engine::Collider& collider) {
    if (T* found = collider.GetComponent<T>()) return found;
    const engine::Transform* parent = collider.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<T>() : nullptr;
}

// A press on a cart: the primary button hits it, the secondary one boards it. Both in one frame
// hit first; a cart that hit broke is gone and is never boarded.
void PressOnMinecart(Minecart& cart) {
    // Both buttons are read up front because ResetInputAxes runs between their uses; the boarding
    // press must not depend on what the reset leaves.
    const bool hit = engine::Input::GetMouseButtonDown(0);
    const bool board = engine::Input::GetMouseButtonDown(1);
    if (hit) {
        cart.TakeDamage();
        engine::Input::ResetInputAxes();
    }
    if (board && !cart.IsBroken()) {
        if (Player* player = Player::Instance) player->GetIntoMineCart(cart.transform().position());
        cart.StartCarryingPlayer();
        engine::Input::ResetInputAxes();
    }
}

// The slice a collider belongs to: the solid collider sits on the slice, the trigger on its child.
ChunkSubMesh* SliceOf(const engine::Collider& collider) {
    return OnColliderOrParent<ChunkSubMesh>(collider);
}

// Empty without a block or before the item database exists, so the caller must handle having no
// category.
std::optional<ItemCategory> CategoryOf(const Block* block) {
    if (block == nullptr) return std::nullopt;
    if (const ItemDatabase* items = ItemDatabase::Instance) return items->SuperGroupOf(block->groupType);
    return std::nullopt;
}

}  // namespace

CameraEventsSender::CameraEventsSender() {
    // A handler's index is its kind's numeric value; GetEventsForBlock relies on that.
    for (std::size_t i = 0; i < HandlerCount; ++i)
        eventData[i] = MakeHandler(static_cast<BlockBehaviourKind>(i));
    InitialiseMasks();
}

CameraEventsSender::~CameraEventsSender() {
    // Both registrations are released only if they still point here, so a sender that has since
    // taken over stays registered.
    if (Instance == this) Instance = nullptr;
    if (BlockEvents::Current == this) BlockEvents::Current = nullptr;
}

void CameraEventsSender::Awake() {
    Instance = this;
    BlockEvents::Current = this;
}

void CameraEventsSender::Start() {
    if (const SelectedBlockEffect* effect = SelectedBlockEffect::Instance) {
        const engine::Transform& box =
            effect->cachedTransform != nullptr ? *effect->cachedTransform : effect->transform();
        // The box scale is uniform, so x stands for all three axes.
        BlockInteractionHandler::selectionBoxScale = box.localScale().x;
    }
    // The player's spawn switches the targeting on; a player already in the world keeps it.
    const PlayerLink* player = PlayerLink::Current;
    // Disabling stops the per-frame targeting; the block event methods do not check it and keep
    // working when called.
    if (player == nullptr || !player->EnteredWorld()) SetEnabled(false);
}

void CameraEventsSender::OnEnable() {
    // The player reads what the ray rests on (minecarts go onto rails only).
    if (Player* player = Player::Instance) {
        // Both callbacks capture this, so OnDestroy has to take them back from the player. With no
        // player yet nothing is installed, and a later enable does it.
        player->services.lastBlockHitCategory = [this] { return CategoryOf(lastBlockHit); };
        player->services.spawnMinecart = [this] {
            // lastBlockHit is null after a miss while lastBlockReference may still hold an earlier
            // target, so the null test must come first.
            return lastBlockHit != nullptr && Minecart::PlaceOnRails(lastBlockReference);
        };
    }
}

void CameraEventsSender::OnDestroy() {
    if (Player* player = Player::Instance) {
        player->services.lastBlockHitCategory = nullptr;
        player->services.spawnMinecart = nullptr;
    }
    if (Instance == this) Instance = nullptr;
    if (BlockEvents::Current == this) BlockEvents::Current = nullptr;
}

void CameraEventsSender::Update() {
    TargetingPass();
}

void CameraEventsSender::InitialiseMasks() {
    blockMask = engine::LayerMask::GetMask({"World", "Animals", "HiddenMeshes"});
    blockAndTriggerMask = engine::LayerMask::GetMask({"World", "Triggers", "Animals", "HiddenMeshes"});
}

BlockInteractionHandler* CameraEventsSender::GetEventsForBlock(const Block& definition) const {
    if (definition.type == BlockType::Last) return nullptr;
    // The kind comes from authored data: anything outside the table has no handler.
    const auto index = static_cast<std::size_t>(definition.eventType);
    // The sign is tested on the signed value, and the upper bound keeps the array access inside
    // the table.
    if (static_cast<std::int32_t>(definition.eventType) < 0 || index >= HandlerCount) return nullptr;
    return eventData[index].get();
}

BlockInteractionHandler* CameraEventsSender::Dispatch(const Block& definition) const {
    BlockInteractionHandler* handler = GetEventsForBlock(definition);
    // Counted only when a handler exists, so kinds outside the table do not appear in the
    // statistics.
    if (handler != nullptr) InteractionStats::Current().CountCall(definition.eventType);
    return handler;
}

FaceDirection CameraEventsSender::GetFaceDirection(const engine::RaycastHit& hit) {
    const glm::vec3& n = hit.normal;
    // The axes are tried in the order x, z, y and the first past the threshold wins: a normal of
    // (0.6, 0.8, 0) gives Right although y is larger. A unit normal has at least one component
    // past 0.25, so Last is left for a degenerate one.
    if (n.x > FaceThreshold) return FaceDirection::Right;
    if (n.x < -FaceThreshold) return FaceDirection::Left;
    if (n.z > FaceThreshold) return FaceDirection::Front;
    if (n.z < -FaceThreshold) return FaceDirection::Back;
    if (n.y > FaceThreshold) return FaceDirection::Top;
    if (n.y < -FaceThreshold) return FaceDirection::Bottom;
    return FaceDirection::Last;
}

bool CameraEventsSender::RayCastBlocks(BlockRef& target, const glm::vec3& origin, const glm::vec3& direction,
                                       float range, bool blocksOnly) {
    // Cleared before the cast so that a miss leaves no old chunk or block behind. The slice and
    // face members are not cleared and keep their earlier values on a miss; target is written only
    // when a chunk was hit.
    lastChunkHit = nullptr;
    lastBlockHit = nullptr;
    if (!engine::Physics::Raycast(origin, direction, range, blocksOnly ? blockMask : blockAndTriggerMask,
                                  lastRaycastHit)) {
        return false;
    }
    lastSubMeshHit = lastRaycastHit.collider != nullptr ? SliceOf(*lastRaycastHit.collider) : nullptr;
    lastFaceDirectionHit = GetFaceDirection(lastRaycastHit);
    if (Player* player = Player::Instance) player->lastFaceDirectionHit = lastFaceDirectionHit;
    if (lastSubMeshHit != nullptr) lastChunkHit = lastSubMeshHit->chunk;
    // Reached for colliders without a slice and for slices without a chunk.
    if (lastChunkHit == nullptr) {
        if (lastRaycastHit.collider != nullptr) {
            // Animals are tried before carts. A dead animal still ends the search here; it is just
            // not reported to the player.
            if (Animal* animal = OnColliderOrParent<Animal>(*lastRaycastHit.collider)) {
                if (Player* player = Player::Instance; player != nullptr && animal->alive())
                    player->HoveringOverAnimal(*animal);
            } else if (Minecart* cart = OnColliderOrParent<Minecart>(*lastRaycastHit.collider)) {
                PressOnMinecart(*cart);
            }
        }
        // Something was hit, but it is no block: false makes the caller hide the selection box.
        return false;
    }
    target = BlockRef(lastChunkHit->PositionToBlockIndex(lastRaycastHit.point, lastRaycastHit.normal),
                      lastChunkHit, true);
    return true;
}

void CameraEventsSender::TargetingPass() {
    const engine::Transform* eye = Eye();
    if (eye == nullptr) return;
    const ItemStack item = InteractionServices::Current().HeldItem();
    // Trigger colliders are left out while a non-bucket item is held; buckets and an empty hand
    // can hit them.
    const bool blocksOnly = item != nullptr && item->group != ItemGroup::Buckets;
    if (!RayCastBlocks(lastBlockReference, eye->position(), eye->forward(), interactionRange, blocksOnly)) {
        HideSelectionBox();
        return;
    }
    // The neighbour chunk may not be loaded yet: try again next frame.
    if (!lastBlockReference.TryNormalise()) return;
    if (lastBlockReference.GetBlockTypeSimple() == BlockType::CheckNeighbour) {
        // The upper half of a two-block object: its stored direction points at the lower half,
        // which may lie in the chunk below.
        const FaceDirection towards = lastBlockReference.GetBlockDirectionSimple();
        lastBlockReference.position = BlockPosition::GetAdjacent(lastBlockReference.position, towards);
        // The step can leave the chunk, for example from y 0 down to -1, so the reference must be
        // normalised again before its block is read.
        if (!lastBlockReference.TryNormalise()) return;
    }
    // Set before the water test, so the player's category callback still sees water when no
    // handler is called for it.
    lastBlockHit = &lastBlockReference.GetBlock();
    // Only the two bucket items can target water; for anything else the pass ends here, without
    // looking at what lies behind the surface.
    if (lastBlockHit->eventType == BlockBehaviourKind::Water &&
        (item == nullptr || (item->type != ItemType::Bucket && item->type != ItemType::BucketOfWater))) {
        HideSelectionBox();
        return;
    }
    if (BlockInteractionHandler* handler = Dispatch(*lastBlockHit)) handler->OnLookAt(lastBlockReference);
}

void CameraEventsSender::DeliverGenerated(BlockType type, const BlockPosition& world) {
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    if (registry == nullptr) return;
    bool notFound = false;
    Chunk* chunk = registry->GetChunkFromWorldIndex(world, notFound);
    if (notFound || chunk == nullptr) return;
    const glm::vec3 origin = chunk->Origin();
    // World index minus chunk origin gives the local cell: world x -3 in a chunk with origin x -16
    // becomes 13.
    const BlockRef block(world.x() - static_cast<std::int32_t>(origin.x),
                         world.y() - static_cast<std::int32_t>(origin.y),
                         world.z() - static_cast<std::int32_t>(origin.z), chunk);
    // The definition comes from the type given and not from the cell, and the block is reported as
    // generated.
    BlockPlaced(BlockDatabase::Definition(type), block, true);
}

void CameraEventsSender::BlockPlaced(const Block& definition, const BlockRef& block, bool generated) {
    // Chosen by the definition passed in, while BlockDestroyed and BlockSet go by the block now in
    // the cell.
    if (BlockInteractionHandler* handler = Dispatch(definition))
        handler->OnBlockPlaced(definition, block, generated);
}

void CameraEventsSender::BlockDestroyed(const BlockRef& block, const Block& definition) {
    ++InteractionStats::Current().blocksDug;
    if (block.chunk == nullptr) return;
    // Reads the cell, so it must run before the replacement is written; afterwards the new block's
    // kind would be called for the old block.
    if (BlockInteractionHandler* handler = Dispatch(block.GetBlock()))
        handler->OnBlockDestroyed(block, definition);
}

void CameraEventsSender::BlockSet(const BlockRef& block) {
    if (block.chunk == nullptr) return;
    // Runs after the write, so the cell already holds the new block and its kind is the one told.
    if (BlockInteractionHandler* handler = Dispatch(block.GetBlock())) handler->OnBlockSet(block);
}

void CameraEventsSender::HideSelectionBox() const {
    const SelectedBlockEffect* effect = SelectedBlockEffect::Instance;
    if (effect != nullptr && effect->selectedBlockMesh != nullptr)
        effect->selectedBlockMesh->SetEnabled(false);
}

engine::Transform* CameraEventsSender::Eye() const {
    // An assigned camera wins over the player's main camera. With neither, the result is null and
    // TargetingPass does nothing that frame.
    if (cameraTransform != nullptr) return cameraTransform;
    const Player* player = Player::Instance;
    return player != nullptr ? player->mainCameraTransform : nullptr;
}

}  // namespace Kestrovan
