// Smooth per-vertex light: each mesh vertex averages the lit, non-opaque blocks around the
// corner it sits on, so faces that share a corner share its light.
#include <algorithm>
#include <array>
#include <atomic>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "lighting/LightingManager.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

struct Step {
    std::int32_t dx = 0, dy = 0, dz = 0;
};

// Left, right, up and down of a face as seen from outside, in chunk axes.
struct FaceAxes {
    Step left, right, up, down;
};

FaceAxes AxesOf(FaceDirection face) {
    switch (face) {
        case FaceDirection::Top:
        case FaceDirection::Bottom:
            return {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        case FaceDirection::Front:
        case FaceDirection::Back:
            return {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        case FaceDirection::Right:
            return {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}};
        case FaceDirection::Left:
            return {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
        default:
            return {};
    }
}

Step Normal(FaceDirection face) {
    switch (face) {
        case FaceDirection::Top:
            return {0, 1, 0};
        case FaceDirection::Bottom:
            return {0, -1, 0};
        case FaceDirection::Right:
            return {1, 0, 0};
        case FaceDirection::Left:
            return {-1, 0, 0};
        case FaceDirection::Front:
            return {0, 0, 1};
        case FaceDirection::Back:
            return {0, 0, -1};
        default:
            return {};
    }
}

// Tells on which side of the chunk a coordinate lies along one axis. With a size of 16, -1 gives
// -1, 0 to 15 give 0 and 16 gives 1; anything farther out gives the same result as one block out,
// which is why samples may not reach beyond the adjacent chunk.
std::int32_t Side(std::int32_t v, std::int32_t size) {
    return v < 0 ? -1 : (v >= size ? 1 : 0);
}

}  // namespace

// An opaque block returns true and leaves sum, lit and dark as they were, so it takes no part in
// the average. LightReads::Sample applies the same rules to pointers gathered beforehand; change
// both together, or single vertices and whole light lists will disagree.
bool LightingManager::SampleVertexLight(std::int32_t x, std::int32_t y, std::int32_t z, float& sum,
                                        std::int32_t& lit, std::int32_t& dark, Chunk& chunk) {
    const std::int32_t W = ChunkRegistry::chunkWidth;
    const std::int32_t H = ChunkRegistry::chunkHeight;
    const std::int32_t dx = Side(x, W), dy = Side(y, H), dz = Side(z, W);
    const auto layer = static_cast<std::size_t>(Chunk::NeighbourLayer(dy));
    const auto slot = static_cast<std::size_t>(Chunk::NeighbourSlot(dx, dz));
    // The neighbour table covers the chunks around this one, so the chunk's own blocks are read
    // directly.
    const Chunk* holder =
        (dx == 0 && dy == 0 && dz == 0) ? &chunk : chunk.neighbourChunks[layer][slot].load();
    const bool missing =
        holder != &chunk && (chunk.neighbourChunksNull[layer][slot].load() || holder == nullptr);

    // A missing neighbour counts as fully lit air, which keeps faces at the edge of the loaded
    // world from turning dark.
    std::int32_t light = MaxLight;
    if (!missing) {
        const std::int32_t index = Chunk::ConvertBlockIndex(x - dx * W, y - dy * H, z - dz * W);
        const BlockType type = holder->GetBlockTypeSimple(index);
        // The type alone settles the case of empty blocks, so the block itself is fetched only for
        // the rest. Decorations and transparent blocks pass on to the light reading below.
        if (!Block::IsEmptyType(type)) {
            const Block& block = holder->GetBlockSimple(index);
            if (!block.isDecoration && block.transparency != RenderLayer::Transparent) return true;
        }
        light = holder->lightValues.Get(static_cast<std::size_t>(index));
    }
    // Zero light is counted apart and stays out of the mean: samples of 80 and 0 average to 80,
    // not 40.
    if (light != 0) {
        sum += static_cast<float>(light);
        ++lit;
    } else {
        ++dark;
    }
    return false;
}

namespace {

// The corner average of one vertex; `sample` reads one block and says whether it is opaque.
template <typename Sample>
float CornerLight(FaceDirection face, std::int32_t blockIndex, VertexCorner corner, Sample&& sampleAt) {
    // Samples the vertex's own block, the block in front of the face, the two blocks beside that
    // one towards the corner, and the diagonal between them. An opaque own block adds nothing,
    // while a transparent one contributes its own light.
    float sum = 0.0f;
    std::int32_t lit = 0;
    std::int32_t dark = 0;
    const BlockPosition p = Chunk::ConvertBlockIndex(blockIndex);
    const std::int32_t x = p.x(), y = p.y(), z = p.z();
    auto sample = [&](std::int32_t sx, std::int32_t sy, std::int32_t sz) {
        return sampleAt(sx, sy, sz, sum, lit, dark);
    };

    sample(x, y, z);
    // Without a face direction there is no front block or corner, so the own block and its six
    // direct neighbours are averaged and the corner is ignored.
    if (face == FaceDirection::Last) {
        sample(x, y + 1, z);
        sample(x, y - 1, z);
        sample(x + 1, y, z);
        sample(x - 1, y, z);
        sample(x, y, z + 1);
        sample(x, y, z - 1);
    } else {
        const Step n = Normal(face);
        const std::int32_t fx = x + n.dx, fy = y + n.dy, fz = z + n.dz;
        sample(fx, fy, fz);
        // A vertex of a custom shape has no corner to look towards, so it stops at the own block
        // and the one in front.
        if (corner != VertexCorner::Last) {
            const FaceAxes axes = AxesOf(face);
            const bool leftSide = corner == VertexCorner::TopLeft || corner == VertexCorner::BottomLeft;
            const bool upSide = corner == VertexCorner::TopLeft || corner == VertexCorner::TopRight;
            const Step h = leftSide ? axes.left : axes.right;
            const Step v = upSide ? axes.up : axes.down;
            const bool edgeA = sample(fx + h.dx, fy + h.dy, fz + h.dz);
            const bool edgeB = sample(fx + v.dx, fy + v.dy, fz + v.dz);
            // Two opaque edge blocks close off the corner, and sampling the diagonal behind them
            // would let its light leak through. One open edge is enough for it to count.
            if (!(edgeA && edgeB)) sample(fx + h.dx + v.dx, fy + h.dy + v.dy, fz + h.dz + v.dz);
        }
    }
    // Divides by the lit samples only. With an opaque own block, 90 in front, one edge at 60, the
    // other opaque and the diagonal at 30, the result is 180 / 3 = 60. When nothing is lit it is
    // 0, which also avoids dividing by zero.
    return lit > 0 ? sum / static_cast<float>(lit) : 0.0f;
}

// What SampleVertexLight reads, taken once for a whole light list: the blocks and light of the
// chunk and its 26 neighbours (null when missing) and the definition of every stored type.
struct LightReads {
    // Indexed by layer * 9 + slot, with null for a missing chunk. The pointers own nothing, so the
    // chunks must outlive this object.
    std::array<const std::atomic<std::uint8_t>*, 27> blocks{};
    std::array<const std::atomic<std::uint8_t>*, 27> light{};
    // One entry for each value a byte can hold, so a stored type can index it without a range
    // check.
    std::array<const Block*, 256> definitions{};

    explicit LightReads(const Chunk& chunk) {
        for (std::size_t layer = 0; layer < 3; ++layer) {
            for (std::size_t slot = 0; slot < 9; ++slot) {
                // Index 1 * 9 + 4 = 13 is the chunk itself. This has to match what NeighbourLayer
                // and NeighbourSlot return for zero offsets, because Sample looks up the chunk's
                // own blocks through them.
                const bool centre = layer == 1 && slot == 4;
                const Chunk* holder = centre ? &chunk : chunk.neighbourChunks[layer][slot].load();
                const bool missing =
                    !centre && (chunk.neighbourChunksNull[layer][slot].load() || holder == nullptr);
                if (missing) continue;
                blocks[layer * 9 + slot] = holder->blocks.Data();
                light[layer * 9 + slot] = holder->lightValues.Data();
            }
        }
        for (std::size_t t = 0; t < definitions.size(); ++t) {
            definitions[t] = &BlockDatabase::Definition(static_cast<BlockType>(t));
        }
    }

    bool Sample(std::int32_t x, std::int32_t y, std::int32_t z, float& sum, std::int32_t& lit,
                std::int32_t& dark) const {
        const std::int32_t W = ChunkRegistry::chunkWidth;
        const std::int32_t H = ChunkRegistry::chunkHeight;
        const std::int32_t dx = Side(x, W), dy = Side(y, H), dz = Side(z, W);
        const auto where =
            static_cast<std::size_t>(Chunk::NeighbourLayer(dy) * 9 + Chunk::NeighbourSlot(dx, dz));
        std::int32_t value = LightingManager::MaxLight;
        if (blocks[where] != nullptr) {
            const std::int32_t index = Chunk::ConvertBlockIndex(x - dx * W, y - dy * H, z - dz * W);
            // Relaxed loads keep each byte whole but do not order the block read against the light
            // read, so a change made meanwhile can pair a new block with its old light.
            const std::uint8_t type = blocks[where][index].load(std::memory_order_relaxed);
            if (!Block::IsEmptyType(static_cast<BlockType>(type))) {
                const Block& block = *definitions[type];
                if (!block.isDecoration && block.transparency != RenderLayer::Transparent) return true;
            }
            value = light[where][index].load(std::memory_order_relaxed);
        }
        if (value != 0) {
            sum += static_cast<float>(value);
            ++lit;
        } else {
            ++dark;
        }
        return false;
    }
};

}  // namespace

// Returns the raw average in light units; PopulateLightList is the one that puts it through the
// curve.
float LightingManager::CalculateVertexLight(FaceDirection face, std::int32_t blockIndex, VertexCorner corner,
                                            Chunk& chunk) {
    return CornerLight(face, blockIndex, corner,
                       [&](std::int32_t x, std::int32_t y, std::int32_t z, float& sum, std::int32_t& lit,
                           std::int32_t& dark) { return SampleVertexLight(x, y, z, sum, lit, dark, chunk); });
}

void LightingManager::PopulateLightList(const std::vector<glm::vec3>& positions,
                                        const std::vector<FaceDirection>& faces,
                                        const std::vector<std::int32_t>& blockIndexes,
                                        const std::vector<VertexCorner>& corners,
                                        std::vector<glm::vec2>& lights, Chunk& chunk) {
    // Must come before LightReads is built, since that copies its pointers out of the neighbour
    // table once and would keep outdated ones for the whole list.
    PopulateNeighbourChunks(chunk);
    // The four lists come from one mesh builder pass; a shorter one would be a builder fault,
    // so stop at the shortest rather than read past it.
    const std::size_t count = std::min({positions.size(), faces.size(), blockIndexes.size(), corners.size()});
    lights.reserve(lights.size() + count);
    const LightReads reads(chunk);
    auto sample = [&](std::int32_t x, std::int32_t y, std::int32_t z, float& sum, std::int32_t& lit,
                      std::int32_t& dark) { return reads.Sample(x, y, z, sum, lit, dark); };
    // Corner averages repeat a lot: the curve is evaluated once per distinct one.
    float lastLight = -1.0f;
    // No average is negative, so the starting value of -1 makes the first vertex evaluate the
    // curve and this 0 is never appended.
    float lastIntensity = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float light = CornerLight(faces[i], blockIndexes[i], corners[i], sample);
        // Compares with the previous vertex only: averages of 60, 60, 45, 60 evaluate the curve
        // three times.
        if (light != lastLight) {
            lastLight = light;
            lastIntensity = LightValueToIntensity(light);
        }
        lights.emplace_back(lastIntensity, lastIntensity);
    }
}

}  // namespace Kestrovan
