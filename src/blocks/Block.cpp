/*
 * Gives a block definition its few actions beyond plain data: naming the sloped or curved form of
 * a rail, and passing its drops to a callback installed from outside. SetDropSpawner and
 * SpawnDrops share that callback under one mutex, so installing and dropping may overlap.
 */
#include "blocks/Block.h"

#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace Kestrovan {

namespace {

std::string TypeText(BlockType blockType) {
    const std::string_view name = BlockTypeName(blockType);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(blockType)) : std::string(name);
}

// The spawner is installed once at start-up and read on the main thread; the mutex keeps a late
// install from racing a drop.
std::mutex dropSpawnerLock;
// A function-local static is built on first use, so an install from another file's static
// initialiser finds it ready. Callers hold dropSpawnerLock while they use the reference.
Block::DropSpawner& InstalledDropSpawner() {
    static Block::DropSpawner spawner;
    return spawner;
}

}  // namespace

BlockType Block::GetSlopedEquivalent(BlockType blockType) {
    if (blockType != BlockType::Rails) {
        engine::Debug::LogWarning(
            fmt::format("No sloped equivalent set for: {}. Double click this to add your slope to the switch",
                        TypeText(blockType)));
    }
    return BlockType::SlopedRails;
}

BlockType Block::GetCurvedEquivalent(BlockType blockType) {
    if (blockType != BlockType::Rails) {
        engine::Debug::LogWarning(
            fmt::format("No curved equivalent set for: {}. Double click this to add your curve to the switch",
                        TypeText(blockType)));
    }
    return BlockType::CurvedRails;
}

void Block::SetDropSpawner(DropSpawner spawner) {
    std::lock_guard lock(dropSpawnerLock);
    InstalledDropSpawner() = std::move(spawner);
}

void Block::SpawnDrops(const glm::vec3& worldPosition) const {
    if (spawnOnDestroy.empty()) return;
    DropSpawner spawner;
    {
        // Copied here and called after the mutex is released: a spawner that drops another block
        // would otherwise lock this non-recursive mutex twice.
        std::lock_guard lock(dropSpawnerLock);
        spawner = InstalledDropSpawner();
    }
    if (spawner) spawner(*this, worldPosition);
}

}  // namespace Kestrovan
