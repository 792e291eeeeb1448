#pragma once
// Owns the biome definitions and the description of the layer chain; builds the chain for the
// world seed its caller gives (when the world starts and whenever the seed changes), and hands
// its last layer to the biome map.
// GenerateBiomes runs on the main thread; the map is read by the terrain worker.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "generation/Biome.h"
#include "generation/BiomeLayerType.h"
#include "generation/BiomeMap.h"
#include "generation/NoiseData.h"
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan::Biomes {

class BiomeManager : public engine::Component {
public:
    static inline BiomeManager* Instance = nullptr;

    BiomeManager();
    ~BiomeManager() override;

    // Instance = this; loads the authored tables when nothing was set. The chain is built by
    // Initialise, once the world's seed is known.
    void Start() override;
    void Initialise(std::int32_t worldSeed);
    void GenerateBiomes(std::int32_t worldSeed);
    // Builds entries first..end-1 for the world seed. A bad entry logs an error and stops the
    // build: the map keeps answering from the previous chain.
    void GenerateBiomes(int first, int end, std::int32_t worldSeed);

    Biome* GetBiome(BiomeType type) const { return biomes[static_cast<std::size_t>(type)]; }
    Biome::TemperatureCategory GetTemperatureCategory(int id) const;
    Biome::TemperatureCategory GetTemperatureCategory(BiomeType type) const;

    // Reads biomes.json, layers.json and terrain.json from the folder (each falls back on its own).
    void LoadAuthoredData(const std::string& assetsFolder);
    // Takes ownership of the definitions and points `biomes` at them, index = biome id.
    void SetDefinitions(std::vector<Biome> definitions);
    void SetChain(const LayerChainConfig& config);
    static std::string DefaultAssetsFolder();

    std::unique_ptr<BiomeMap> biomeMap;
    std::vector<Biome*> biomes;
    NoiseData terrainHeightNoise;
    std::vector<BiomeLayerType> generationTypes;
    std::vector<int> generationSeeds;
    std::vector<int> parentLayer;
    std::vector<int> otherParameters;
    std::vector<int> secondParameters;
    std::vector<int> thirdParameters;
    std::vector<BiomeLayerPtr> generatedLayers;

private:
    BiomeLayerPtr BuildEntry(int i);
    std::vector<std::unique_ptr<Biome>> ownedBiomes;
};

}  // namespace Kestrovan::Biomes

namespace Kestrovan {
// The world core refers to it from namespace Kestrovan.
using Biomes::BiomeManager;
}  // namespace Kestrovan
