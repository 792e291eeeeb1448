// The report's view of decoration: what the decorator counted, and a hash per chunk that no
// more decoration can change.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/ChunkMaths.h"
#include "generation/decoration/Decorator.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"

namespace Kestrovan {
namespace {

// The FNV-1a step, taken over a whole 64-bit value instead of a byte, so results differ from a
// bytewise FNV-1a. The order of values matters, and the unsigned product wraps.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value;
    return hash * 1099511628211ull;
}

// The caller holds the chunk's work lock, so the blocks cannot change midway.
std::uint64_t HashDecoratedChunk(const Chunk& chunk) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
        hash = Mix(hash, static_cast<std::uint64_t>(chunk.blocks[i]));
        // Going through uint8_t stops a negative direction from being sign-extended: -1 is mixed
        // in as 255.
        hash = Mix(hash, static_cast<std::uint64_t>(static_cast<std::uint8_t>(chunk.blockDirections[i])));
        if (chunk.blockState.Count() > 0) hash = Mix(hash, static_cast<std::uint32_t>(chunk.blockState[i]));
    }
    return hash;
}

}  // namespace

void ChunkManager::WriteDecorationReport(nlohmann::json& report) const {
    Generators::Decorator* decorator = Generators::Decorator::Instance;
    nlohmann::json hashes = nlohmann::json::object();
    if (decorator == nullptr) {
        // The key is written even without a decorator, so readers find an empty object.
        report["decoratedHashes"] = hashes;
        return;
    }
    decorator->WriteReport(report);
    Generators::DecorationLedger& ledger = decorator->Ledger();
    for (Chunk* chunk : RegisteredChunks()) {
        if (chunk->terrainNeedsGenerated || chunk->needsRemoved) continue;
        const std::int32_t x = ChunkMaths::FloorDiv(chunk->indexX, chunkWidth);
        const std::int32_t y = ChunkMaths::FloorDiv(chunk->indexY, chunkHeight);
        const std::int32_t z = ChunkMaths::FloorDiv(chunk->indexZ, chunkWidth);
        // A neighbour's decoration can reach into this chunk, so all nine columns of its layer
        // must be done. Chunk (4, 2, 7) needs x 3 to 5 and z 6 to 8 at y 2; one undecorated chunk
        // ends both loops.
        bool settled = true;
        for (std::int32_t dx = -1; dx <= 1 && settled; ++dx) {
            for (std::int32_t dz = -1; dz <= 1 && settled; ++dz)
                settled = ledger.IsDecorated(Generators::DecorationLedger::ChunkKey(x + dx, y, z + dz));
        }
        if (!settled) continue;
        std::lock_guard work(chunk->workLock);
        // A fixed 16-digit string keeps all 64 bits, which JSON readers that store numbers as
        // doubles would round.
        hashes[chunk->regionIndex.ToString() + "/" + chunk->chunkIndex.ToString()] =
            fmt::format("{:016x}", HashDecoratedChunk(*chunk));
    }
    report["decoratedHashes"] = hashes;
}

}  // namespace Kestrovan
