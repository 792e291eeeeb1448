#pragma once
// One authored biome definition: its blocks, height and climate ranges, and its tree, decoration,
// herd and structure settings. Definitions are shared by every column of their biome; the working
// fields (temperature, rainfall, useAlternateHeight, groundHeight) are rewritten by every decode
// and terrain call and mean something only right after the call that set them. Those calls run on
// the terrain worker only.
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "blocks/BlockType.h"
#include "engine/core/AnimationCurve.h"
#include "generation/BiomeType.h"
#include "generation/NoiseData.h"
#include "generation/RawBiomeData.h"

namespace Kestrovan {
class BiomeLayer;
class SimplexNoise;
}  // namespace Kestrovan

namespace Kestrovan::Biomes {

// The world settings GenerateTerrain and GetBlock depend on.
struct WorldLevels {
    int seaLevel = 86;
    int maxTerrainHeight = 12;
    int maxBedrockLevel = 3;
};

template <class G>
concept BlockDrawSource = requires(G& g, int n) {
    { g.NextInt(n) } -> std::convertible_to<int>;
};

class Biome {
public:
    enum class TemperatureCategory : int { Ocean = 0, Cold = 1, Medium = 2, Warm = 3 };

    static constexpr int MaxBiomes = RawBiomeData::MaxBiomes;

    std::vector<bool> decorationUnderwater;
    BiomeType type = BiomeType::Ocean;
    double groundHeight = std::numeric_limits<double>::max();
    BlockType grassBlock = BlockType::Grass;
    BlockType dirtBlock = BlockType::Dirt;
    BlockType stoneBlock = BlockType::Stone;
    bool placeable = true;
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
    bool useAlternateHeight = false;
    int minDirtLayerHeight = 2;
    int maxDirtLayerHeight = 4;
    float minAlternateHeight = 0.3f;
    float maxAlternateHeight = 0.5f;
    int temperature = 0;
    int minTemperature = 0;
    int maxTemperature = 0;
    int rainfall = 30;
    int minRainFall = 0;
    int maxRainFall = 0;
    float weatherDuration = 0.5f;
    float weatherIntensity = 0.5f;
    int minTreeLevel = 0;
    int maxTreeLevel = 0;
    float treesPerChunk = 0.0f;
    TreeType treeType = TreeType::None;
    std::vector<BlockType> decorationTypes;
    std::vector<float> decoratorSpawnCountPerChunk;
    std::vector<float> minDecorationScale;
    std::vector<float> maxDecorationScale;
    std::vector<engine::AnimationCurve> decortionScaleDistribution;
    // Creature kinds (the creatures subsystem's numbering) and their herd settings.
    std::vector<int> herdTypes;
    std::vector<float> herdSpawnChance;
    std::vector<int> minHerdSize;
    std::vector<int> maxHerdSize;
    // Structure kinds by resource name, resolved by the structure placement.
    std::vector<std::string> structureTypes;
    std::vector<float> structureSpawnChance;
    std::vector<int> minStructureSpawnHeight;
    std::vector<int> maxStructureSpawnHeight;
    double terrainMaxHeight = 128.0;
    // Colour of the biome on map pictures (tools).
    std::array<std::uint8_t, 3> mapColour{0, 0, 0};

    static int CreateRawData(int id, int temperature, int rainfall, int height) {
        return RawBiomeData::Create(id, temperature, rainfall, height);
    }
    static int ExtractID(int v) { return RawBiomeData::ExtractID(v); }
    static int ExtractRainfall(int v) { return RawBiomeData::ExtractRainfall(v); }
    static int ExtractTemperature(int v) { return RawBiomeData::ExtractTemperature(v); }
    static int ExtractHeight(int v) { return RawBiomeData::ExtractHeight(v); }
    static bool IsBiomeOceanic(int v) { return RawBiomeData::IsOceanic(v); }

    // Raw data for a land cell: a placeable definition whose open temperature and rainfall ranges
    // hold the values (one draw from layer when several do), else Plains. Reads
    // BiomeManager::Instance's definitions; the scratch lists are per thread.
    static int SelectBiome(int temperature, int rainfall, int height, BiomeLayer& layer);

    static TemperatureCategory GetTemperatureCategory(int temperature) {
        return temperature > 0 ? TemperatureCategory::Warm : TemperatureCategory::Cold;
    }
    TemperatureCategory GetTemperatureCategory() const { return GetTemperatureCategory(temperature); }

    // Sets groundHeight for column (x, z) from the terrain noise.
    void GenerateTerrain(double x, double z, const SimplexNoise& noise, const NoiseData& settings,
                         const WorldLevels& levels);

    // Block at world height y of the column last passed to GenerateTerrain (or whose
    // groundHeight was set). Draws from the caller's generator.
    template <BlockDrawSource Random>
    BlockType GetBlock(int y, Random& random, const WorldLevels& levels) const {
        const double g = groundHeight;
        if (y < levels.maxBedrockLevel) {
            if (y <= 0 || random.NextInt(levels.maxBedrockLevel) == 0) return BlockType::Bedrock;
        }
        if (g < levels.seaLevel && y > g && y < levels.seaLevel) return BlockType::Water;
        const int depth = minDirtLayerHeight + random.NextInt(maxDirtLayerHeight - minDirtLayerHeight);
        if (y < g - depth) return stoneBlock;
        if (y < g - 1) return dirtBlock;
        if (y < g) return grassBlock;
        return BlockType::Air;
    }

    // Index of the first decoration entry of that type, or -1.
    int CanSpawnDecoration(BlockType decoration) const;

    // Pulls height next to the lowest entry more than one block away from it.
    void SmoothHeight(const std::vector<int>& heights, double& height) const;
};

}  // namespace Kestrovan::Biomes
