#pragma once
// The two world reads the light model needs beyond the chunk's own arrays: the ground height of
// a block column (cached in the chunk column's height map) and the step that carries local
// coordinates into the neighbouring chunk.
#include <cstdint>

namespace Kestrovan {

class Chunk;
class HeightMap;

namespace LightingWorld {

// World height of the highest block of the column that is neither empty nor a decoration,
// searched from seaLevel + maxTerrainHeight down to 1; -1 when there is none. x, z inside.
std::int32_t GroundPosition(Chunk& chunk, std::int32_t x, std::int32_t z);
// The same with the chunk column's height map already in hand, for walks over many columns.
std::int32_t GroundPosition(const Chunk& chunk, HeightMap& map, std::int32_t x, std::int32_t z);
std::int32_t CalculateGroundPosition(const Chunk& chunk, std::int32_t x, std::int32_t z);

// Moves chunk and coordinates into the chunk holding the block, one step per axis (x, y, z).
// False when a chunk on the way is not loaded or is being removed.
bool CheckForOverflows(Chunk*& chunk, std::int32_t& x, std::int32_t& y, std::int32_t& z);

}  // namespace LightingWorld
}  // namespace Kestrovan
