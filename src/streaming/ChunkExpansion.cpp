// The "Expand World" thread: fans of chunk requests round the player, most urgent ahead of it.
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Threading.h"
#include "engine/core/Debug.h"
#include "saving/RegionData.h"
#include "streaming/ChunkManager.h"
#include "world/Chunk.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

using OrvendaFramework::Threading;

// Thrown to end the walk early: the player moved (restart) or the application quit (stop).
struct WalkRestart {};
// Neither struct derives from std::exception, so ExpandWorld needs a handler for each; its general
// one would not catch them.
struct WalkQuit {};

// Throws instead of returning a flag, which leaves WalkFan's nested loops in one step.
void CheckQuit() {
    if (Threading::SleepOrAbortIfEngineInactive()) throw WalkQuit{};
}

// Folds two positions into one number. Different pairs may share a key, so a match is only a hint,
// and RequestChunk compares the positions themselves.
std::int64_t RequestKey(const BlockPosition& region, const BlockPosition& index) {
    return BlockPosition(region).GetKey() * 1000003 ^ BlockPosition(index).GetKey();
}

}  // namespace

// x and z keep their fractions, so distances are measured from the player's place within the
// chunk; y is floored to a whole layer.
glm::vec3 ChunkManager::GetPlayerChunkPosition() const {
    const glm::vec3 position = RecordedPlayer().position;
    return {position.x / static_cast<float>(chunkWidth),
            std::floor(position.y / static_cast<float>(chunkHeight)),
            position.z / static_cast<float>(chunkWidth)};
}

// Compares x and z and ignores height. The 64-bit subtraction cannot overflow. With a
// startingAreaSize of 3, two chunks away is near and three is not.
bool ChunkManager::IsChunkNearby(const BlockPosition& worldChunkIndex) const {
    const BlockPosition player = RecordedPlayer().chunk;
    return std::abs(static_cast<std::int64_t>(worldChunkIndex.x()) - player.x()) < startingAreaSize &&
           std::abs(static_cast<std::int64_t>(worldChunkIndex.z()) - player.z()) < startingAreaSize;
}

// Entries before `spawnRequestIndex` no longer count: 10 entries with the index at 4 leave 6.
std::size_t ChunkManager::SpawnRequestCount() const {
    std::lock_guard guard(spawnRequestLock);
    return spawnRequests.size() - spawnRequestIndex;
}

void ChunkManager::RequestChunk(BlockPosition index, const glm::vec3& origin, std::int32_t level) {
    if (index.y() < 0) return;
    const double dx = static_cast<double>(index.x()) - origin.x;
    const double dz = static_cast<double>(index.z()) - origin.z;
    // The range is a circle in x and z. From origin (10.5, 10.5) with range 8, chunk (18, 10) is
    // about 7.5 away and goes on, while (19, 10) is about 8.5 away and is dropped.
    if (std::sqrt(dx * dx + dz * dz) > static_cast<double>(maxSpawnRange.load())) return;
    const BlockPosition region = RegionData::ChunkIndexToRegion(BlockPosition(0, 0, 0), index, RegionSize());

    bool notFound = true;
    Chunk* chunk = GetChunk(region, index, notFound);
    if (!notFound && chunk != nullptr) {
        const std::int32_t difference = level - chunk->spawnPriority;
        // Small changes are ignored so that a chunk is not requeued on each pass: at priority 3,
        // requests at 3 or 4 stop here, while 2 or 5 go on. Level 0 always goes on.
        if (level != 0 && (difference == 0 || difference == 1)) return;
        if (startingAreaLoaded) chunk->spawnPriority = ClampLevel(level);
        const std::int32_t at = ClampLevel(level);
        auto roomIn = [&](ChunkQueueKind kind) {
            const ChunkQueue* queue = Queue(kind, at);
            return queue != nullptr && queue->Count() < MaxQueueLength;
        };
        // Just the earliest unfinished stage is queued, since each later one needs its result. A
        // chunk with no stage left falls through to the return.
        if (chunk->terrainNeedsGenerated) {
            // The walk passes every few milliseconds: a chunk already waiting at this level stays
            // one entry, or a chunk whose region is not carved yet would cost its wait per copy.
            if (roomIn(ChunkQueueKind::Terrain) && !IsInQueue(ChunkQueueKind::Terrain, *chunk, at))
                RegisterTerrainNeedsSpawned(*chunk, at);
        } else if (chunk->meshNeedsLight) {
            if (roomIn(ChunkQueueKind::Light)) AddToCalculateLightingQueue(*chunk, at);
        } else if (chunk->meshNeedsCalculated) {
            if (roomIn(ChunkQueueKind::Mesh)) AddToCalculateMeshQueue(*chunk, at);
        } else if (chunk->meshNeedsBuilt) {
            if (roomIn(ChunkQueueKind::Build)) AddToUpdateQueue(*chunk);
        }
        return;
    }

    const std::int64_t key = RequestKey(region, index);
    std::lock_guard guard(spawnRequestLock);
    // The key set makes the usual miss cheap. On a hit, only pending entries are searched, so a
    // request whose entry is no longer pending can be made again. A pending duplicate keeps its
    // first level.
    if (spawnRequestKeys.contains(key)) {
        for (std::size_t i = spawnRequestIndex; i < spawnRequests.size(); ++i) {
            if (spawnRequests[i].region == region && spawnRequests[i].chunkIndex == index) return;
        }
    }
    spawnRequestKeys.insert(key);
    spawnRequests.push_back({region, index, level});
}

void ChunkManager::RequestWithSides(const BlockPosition& centre, const glm::vec3& origin,
                                    std::int32_t level) {
    RequestChunk(centre, origin, level);
    for (FaceDirection face :
         {FaceDirection::Back, FaceDirection::Front, FaceDirection::Left, FaceDirection::Right})
        RequestChunk(BlockPosition::GetAdjacent(centre, face), origin, level);
}

// Walks `range` rows along `forward`, each wider than the last: row k reaches k - 1 steps to
// either side, so row 3 spans five positions, and RequestWithSides adds their neighbours. `w`
// belongs to the caller and is left at the last row.
bool ChunkManager::WalkFan(glm::vec3& w, const glm::vec3& origin, const glm::vec3& forward,
                           const glm::vec3& side, std::int32_t levelOffset, bool& quit) {
    (void)quit;
    const std::int32_t range = maxSpawnRange.load();
    if (range < 1) return true;
    std::int32_t level = 0;
    for (std::int32_t k = 1;; ++k) {
        CheckQuit();
        w += forward;
        // Truncated into a copy, so `w` keeps its fraction. Steps of 0.7 from 10.5 give 11.2, 11.9
        // and 12.6, thus chunks 11, 11 and 12; truncating `w` itself would stick at 11.
        const glm::vec3 centre(std::trunc(w.x), w.y, std::trunc(w.z));
        RequestChunk(BlockPosition(centre), origin, level);
        const std::int32_t t = k - 1 + levelOffset;
        for (std::int32_t i = 0; i < k; ++i) {
            const glm::vec3 along = side * static_cast<float>(i);
            const BlockPosition q(centre + along);
            // Level 0 goes to the middle of the fan ahead and to chunks near the player. Otherwise
            // the level grows by row and stops at the last one: with range 8 and offset 6, rows 1,
            // 2 and 3 get 6, 7 and 7. The max covers range 1, where an offset of -1 would give a
            // negative level.
            if ((levelOffset == 0 && i <= 1) || IsChunkNearby(q))
                level = 0;
            else
                level = t < range ? std::max(t, 0) : range - 1;
            RequestWithSides(q, origin, level);
            CheckQuit();
            RequestWithSides(BlockPosition(centre - along), origin, level);
            CheckQuit();
            // The exchange reads and clears the flag in one step, so a move recorded between a
            // separate read and clear cannot be lost.
            if (playerMoved.exchange(false)) throw WalkRestart{};
        }
        if (k >= range) return true;
    }
}

// Asks for the layer beneath the player at level 0, which RequestChunk does not skip for an
// unchanged priority. The four neighbours go before the centre.
void ChunkManager::RequestFloor() {
    const glm::vec3 b = GetPlayerChunkPosition();
    if (b.y - 1.0f <= 0.0f) return;
    const BlockPosition p(glm::vec3(b.x, b.y - 1.0f, b.z));
    const glm::vec3 origin = b;
    for (FaceDirection face :
         {FaceDirection::Back, FaceDirection::Front, FaceDirection::Left, FaceDirection::Right})
        RequestChunk(BlockPosition::GetAdjacent(p, face), origin, 0);
    RequestChunk(p, origin, 0);
}

// Each round walks four fans for the first layer and perhaps more for a lower one. A restart
// begins again from a fresh player record; a quit or an inactive engine ends the thread's loop.
void ChunkManager::ExpandWorld() {
    while (true) {
        if (Threading::SleepOrAbortIfEngineInactive()) return;
        try {
            const WorldSettings* settings = WorldSettings::Instance;
            const std::int32_t groundLayer = settings ? settings->groundLevelChunkY : 0;
            const std::int32_t cavesLevel = settings ? settings->cavesLevel : 0;
            const std::int32_t range = maxSpawnRange.load();
            PlayerRecord player = RecordedPlayer();
            glm::vec3 forward = player.forward;
            glm::vec3 side = player.right;
            const glm::vec3 origin = GetPlayerChunkPosition();
            // The first fan starts no higher than the ground layer: a player in layer 9 over
            // ground layer 4 has it walked at 4, while the next three use layer 9.
            glm::vec3 w(origin.x, std::min(origin.y, static_cast<float>(groundLayer)), origin.z);
            std::int32_t offset = 0;
            bool quit = false;
            for (std::int32_t layer = 0; layer < 2; ++layer) {
                if (layer == 1) {
                    // One lower layer for a player below the caves level.
                    player = RecordedPlayer();
                    if (!(w.y > 0.0f && player.position.y < static_cast<float>(cavesLevel))) break;
                    w = glm::vec3(player.position.x / static_cast<float>(chunkWidth), w.y - 1.0f,
                                  player.position.z / static_cast<float>(chunkWidth));
                    offset = range - 1;
                    if (w.y <= -1.0f) break;
                }
                for (std::int32_t pass = 0; pass < 4; ++pass) {
                    WalkFan(w, origin, forward, side, offset, quit);
                    RequestFloor();
                    if (pass == 3) break;
                    // Read again after each fan, so the next one starts where the player is now,
                    // while `origin` stays fixed for the whole walk's distance test.
                    const PlayerRecord now = RecordedPlayer();
                    const glm::vec3 c = GetPlayerChunkPosition();
                    const float y = layer == 0 ? c.y : (c.y > 0.0f ? c.y - 1.0f : c.y);
                    w = glm::vec3(c.x, y, c.z);
                    // The first layer's fans go ahead, right, left, then behind. The larger
                    // offsets give the later fans less urgent levels. The sign of `side` only
                    // decides which half of a row is asked for first.
                    if (pass == 0) {
                        forward = now.right;
                        side = -now.forward;
                        offset = range - 2;
                    } else if (pass == 1) {
                        forward = -now.right;
                        side = now.forward;
                        offset = range - 2;
                    } else {
                        forward = -now.forward;
                        side = -now.right;
                        offset = range - 1;
                    }
                }
            }
        } catch (const WalkRestart&) {
            continue;
        } catch (const WalkQuit&) {
            return;
        } catch (const OrvendaFramework::ThreadInterrupted&) {
            // Passed on to the thread's caller; placed before the general handler, so an interrupt
            // is not taken for a failure and logged.
            throw;
        } catch (const std::out_of_range&) {
            // Ends the walk quietly; the next one starts below.
        } catch (const std::exception& failure) {
            engine::Debug::LogError(
                fmt::format("{},at Kestrovan::ChunkManager::ExpandWorld", failure.what()));
        }
        if (!Threading::EngineRunning()) return;
        // A walk that found nothing new to ask for would spin: give the other threads the core.
        Threading::Sleep(std::chrono::milliseconds(1));
    }
}

}  // namespace Kestrovan
