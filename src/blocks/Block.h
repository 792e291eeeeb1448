#pragma once
// The definition of one kind of block: how it is drawn, collides, sounds, lights and stacks.
// One per BlockType, loaded with the block database and read-only afterwards, so every thread may
// read it without a lock.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "blocks/BlockBehaviourKind.h"
#include "blocks/BlockType.h"
#include "blocks/ColliderType.h"
#include "blocks/CustomMeshData.h"
#include "blocks/HarvestKind.h"
#include "blocks/ItemGroup.h"
#include "blocks/RenderLayer.h"
#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "engine/core/Color.h"
#include "engine/render/Light.h"

namespace Kestrovan {

class Block {
public:
    static constexpr std::size_t FaceCount = 6;

    BlockBehaviourKind eventType = BlockBehaviourKind::Default;
    bool customMesh = false;
    bool customColliderMesh = false;
    bool hasExtraTriggerCollider = false;
    bool customSides = false;
    bool affectedByGravity = false;
    bool isDecoration = false;
    bool emptyMesh = false;
    CustomMeshData customMeshData;
    CustomMeshData customMeshColliderData;
    CustomMeshData extraTriggerColliderData;
    HarvestKind subType = HarvestKind::Shovelled;
    engine::Color mapPreviewColour{0, 0, 0, 0};
    // Texture-array layers in FaceDirection order (Top, Bottom, Right, Left, Front, Back); with
    // customSides off only the first is used, and faces past the end use the last entry.
    std::vector<std::int32_t> texture = std::vector<std::int32_t>(FaceCount, 0);
    RenderLayer transparency = RenderLayer::Solid;
    bool hasSolidBottom = false;
    ColliderType colliderType = ColliderType::None;
    bool colliderIsTrigger = false;
    std::int32_t materialIndex = 0;
    std::int32_t durability = 1;
    float hungerDecreaseValue = 0.1f;
    ItemGroup groupType = ItemGroup::BasicBlocks;
    BlockType type = BlockType::Uncalculated;
    std::int32_t maxStackCount = 0;
    // Name of the item spawner that drops this block's items; empty for none. The item
    // subsystem resolves it when it spawns drops.
    std::string spawnOnDestroy;
    SoundGroup onStepGroupSound = SoundGroup::None;
    SoundGroup onHitGroupSound = SoundGroup::None;
    SoundGroup onDestroyGroupSound = SoundGroup::None;
    SoundGroup onPlaceGroupSound = SoundGroup::None;
    SoundGroup onInteractionGroupSound = SoundGroup::None;
    SoundKind onStepSound = SoundKind::None;
    SoundKind onHitSound = SoundKind::None;
    SoundKind onDestroySound = SoundKind::None;
    SoundKind onPlaceSound = SoundKind::None;
    SoundKind onInteractionSound = SoundKind::None;
    bool singleLight = false;
    engine::LightType lightType = engine::LightType::Directional;
    float lightIntensity = 0.0f;
    float lightRange = 0.0f;
    engine::Color lightColour{0, 0, 0, 0};
    glm::vec3 lightPosition{0.0f};
    float lightShadowStrength = 0.5f;
    bool doesSpawnOnCreate = false;
    // Name of the object template spawned with the block; empty for none.
    std::string spawnOnCreate;
    glm::vec3 spawnOnCreatePosition{0.0f};

    // Uncalculated or Air: the test for an empty cell everywhere in the world code.
    static constexpr bool IsEmptyType(BlockType blockType) {
        return static_cast<std::int32_t>(blockType) < 2;
    }
    // Always SlopedRails; warns for a type that has no slope of its own.
    static BlockType GetSlopedEquivalent(BlockType blockType);
    // Always CurvedRails; warns for a type that has no curve of its own.
    static BlockType GetCurvedEquivalent(BlockType blockType);

    // Drops this block's items at a world position through the installed spawner; nothing
    // happens until the item subsystem installs one or when the block drops nothing.
    using DropSpawner = std::function<void(const Block& definition, const glm::vec3& worldPosition)>;
    static void SetDropSpawner(DropSpawner spawner);
    void SpawnDrops(const glm::vec3& worldPosition) const;
};

}  // namespace Kestrovan
