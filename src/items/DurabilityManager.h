#pragma once
// Partly dug blocks: each hit lowers a block's durability, untouched blocks heal one point per
// damageRecoveryTime of real time, and the last hit removes the block (its drops spawn). Records
// are not saved. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/BlockPosition.h"
#include "blocks/BlockType.h"
#include "engine/render/Sprite.h"
#include "world/BlockRef.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

class Block;
class BlockDamageEffect;

struct BlockDamage {
    BlockPosition position;
    // The block the damage belongs to; another block at the position starts undamaged.
    BlockType blockType = BlockType::Uncalculated;
    float remainingDurability = 0.0f;
    float fullDurability = 0.0f;
    bool hasEffect = false;
    // Index into the crack images, from undamaged to nearly broken.
    std::int32_t effectImage = 0;
    // The crack overlay at the block, made when the damage is first shown; none without a
    // template or while the damage has not been shown.
    BlockDamageEffect* effect = nullptr;
    double recoverAt = 0.0;
};

class DurabilityManager {
public:
    static inline DurabilityManager* Instance = nullptr;
    static constexpr std::int32_t DamageImageCount = 10;

    float damageRecoveryTime = 2.0f;
    std::vector<BlockDamage> damagedBlocks;
    // The crack overlay copied to each shown damaged block (a BlockDamageEffect on a template
    // object), and its images from undamaged to nearly broken. Scene values.
    engine::GameObject* damageEffectTemplate = nullptr;
    std::array<engine::Sprite, DamageImageCount> blockDamageImages{};
    // Real time since start, in seconds.
    std::function<double()> clock;
    // Destroys a block so that its drops spawn (BlockOperations::RemoveBlock by default).
    std::function<void(const Block&, BlockRef)> removeBlock;

    DurabilityManager();
    ~DurabilityManager();
    DurabilityManager(const DurabilityManager&) = delete;
    DurabilityManager& operator=(const DurabilityManager&) = delete;

    void ChangeDurability(BlockRef block, float amount, bool showEffect);
    float GetDurability(const BlockPosition& position) const;
    void RemoveDamageEffect(BlockRef block);
    // One frame of healing.
    void Update();

private:
    void ShowDamage(bool showEffect, BlockDamage& record);
    void ShowImage(BlockDamage& record);
    // Removes the record and destroys its overlay.
    void Forget(std::vector<BlockDamage>::iterator record);
    double Now() const;
};

}  // namespace Kestrovan
