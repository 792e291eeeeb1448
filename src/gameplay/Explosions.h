#pragma once
// Explosions: a rough ball of blocks removed through the normal block removal, every touched
// chunk rebuilt at once for the rows it lost. Main thread, not re-entrant.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "base/FaceDirection.h"
#include "base/ThreadSafeList.h"

namespace Kestrovan {

class Chunk;

class Explosions {
public:
    // Removes the cells with dx² + dy² + dz² below size (size + 1 on a won coin flip per cell)
    // around the block holding point, each dropping when a draw beats dropThreshold; then rebuilds
    // every touched chunk, and each loaded neighbour whose border was reached, once, for its own
    // rows. Nothing happens outside the loaded world.
    static void ExplodeAtPosition(const glm::vec3& point, float size, float dropThreshold);

    // The rows the last explosion rebuilt in chunk, ascending; empty for a chunk it did not touch.
    static std::vector<std::int32_t> RowsRebuilt(const Chunk& chunk);

    // Stand-ins for the coin flip and the drop draw (tests); the engine's random source otherwise.
    static inline std::function<bool()> coin;
    static inline std::function<float()> draw;

private:
    // A chunk an explosion touched and the rows it rebuilds; reused by every explosion.
    struct Target {
        Chunk* chunk = nullptr;
        ThreadSafeList<std::int32_t> rows;
    };
    std::vector<std::unique_ptr<Target>> targets;
    std::size_t targetsUsed = 0;

    static Explosions& Buffers();
    Target& TargetFor(Chunk& chunk);
    void AddRow(Chunk& chunk, std::int32_t row);
    void AddNeighbourIfOnBorder(Chunk& chunk, bool onBorder, FaceDirection face, std::int32_t row);
};

}  // namespace Kestrovan
