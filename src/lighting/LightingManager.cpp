/*
 * Works out the light of a chunk's blocks in two passes: an estimate down each column from the
 * sky, then a flood fill that spreads light inside the chunk and pulls it in from the six chunks
 * that touch it. CalculateLight runs both under lightingLock, looking up the neighbours first and
 * seeding a queue that the fill drains. The fill writes only to its own chunk, so a neighbour
 * gains light from it only when that neighbour is calculated in turn. Initialise has to run first,
 * because it sets the limits and losses that the arithmetic relies on.
 */
#include "lighting/LightingManager.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include <fmt/format.h>

#include "blocks/Block.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

const Block& Definition(BlockType type) {
    return BlockDatabase::Definition(type);
}

bool IsEmptyOrDecoration(BlockType type) {
    return Block::IsEmptyType(type) || Definition(type).isDecoration;
}

std::size_t At(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

std::int32_t Light(const Chunk& chunk, std::int32_t index) {
    return chunk.lightValues.Get(At(index));
}
// A chunk keeps light in a byte. The column estimate can go below zero under a shaft; the fill
// lifts every such cell to at least MinLight from the cell above it, whether it reads the
// estimate or zero, so a negative estimate is kept as zero.
void SetLight(Chunk& chunk, std::int32_t index, std::int32_t value) {
    chunk.lightValues.Set(At(index), std::clamp(value, 0, LightingManager::MaxStoredLight));
}

// Section scratch of the column estimate: per thread, since the terrain worker runs it without
// the lighting lock while the light worker may run it under the lock.
struct SectionScratch {
    // visible gathers over the whole chunk which sections have something to show; openAbove says,
    // for the current column alone, whether a section has had no solid block so far.
    std::vector<char> visible;
    std::vector<char> openAbove;
};

SectionScratch& Sections() {
    thread_local SectionScratch scratch;
    const auto count = At(std::max(ChunkRegistry::meshCount, 1));
    // Only visible is cleared here, as openAbove is refilled for each column. At least one entry
    // exists even when meshCount is 0.
    scratch.visible.assign(count, 0);
    scratch.openAbove.resize(count);
    return scratch;
}

}  // namespace

LightingManager::LightingManager() = default;

LightingManager::~LightingManager() {
    // Compared first, so that destroying an older manager does not unset a newer one.
    if (Instance == this) Instance = nullptr;
}

void LightingManager::Awake() {
    Instance = this;
    Initialise();
}

void LightingManager::Initialise() {
    // A chunk keeps each light value in one byte.
    if (maxLight > MaxStoredLight) {
        engine::Debug::LogWarning(fmt::format("maxLight {} is above {}, the most a block can hold: using {}",
                                              maxLight, MaxStoredLight, MaxStoredLight));
        maxLight = MaxStoredLight;
    }
    // The functions below read these copies, so a later change to the lower-case settings has no
    // effect until Initialise runs again.
    MaxLight = maxLight;
    MinLight = minLight;
    TransparentLightLoss = transparentLightLoss;
    AirLightLoss = airLightLoss;
    if (lightCurve.length() == 0) lightCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    workerLightQueue.items.reserve(2000);
    mainThreadLightQueue.items.reserve(2000);
}

// The curve is read over 0 to 1: with a MaxLight of 16, a light of 8 is looked up at 0.5.
float LightingManager::LightValueToIntensity(float light) {
    return lightCurve.Evaluate(light / static_cast<float>(MaxLight));
}

// The light left after entering the target block. Solid blocks take none at all, while any other
// block gets at least MinLight however weak the incoming light is.
std::int32_t LightingManager::GetTransmittedLight(BlockType target, std::int32_t incoming, bool downward) {
    std::int32_t loss = AirLightLoss;
    if (!Block::IsEmptyType(target)) {
        switch (Definition(target).transparency) {
            case RenderLayer::Solid:
                return 0;
            case RenderLayer::Transparent:
                loss = TransparentLightLoss;
                break;
            case RenderLayer::SemiTransparent:
                // Full light falling straight down loses only 1 here. With MaxLight 15 and
                // AirLightLoss 2, 15 arrives as 14 from above but as 13 from the side.
                loss = (downward && incoming >= MaxLight) ? 1 : AirLightLoss;
                break;
        }
    }
    return std::max(incoming - loss, MinLight);
}

void LightingManager::UpdateLight(BlockType type, Chunk& chunk, std::int32_t blockIndex, float intensity) {
    const BlockPosition p = Chunk::ConvertBlockIndex(blockIndex);
    UpdateLight(type, chunk, blockIndex, p.x(), p.y(), p.z(), intensity);
}

void LightingManager::UpdateLight(BlockType type, Chunk& chunk, std::int32_t blockIndex, std::int32_t x,
                                  std::int32_t y, std::int32_t z, float intensity) {
    // Air below the ground gets no direct light and has to be lit by the fill. y is local to the
    // chunk, so indexY is added before comparing: y 5 in a chunk at 64 stands for height 69.
    if (type == BlockType::Air && intensity > 0.0f && y + chunk.indexY < chunk.GetGroundPosition(x, z)) {
        intensity = 0.0f;
    }
    SetLight(chunk, blockIndex, static_cast<std::int32_t>(intensity * static_cast<float>(MaxLight)));
}

// Layer 0 is the one above, and dx runs fastest within a layer: slot 0 is dx -1, dz 1, slot 4 the
// middle and slot 8 is dx 1, dz -1. FillLight finds its entries through NeighbourLayer and
// NeighbourSlot, so the orders must agree. Without a registry, all but the chunk itself are marked
// missing.
void LightingManager::PopulateNeighbourChunks(Chunk& chunk) {
    const ChunkRegistry* manager = ChunkRegistry::Instance;
    for (std::int32_t layer = 0; layer < Chunk::NeighbourLayers; ++layer) {
        for (std::int32_t slot = 0; slot < Chunk::NeighbourSlots; ++slot) {
            const std::int32_t dy = 1 - layer;
            const std::int32_t dz = 1 - slot / 3;
            const std::int32_t dx = slot % 3 - 1;
            Chunk* found = nullptr;
            bool missing = true;
            if (dx == 0 && dy == 0 && dz == 0) {
                found = &chunk;
                missing = false;
            } else if (manager != nullptr) {
                bool notFound = false;
                found = manager->GetChunk(chunk.regionIndex, chunk.chunkIndex.x() + dx,
                                          chunk.chunkIndex.y() + dy, chunk.chunkIndex.z() + dz, notFound);
                missing = notFound || found == nullptr;
                if (missing) found = nullptr;
            }
            chunk.neighbourChunks[At(layer)][At(slot)].store(found);
            chunk.neighbourChunksNull[At(layer)][At(slot)].store(missing);
        }
    }
}

void LightingManager::PopulateInitialLightLevels(Chunk& chunk) {
    if (LightingDisabled()) return;
    const std::int32_t W = ChunkRegistry::chunkWidth;
    const std::int32_t H = ChunkRegistry::chunkHeight;
    const std::int32_t meshHeight = std::max(ChunkRegistry::meshHeight, 1);
    const std::int32_t meshCount = ChunkRegistry::meshCount;
    SectionScratch& sections = Sections();
    auto& visible = sections.visible;
    auto& openAbove = sections.openAbove;

    // Neighbours of the open-sky rule that are solid enough to wall a shaft in.
    auto walled = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        Chunk* holder = &chunk;
        // A neighbour that the overflow check cannot resolve counts as open, not as a wall.
        if (!ChunkRegistry::CheckForOverflows(holder, x, y, z)) return 0;
        return IsEmptyOrDecoration(holder->GetBlockTypeSimple(x, y, z)) ? 0 : 1;
    };

    for (std::int32_t x = 0; x < W; ++x) {
        for (std::int32_t z = 0; z < W; ++z) {
            // Ground height relative to this chunk: 70 in a chunk at 64 is local 6. It may lie
            // outside the chunk, which then is wholly above or below ground in this column.
            const std::int32_t ground = chunk.GetGroundPosition(x, z) - chunk.indexY;
            std::fill(openAbove.begin(), openAbove.end(), 1);
            // Top down, because each cell's estimate is taken from the cell above it and each
            // section's visibility can depend on the section above.
            for (std::int32_t y = H - 1; y >= 0; --y) {
                const std::int32_t s = y / meshHeight;
                const std::int32_t index = Chunk::ConvertBlockIndex(x, y, z);
                const RenderLayer layer = chunk.GetBlockSimple(index).transparency;
                if (layer == RenderLayer::Solid) {
                    SetLight(chunk, index, 0);
                    // A solid block shows its section when it is the ground itself, or when it
                    // lies in the section's bottom row and the section above is still open in this
                    // column. With a meshHeight of 16, y 32 is the bottom row of section 2 and
                    // looks at section 3. The limit on s also keeps s + 1 in range.
                    if (y == ground || (y % meshHeight == 0 && s < meshCount - 2 && openAbove[At(s + 1)])) {
                        visible[At(s)] = 1;
                    }
                    openAbove[At(s)] = 0;
                } else if (y > ground) {
                    if (y == H - 1) {
                        // The top row has no cell above it in this chunk, so above ground it
                        // starts at full light; the chunk overhead is not consulted.
                        SetLight(chunk, index, MaxLight);
                    } else {
                        const std::int32_t above = Light(chunk, Chunk::ConvertBlockIndex(x, y + 1, z));
                        // Open sky reaches the bottom of a shaft: a walled cell is one short of
                        // full, and the cells below it keep that rather than losing a block's
                        // worth of light each, which left a shaft four deep in the dark.
                        if (above >= MaxLight - 1) {
                            // Two walls are enough, so the later sides are looked up only while
                            // fewer have been found. With MaxLight 15 a walled cell gets 14; the
                            // cell below still passes the test for 14, and returns to 15 if it has
                            // fewer than two walls.
                            std::int32_t count = walled(x + 1, y, z) + walled(x - 1, y, z);
                            if (count < 2) count += walled(x, y, z + 1);
                            if (count <= 1) count += walled(x, y, z - 1);
                            SetLight(chunk, index, count >= 2 ? MaxLight - 1 : MaxLight);
                        } else if (above > MinLight) {
                            SetLight(chunk, index, above - AirLightLoss);
                        }
                    }
                    visible[At(s)] = 1;
                } else {
                    SetLight(chunk, index, 0);
                    // At or below the ground, only a transparent block can hand visibility down,
                    // one section at a time, and only through a section that is visible and open
                    // in this column.
                    if (layer == RenderLayer::Transparent && !visible[At(s)] && s + 1 < meshCount &&
                        visible[At(s + 1)] && openAbove[At(s + 1)]) {
                        visible[At(s)] = 1;
                    }
                }
            }
        }
    }
    chunk.isMeshVisible.assign(visible.begin(), visible.end());
}

void LightingManager::SeedLightQueue(LightQueue& queue, Chunk& chunk) {
    const std::int32_t W = ChunkRegistry::chunkWidth;
    const std::int32_t H = ChunkRegistry::chunkHeight;
    const std::int32_t W2 = ChunkRegistry::squaredWidth;
    for (std::int32_t x = 0; x < W; ++x) {
        for (std::int32_t z = 0; z < W; ++z) {
            for (std::int32_t y = H - 1; y >= 0; --y) {
                const std::int32_t index = Chunk::ConvertBlockIndex(x, y, z);
                // Border cells are queued whatever their light, because FillLight pulls light from
                // other chunks only for cells it pops.
                if (x == 0 || y == 0 || x == W - 1 || z == 0 || y == H - 1 || z == W - 1) {
                    queue.Push(index);
                    continue;
                }
                const std::int32_t light = Light(chunk, index);
                if (light <= MinLight) continue;
                // A drop of one is not worth queueing: a cell of 10 among neighbours of 9 is
                // skipped, but a neighbour of 8 queues it. The index steps are 1 along x, W along
                // z and W2 along y.
                const std::int32_t dimmer = light - 1;
                // Interior blocks: all six neighbours lie inside the chunk.
                if (Light(chunk, index - 1) < dimmer || Light(chunk, index + 1) < dimmer ||
                    Light(chunk, index - W) < dimmer || Light(chunk, index + W) < dimmer ||
                    Light(chunk, index - W2) < dimmer || Light(chunk, index + W2) < dimmer) {
                    queue.Push(index);
                }
            }
        }
    }
}

// index is a border cell of this chunk and neighbourIndex the cell touching it on the other side.
// Only this chunk's cell is changed, and it is only ever raised.
void LightingManager::PullLightAcrossBorder(Chunk& chunk, std::int32_t layer, std::int32_t slot,
                                            std::int32_t index, std::int32_t neighbourIndex, bool downward) {
    if (chunk.neighbourChunksNull[At(layer)][At(slot)].load()) return;
    const Chunk* neighbour = chunk.neighbourChunks[At(layer)][At(slot)].load();
    if (neighbour == nullptr || neighbour->lightValues.empty()) {
        // A neighbour that exists but has no light values yet is passed over without being marked
        // missing, so later cells and passes can still use it.
        chunk.neighbourChunksNull[At(layer)][At(slot)].store(neighbour == nullptr);
        return;
    }
    const std::int32_t own = Light(chunk, index);
    const std::int32_t theirs = Light(*neighbour, neighbourIndex);
    // A gap within one air step brings nothing through air: with a loss of 2, a 12 across the
    // border arrives as 10, which a cell of 10 already has.
    if (theirs == own || std::abs(theirs - own) <= AirLightLoss) return;
    const std::int32_t carried =
        GetTransmittedLight(chunk.GetBlockTypeSimple(index), std::max(theirs, own), downward);
    if (own < carried) SetLight(chunk, index, carried);
}

// Light is only raised here, and a cell is queued again only after a rise, so the queue runs dry.
// It also means the fill cannot darken anything: after light has been taken away, the estimate
// must be made anew before the fill.
void LightingManager::FillLight(LightQueue& queue, Chunk& chunk) {
    const std::int32_t W = ChunkRegistry::chunkWidth;
    const std::int32_t H = ChunkRegistry::chunkHeight;
    const std::int32_t W2 = ChunkRegistry::squaredWidth;
    const std::int32_t up = Chunk::NeighbourLayer(1);
    const std::int32_t level = Chunk::NeighbourLayer(0);
    const std::int32_t down = Chunk::NeighbourLayer(-1);

    auto spread = [&](std::int32_t from, std::int32_t to, bool downward) {
        const std::int32_t light = Light(chunk, from);
        const std::int32_t target = Light(chunk, to);
        if (target == light) return;
        const std::int32_t carried = GetTransmittedLight(chunk.GetBlockTypeSimple(to), light, downward);
        if (target >= carried) return;
        SetLight(chunk, to, carried);
        // A cell at or below AirLightLoss could pass on no more than the MinLight floor through
        // air, so it is not queued.
        if (carried > AirLightLoss) queue.Push(to);
    };

    while (!queue.Empty()) {
        const std::int32_t index = queue.Pop();
        // Undoes index = y * W2 + z * W + x. With W 16, 533 gives y 2, leaving 21, so z 1 and x 5.
        const std::int32_t y = index / W2;
        const std::int32_t z = (index - y * W2) / W;
        const std::int32_t x = index - y * W2 - z * W;

        // The borders come before the spreading, so light pulled in moves on in the same step. The
        // partner cell lies on the opposite face: x 0 touches x W - 1. A corner cell pulls from
        // three chunks.
        if (x == 0)
            PullLightAcrossBorder(chunk, level, Chunk::NeighbourSlot(-1, 0), index, index + W - 1, false);
        if (x == W - 1)
            PullLightAcrossBorder(chunk, level, Chunk::NeighbourSlot(1, 0), index, index - (W - 1), false);
        if (y == 0)
            PullLightAcrossBorder(chunk, down, Chunk::NeighbourSlot(0, 0), index, index + (H - 1) * W2,
                                  false);
        // Light from the chunk above falls straight down, so it is treated as downward, like the
        // spread to the cell below.
        if (y == H - 1)
            PullLightAcrossBorder(chunk, up, Chunk::NeighbourSlot(0, 0), index, index - (H - 1) * W2, true);
        if (z == 0)
            PullLightAcrossBorder(chunk, level, Chunk::NeighbourSlot(0, -1), index, index + (W - 1) * W,
                                  false);
        if (z == W - 1)
            PullLightAcrossBorder(chunk, level, Chunk::NeighbourSlot(0, 1), index, index - (W - 1) * W,
                                  false);

        // Solid cells hold 0, so they stop here when MinLight is above 0.
        if (Light(chunk, index) < MinLight) continue;
        if (x > 0) spread(index, index - 1, false);
        if (x < W - 1) spread(index, index + 1, false);
        if (y > 0) spread(index, index - W2, true);
        if (y < H - 1) spread(index, index + W2, false);
        if (z > 0) spread(index, index - W, false);
        if (z < W - 1) spread(index, index + W, false);
    }
    queue.Clear();
}

void LightingManager::CalculateLight(Chunk& chunk, bool onMainThread) {
    // Leaves before any of the chunk's flags change.
    if (disableAllLighting) return;
    {
        std::lock_guard lock(lightingLock);
        LightQueue& queue = onMainThread ? mainThreadLightQueue : workerLightQueue;
        try {
            chunk.meshNeedsLight = false;
            PopulateNeighbourChunks(chunk);
            // On a first calculation the levels already in the chunk are used as they are; the
            // estimate is made again only for a chunk lit before or one marked for relighting.
            if (chunk.lightingCalculated || chunk.reLightChunk) PopulateInitialLightLevels(chunk);
            SeedLightQueue(queue, chunk);
            FillLight(queue, chunk);
        } catch (const std::exception& failure) {
            // Emptied so that leftover indices are not applied to the next chunk. The rethrow
            // releases the lock and skips the flags below, so a relight request stays set.
            queue.Clear();
            engine::Debug::LogError(chunk.chunkIndex.ToString());
            engine::Debug::LogError(failure.what());
            throw;
        }
        chunk.lightingCalculated = true;
    }
    chunk.meshNeedsCalculated = true;
    chunk.reLightChunk = false;
}

}  // namespace Kestrovan
