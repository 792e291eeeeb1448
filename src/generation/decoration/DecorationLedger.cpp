#include "generation/decoration/DecorationLedger.h"

#include <algorithm>

#include "base/ChunkMaths.h"
#include "blocks/Block.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {
namespace {

constexpr std::int64_t AxisBias = 1 << 20;
constexpr std::int64_t AxisMask = (1 << 21) - 1;

}  // namespace

std::int64_t DecorationLedger::ChunkKey(std::int32_t x, std::int32_t y, std::int32_t z) {
    const std::int64_t ux = (static_cast<std::int64_t>(x) + AxisBias) & AxisMask;
    const std::int64_t uy = (static_cast<std::int64_t>(y) + AxisBias) & AxisMask;
    const std::int64_t uz = (static_cast<std::int64_t>(z) + AxisBias) & AxisMask;
    return (ux << 42) | (uy << 21) | uz;
}

std::int64_t DecorationLedger::ChunkKey(const Chunk& chunk) {
    return ChunkKey(ChunkMaths::FloorDiv(chunk.indexX, ChunkRegistry::chunkWidth),
                    ChunkMaths::FloorDiv(chunk.indexY, ChunkRegistry::chunkHeight),
                    ChunkMaths::FloorDiv(chunk.indexZ, ChunkRegistry::chunkWidth));
}

bool DecorationLedger::Beats(const DecorationWriteKey& a, const DecorationWriteKey& b) {
    if (a.overwrite != b.overwrite) return a.overwrite;
    const bool later = a.source != b.source ? a.source > b.source : a.sequence > b.sequence;
    return a.overwrite ? later : !later;
}

bool DecorationLedger::Apply(Chunk& chunk, std::int64_t chunkKey, const DecorationWrite& write, bool record) {
    const auto index = static_cast<std::size_t>(Chunk::ConvertBlockIndex(write.x, write.y, write.z));
    auto chunkRecords = records.find(chunkKey);
    if (!record && chunkRecords == records.end()) {
        if (!write.key.overwrite && !Block::IsEmptyType(chunk.blocks[index])) return false;
    } else {
        if (chunkRecords == records.end()) chunkRecords = records.try_emplace(chunkKey).first;
        auto [cell, fresh] = chunkRecords->second.try_emplace(static_cast<std::int32_t>(index));
        if (fresh) cell->second.base = chunk.blocks[index];
        if (!write.key.overwrite && !Block::IsEmptyType(cell->second.base)) return false;
        if (cell->second.won && !Beats(write.key, cell->second.winner)) return false;
        cell->second.won = true;
        cell->second.winner = write.key;
    }
    chunk.blocks.Set(index, write.type);
    chunk.blockDirections.Set(index, write.facing);
    if (write.hasOffset) chunk.offsetsAndScale.Set(index, write.offsetAndScale);
    if (write.y >= chunk.maxBlockHeight) chunk.MaxBlockHeight(write.y + 1);
    return true;
}

BlockType DecorationLedger::BaseBlock(const Chunk& chunk, std::int64_t chunkKey, std::int32_t index) const {
    const auto chunkRecords = records.find(chunkKey);
    if (chunkRecords != records.end()) {
        const auto cell = chunkRecords->second.find(index);
        if (cell != chunkRecords->second.end()) return cell->second.base;
    }
    return chunk.blocks[static_cast<std::size_t>(index)];
}

void DecorationLedger::Park(std::int64_t target, const DecorationWrite& write) { parked[target].push_back(write); }

std::vector<DecorationWrite> DecorationLedger::TakeParked(std::int64_t target) {
    const auto found = parked.find(target);
    if (found == parked.end()) return {};
    std::vector<DecorationWrite> writes = std::move(found->second);
    parked.erase(found);
    return writes;
}

bool DecorationLedger::SettledColumn(std::int32_t x, std::int32_t z, std::int32_t groundRow) const {
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            if (!decorated.contains(ChunkKey(x + dx, groundRow, z + dz))) return false;
        }
    }
    return true;
}

void DecorationLedger::MarkDecorated(std::int64_t key, std::int32_t x, std::int32_t y, std::int32_t z,
                                     std::int32_t groundRow) {
    decorated.insert(key);
    // Only the ground row writes beyond its own chunk: into its own row and the row above.
    if (y != groundRow) return;
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dz = -1; dz <= 1; ++dz) {
            if (!SettledColumn(x + dx, z + dz, groundRow)) continue;
            records.erase(ChunkKey(x + dx, groundRow, z + dz));
            records.erase(ChunkKey(x + dx, groundRow + 1, z + dz));
        }
    }
}

bool DecorationLedger::IsDecorated(std::int64_t key) {
    std::lock_guard guard(lock);
    return decorated.contains(key);
}

void DecorationLedger::Clear() {
    std::lock_guard guard(lock);
    parked.clear();
    records.clear();
    decorated.clear();
}

DecorationLedgerContents DecorationLedger::Export() {
    std::lock_guard guard(lock);
    DecorationLedgerContents contents;
    std::vector<std::int64_t> targets;
    for (const auto& [target, list] : parked) targets.push_back(target);
    std::sort(targets.begin(), targets.end());
    for (const std::int64_t target : targets) {
        for (const DecorationWrite& write : parked.at(target)) contents.parked.emplace_back(target, write);
    }
    for (const auto& [chunk, cells] : records) {
        for (const auto& [index, cell] : cells) contents.records.push_back({chunk, index, cell.base, cell.won, cell.winner});
    }
    std::sort(contents.records.begin(), contents.records.end(),
              [](const DecorationCellRecord& a, const DecorationCellRecord& b) {
                  return a.chunk != b.chunk ? a.chunk < b.chunk : a.index < b.index;
              });
    return contents;
}

void DecorationLedger::Import(const DecorationLedgerContents& contents) {
    std::lock_guard guard(lock);
    for (const auto& [target, write] : contents.parked) parked[target].push_back(write);
    for (const DecorationCellRecord& stored : contents.records) {
        records[stored.chunk].try_emplace(stored.index, CellRecord{stored.base, stored.won, stored.winner});
    }
}

std::size_t DecorationLedger::RecordedCells() {
    std::lock_guard guard(lock);
    std::size_t cells = 0;
    for (const auto& [key, chunkRecords] : records) cells += chunkRecords.size();
    return cells;
}

std::size_t DecorationLedger::ParkedWrites() {
    std::lock_guard guard(lock);
    std::size_t writes = 0;
    for (const auto& [key, list] : parked) writes += list.size();
    return writes;
}

}  // namespace Kestrovan::Generators
