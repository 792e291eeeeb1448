/*
 * Keeps one record per damaged world position, with a crack overlay once the damage is shown.
 * ChangeDurability creates or lowers a record and hands the block to removeBlock when nothing is
 * left, while Update heals records whose recoverAt has passed. Both bring the overlay up to date
 * through ShowImage, and whatever ends a record goes through Forget, so that the overlay goes with
 * it. Forget erases from damagedBlocks, so a reference or iterator to that record must not be used
 * afterwards.
 */
#include "items/DurabilityManager.h"

#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "gameplay/BlockOperations.h"
#include "meshing/BlockDamageEffect.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {
// Turns wear into an index into blockDamageImages: 1 left of 4 gives 0.75, times 10 is 7.5, so
// image 7. The early return avoids dividing by zero.
std::int32_t ImageFor(float remaining, float full) {
    if (full <= 0.0f) return 0;
    // In double: 1 - 6/10 in float lands just below 0.4 and would truncate an image too low.
    const double fraction = 1.0 - static_cast<double>(remaining) / static_cast<double>(full);
    const auto i =
        static_cast<std::int32_t>(std::trunc(fraction * DurabilityManager::DamageImageCount + 1e-9));
    // With nothing remaining the product is 10, one past the last image, so the clamp brings it
    // back to 9.
    return std::clamp(i, 0, DurabilityManager::DamageImageCount - 1);
}
}  // namespace

DurabilityManager::DurabilityManager() {
    removeBlock = [](const Block& definition, BlockRef target) {
        BlockOperations::RemoveBlock(definition, target);
    };
}

DurabilityManager::~DurabilityManager() {
    if (Instance == this) Instance = nullptr;
}

double DurabilityManager::Now() const {
    return clock ? clock() : engine::Time::realtimeSinceStartup();
}

// The first hit is measured against the block's own durability, later hits against what the record
// has left: at durability 5, hits of 2 leave 3, then 1, and the third removes the block.
void DurabilityManager::ChangeDurability(BlockRef block, float amount, bool showEffect) {
    if (block.chunk == nullptr) return;
    const Block& definition = block.GetBlock();
    const BlockType type = block.GetBlockTypeSimple();
    if (type == BlockType::Bedrock || Block::IsEmptyType(type)) return;
    const BlockPosition at = block.GetWorldPosition();
    auto record = std::find_if(damagedBlocks.begin(), damagedBlocks.end(),
                               [&](const BlockDamage& d) { return d.position == at; });
    // Damage of a block that has since been replaced does not carry over to the new one.
    if (record != damagedBlocks.end() && record->blockType != type) {
        Forget(record);
        // The erase invalidated the iterator; end() sends this hit on to the path for undamaged
        // blocks.
        record = damagedBlocks.end();
    }
    if (record != damagedBlocks.end()) {
        record->remainingDurability -= amount;
        if (record->remainingDurability <= 0.0f) {
            // The record goes before removeBlock runs, so the callback finds no damage left at
            // this position.
            Forget(record);
            if (removeBlock) removeBlock(definition, block);
            return;
        }
        ShowDamage(showEffect, *record);
        return;
    }
    const auto durability = static_cast<float>(definition.durability);
    // A hit that breaks an untouched block outright creates no record and shows no cracks.
    if (amount >= durability) {
        if (removeBlock) removeBlock(definition, block);
        return;
    }
    BlockDamage fresh;
    fresh.position = at;
    fresh.blockType = type;
    fresh.remainingDurability = durability - amount;
    fresh.fullDurability = durability;
    damagedBlocks.push_back(fresh);
    // push_back stored a copy, so the stored element is passed on; the deadline and overlay set on
    // the local would be lost.
    ShowDamage(showEffect, damagedBlocks.back());
}

void DurabilityManager::ShowDamage(bool showEffect, BlockDamage& record) {
    // Healing waits for a quiet spell after every hit, shown or not.
    record.recoverAt = Now() + damageRecoveryTime;
    if (!showEffect) return;
    record.hasEffect = true;
    record.effectImage = ImageFor(record.remainingDurability, record.fullDurability);
    // The overlay is made on the first shown hit and reused by later ones.
    if (record.effect == nullptr && damageEffectTemplate != nullptr) {
        const BlockPosition& p = record.position;
        engine::GameObject& overlay = engine::Instantiate(
            *damageEffectTemplate,
            engine::Vector3(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())),
            engine::Quat::identity);
        record.effect = overlay.GetComponent<BlockDamageEffect>();
    }
    ShowImage(record);
}

void DurabilityManager::ShowImage(BlockDamage& record) {
    if (record.effect == nullptr) return;
    record.effect->SetSprite(blockDamageImages[static_cast<std::size_t>(record.effectImage)]);
}

void DurabilityManager::Forget(std::vector<BlockDamage>::iterator record) {
    if (record->effect != nullptr) engine::Destroy(record->effect->gameObject());
    damagedBlocks.erase(record);
}

float DurabilityManager::GetDurability(const BlockPosition& position) const {
    for (const BlockDamage& d : damagedBlocks)
        if (d.position == position) return d.remainingDurability;
    // Zero stands for no record, so an undamaged block reports 0 and not its full durability.
    return 0.0f;
}

void DurabilityManager::RemoveDamageEffect(BlockRef block) {
    if (block.chunk == nullptr) return;
    const BlockPosition at = block.GetWorldPosition();
    const auto record = std::find_if(damagedBlocks.begin(), damagedBlocks.end(),
                                     [&](const BlockDamage& d) { return d.position == at; });
    if (record != damagedBlocks.end()) Forget(record);
}

void DurabilityManager::Update() {
    const double now = Now();
    const ChunkRegistry* registry = ChunkRegistry::Instance;
    for (std::size_t i = 0; i < damagedBlocks.size(); ++i) {
        BlockDamage& d = damagedBlocks[i];
        const auto at = damagedBlocks.begin() + static_cast<std::ptrdiff_t>(i);
        // A block gone by other hands (an explosion, water, a replacement) takes its cracks
        // along; an unloaded one keeps its record until it heals.
        if (d.effect != nullptr && registry != nullptr) {
            bool notFound = true;
            const Chunk* chunk = registry->GetChunkFromWorldIndex(d.position, notFound);
            // GetBlockType takes coordinates relative to the chunk: with indexX 32, world x 35
            // becomes 3.
            if (!notFound && chunk != nullptr &&
                chunk->GetBlockType(d.position.x() - chunk->indexX, d.position.y() - chunk->indexY,
                                    d.position.z() - chunk->indexZ) != d.blockType) {
                Forget(at);
                // The erase shifted the list and left d and at stale, so the scan ends here and
                // starts over on the next call.
                return;
            }
        }
        if (d.recoverAt > now) continue;
        // 3.5 of 5 becomes 4.5, and after another wait 5.5, which drops the record as healed.
        d.remainingDurability += 1.0f;
        if (d.remainingDurability >= d.fullDurability) {
            Forget(at);
            // The next record waits for the next frame.
            return;
        }
        if (d.hasEffect) {
            d.effectImage = ImageFor(d.remainingDurability, d.fullDurability);
            ShowImage(d);
        }
        // The wait counts from now, not from the old deadline, so a long frame heals one point and
        // the rest is not caught up.
        d.recoverAt = now + damageRecoveryTime;
    }
}

}  // namespace Kestrovan
