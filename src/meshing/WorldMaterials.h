#pragma once
// The chunk materials, in the slot order of the chunk meshes: a block's definition picks its
// slot with materialIndex, and ChunkManager::chunkMaterials takes them in this order (its
// length is the builders' materialCount). Slot 1 is the fading copy of the solid and cut-out
// materials that a chunk's first renderer uses while it fades in; no block draws into it. Main thread.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Kestrovan {

class WorldMaterials {
public:
    enum Slot : std::int32_t { Solid = 0, Fading = 1, SemiTransparent = 2, Transparent = 3, Water = 4 };
    static constexpr std::int32_t SlotCount = 5;

    // The generated block tile strip of this checkout's build.
    static std::filesystem::path BlockTexturePath();
    // Loads the strip (a missing one gives checker layers and an error line) and makes the five
    // materials on the engine's block and water shaders.
    static WorldMaterials Create();
    static WorldMaterials Create(std::shared_ptr<engine::Texture> blockTextures);

    std::shared_ptr<engine::Texture> blockTextures;
    std::array<std::shared_ptr<engine::Material>, SlotCount> materials;

    // Non-owning pointers in slot order, for ChunkManager::chunkMaterials; valid while this lives.
    std::vector<engine::Material*> Pointers() const;
};

}  // namespace Kestrovan
