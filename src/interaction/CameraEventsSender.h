#pragma once
// Decides every frame which block the player looks at and hands it to the handler of the
// block's behaviour kind; owns the handler table that block changes, decoration and the player's
// body ask for a block's handler, and is the world's BlockEvents while it lives. It stays
// disabled until the player has entered the world. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "base/BlockPosition.h"
#include "base/FaceDirection.h"
#include "blocks/BlockBehaviourKind.h"
#include "blocks/BlockType.h"
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/BlockEvents.h"
#include "interaction/BlockInteractionHandler.h"
#include "world/BlockRef.h"

namespace engine {
class Transform;
}

namespace Kestrovan {

class Block;
class Chunk;
class ChunkSubMesh;

class CameraEventsSender : public engine::Component, public BlockEvents {
public:
    static inline CameraEventsSender* Instance = nullptr;
    static constexpr std::size_t HandlerCount = static_cast<std::size_t>(BlockBehaviourKind::Last);

    // Length of the targeting ray in world units.
    float interactionRange = 4.0f;
    // Indexed by BlockBehaviourKind; empty for None.
    std::array<std::unique_ptr<BlockInteractionHandler>, HandlerCount> eventData;
    // The latest cast: its target (normalised, two-block objects at their lower half), the
    // target's definition (none when the cast found none), the face hit, the engine's hit record
    // and the chunk and slice hit (none for other objects).
    BlockRef lastBlockReference;
    const Block* lastBlockHit = nullptr;
    FaceDirection lastFaceDirectionHit = FaceDirection::Last;
    engine::RaycastHit lastRaycastHit;
    Chunk* lastChunkHit = nullptr;
    ChunkSubMesh* lastSubMeshHit = nullptr;
    std::uint32_t blockMask = 0;
    std::uint32_t blockAndTriggerMask = 0;
    // Where the ray starts and looks; the local player's camera when none is set.
    engine::Transform* cameraTransform = nullptr;

    // The table and the masks exist from construction: block changes ask before the first frame.
    CameraEventsSender();
    ~CameraEventsSender() override;
    CameraEventsSender(const CameraEventsSender&) = delete;
    CameraEventsSender& operator=(const CameraEventsSender&) = delete;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void InitialiseMasks();
    // The handler of the definition's kind; none for None, for the type Last and for a kind
    // outside the table.
    BlockInteractionHandler* GetEventsForBlock(const Block& definition) const;
    // Casts the ray; true when it hit a chunk, target then being the block hit (normalised).
    // blocksOnly leaves out the trigger colliders (water).
    bool RayCastBlocks(BlockRef& target, const glm::vec3& origin, const glm::vec3& direction, float range,
                       bool blocksOnly);
    // The face a hit normal points out of: x, then z, then y against 0.25; Last for none.
    static FaceDirection GetFaceDirection(const engine::RaycastHit& hit);
    // The per-frame pass: cast, resolve and hand the target to its handler.
    void TargetingPass();

    // A block decoration generated at a world position, told on the main thread in order; a
    // chunk gone by then is skipped.
    void DeliverGenerated(BlockType type, const BlockPosition& world);

    // --- BlockEvents. ---
    void BlockPlaced(const Block& definition, const BlockRef& block, bool generated) override;
    void BlockDestroyed(const BlockRef& block, const Block& definition) override;
    void BlockSet(const BlockRef& block) override;

private:
    BlockInteractionHandler* Dispatch(const Block& definition) const;
    void HideSelectionBox() const;
    engine::Transform* Eye() const;
};

}  // namespace Kestrovan
