#pragma once
// Reads the authored biome definitions (biomes.json), the layer chain (layers.json) and the terrain
// height noise (terrain.json). Every problem is logged with the file, the entry and the field;
// a bad field keeps its default, a bad chain or an unreadable file falls back on a built-in one.
#include <string>
#include <string_view>
#include <vector>

#include "generation/Biome.h"
#include "generation/BiomeLayerType.h"
#include "generation/NoiseData.h"

namespace Kestrovan::Biomes {

class BiomeDataLoader {
public:
    // One definition per BiomeType, index = id.
    static std::vector<Biome> LoadBiomes(const std::string& path);
    static std::vector<Biome> ParseBiomes(std::string_view json, std::string_view fileName);
    static std::vector<Biome> DefaultBiomes();

    static LayerChainConfig LoadLayerChain(const std::string& path);
    static LayerChainConfig ParseLayerChain(std::string_view json, std::string_view fileName);
    // Ocean and plains only: enough for a playable world when the authored chain is unusable.
    static LayerChainConfig DefaultLayerChain();

    static NoiseData LoadTerrainNoise(const std::string& path);
    static NoiseData ParseTerrainNoise(std::string_view json, std::string_view fileName);
    static NoiseData DefaultTerrainNoise();
};

}  // namespace Kestrovan::Biomes
