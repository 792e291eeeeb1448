/*
 * Turns the authored layer chain into linked layer objects and gives the last of them to the biome
 * map. The definitions and the chain must be set first, by Start or by the setters; GenerateBiomes
 * then builds entries in order, and each finds its sources among the layers already in
 * generatedLayers. The world seed is applied once the chain is complete, just before the map
 * receives it. An entry that cannot be built ends the run with an error logged.
 */
#include "generation/BiomeManager.h"

#include <fmt/format.h>

#include "BuildPaths.h"
#include "engine/core/Debug.h"
#include "generation/BiomeDataLoader.h"
#include "generation/layers/AddIslandsLayer.h"
#include "generation/layers/AddRainfallLayer.h"
#include "generation/layers/AddTemperaturesLayer.h"
#include "generation/layers/BeachesLayer.h"
#include "generation/layers/BiomeGenerationLayer.h"
#include "generation/layers/DeepOceanLayer.h"
#include "generation/layers/FuzzyZoomLayer.h"
#include "generation/layers/InitialiseRiversLayer.h"
#include "generation/layers/IslandGenerationLayer.h"
#include "generation/layers/MergeRiversLayer.h"
#include "generation/layers/RemoveExcessOceanLayer.h"
#include "generation/layers/RiverGenerationLayer.h"
#include "generation/layers/SmoothLayer.h"
#include "generation/layers/TemperatureZoomLayer.h"
#include "generation/layers/ZoomLayer.h"

namespace Kestrovan::Biomes {

BiomeManager::BiomeManager() : biomeMap(std::make_unique<BiomeMap>()) {}

BiomeManager::~BiomeManager() {
    // Another manager may have run Start since and taken over Instance; its registration must
    // survive this destructor.
    if (Instance == this) Instance = nullptr;
}

void BiomeManager::Start() {
    Instance = this;
    // Definitions or a chain set before Start suppress the whole load, terrain noise included, so
    // a caller who sets just one of them must supply the rest too.
    if (biomes.empty() && generationTypes.empty()) LoadAuthoredData(DefaultAssetsFolder());
}

void BiomeManager::Initialise(std::int32_t worldSeed) {
    if (!biomeMap) biomeMap = std::make_unique<BiomeMap>();
    GenerateBiomes(worldSeed);
}

void BiomeManager::GenerateBiomes(std::int32_t worldSeed) {
    GenerateBiomes(0, static_cast<int>(generationTypes.size()), worldSeed);
}

void BiomeManager::GenerateBiomes(int first, int end, std::int32_t worldSeed) {
    if (end <= 0) return;
    generatedLayers.clear();
    // References between entries are positions in generatedLayers, which match chain indices only
    // when first is 0. An end beyond the chain is cut to its length.
    for (int i = first; i < end && i < static_cast<int>(generationTypes.size()); ++i) {
        BiomeLayerPtr layer = BuildEntry(i);
        if (!layer) return;  // the map keeps its previous chain
        generatedLayers.push_back(std::move(layer));
    }
    if (generatedLayers.empty()) return;
    const BiomeLayerPtr& last = generatedLayers.back();
    // Seeding starts at the last layer and follows source links, so the last entry has to reach
    // every layer that should vary with the world. It comes before SetGeneratedBiomes so that the
    // map never receives an unseeded chain.
    last->ApplyWorldSeed(static_cast<std::int64_t>(worldSeed));
    if (!biomeMap) biomeMap = std::make_unique<BiomeMap>();
    biomeMap->SetGeneratedBiomes(last);
}

BiomeLayerPtr BiomeManager::BuildEntry(int i) {
    // Reads a required value. A list shorter than generationTypes gives a logged error and false,
    // and leaves out unchanged.
    const auto at = [i](const std::vector<int>& list, const char* name, int& out) {
        if (i < static_cast<int>(list.size())) {
            out = list[static_cast<std::size_t>(i)];
            return true;
        }
        engine::Debug::LogError(fmt::format("Layer chain entry {}: {} has no value for it", i, name));
        return false;
    };
    // The layer being built is not in generatedLayers yet, so the bound also rules out references
    // to itself or to later entries, and no cycle can form. While entry 3 of a full chain is
    // built, only 0 to 2 are accepted.
    const auto earlier = [this, i](int index, const char* name) -> BiomeLayerPtr {
        if (index >= 0 && index < static_cast<int>(generatedLayers.size())) {
            return generatedLayers[static_cast<std::size_t>(index)];
        }
        engine::Debug::LogError(
            fmt::format("Layer chain entry {}: {} {} does not name an earlier entry", i, name, index));
        return nullptr;
    };
    // BiomeDataLoader makes the same check on parsed chains, but a chain passed straight to
    // SetChain has not been through it.
    const auto atLeastOne = [i](int value, const char* name) {
        if (value >= 1) return true;
        engine::Debug::LogError(
            fmt::format("Layer chain entry {}: {} must be at least 1, not {}", i, name, value));
        return false;
    };

    const BiomeLayerType type = generationTypes[static_cast<std::size_t>(i)];
    const int typeNumber = static_cast<int>(type);
    // The enum can hold any int, so a value outside 0 to 15 is stopped here before the switch.
    if (typeNumber < 0 || typeNumber > static_cast<int>(BiomeLayerType::AddRainfall)) {
        engine::Debug::LogError(
            "Unknown layer type detected! If you made a new one add it to this switch statement so it is run "
            "properly");
        return nullptr;
    }
    int seed32 = 0, parentIndex = 0, o = 0, s = 0, t = 0;
    if (!at(generationSeeds, "generationSeeds", seed32)) return nullptr;
    // Parameters a type does not use may be left out.
    if (i < static_cast<int>(otherParameters.size())) o = otherParameters[static_cast<std::size_t>(i)];
    if (i < static_cast<int>(secondParameters.size())) s = secondParameters[static_cast<std::size_t>(i)];
    if (i < static_cast<int>(thirdParameters.size())) t = thirdParameters[static_cast<std::size_t>(i)];
    const std::int64_t seed = seed32;
    BiomeLayerPtr parent;
    // IslandGeneration starts a chain and has no source. Any other kind as the first entry fails,
    // since there is no earlier layer to find.
    if (type != BiomeLayerType::IslandGeneration) {
        if (!at(parentLayer, "parentLayer", parentIndex)) return nullptr;
        parent = earlier(parentIndex, "parent layer");
        if (!parent) return nullptr;
    }

    switch (type) {
        case BiomeLayerType::IslandGeneration:
            if (!atLeastOne(o, "landChance")) return nullptr;
            return std::make_shared<IslandGenerationLayer>(seed, o);
        case BiomeLayerType::FuzzyZoom:
            return std::make_shared<FuzzyZoomLayer>(seed, parent);
        case BiomeLayerType::AddIslands:
            // Only the value 1 turns the flag on; the second parameter is passed as it stands.
            return std::make_shared<AddIslandsLayer>(seed, parent, o == 1, s);
        case BiomeLayerType::Zoom:
            return std::make_shared<ZoomLayer>(seed, parent);
        case BiomeLayerType::RemoveExcessOcean:
            return std::make_shared<RemoveExcessOceanLayer>(seed, parent);
        case BiomeLayerType::AddTemperatures:
            if (!atLeastOne(o, "bandChance")) return nullptr;
            return std::make_shared<AddTemperaturesLayer>(seed, parent, o);
        case BiomeLayerType::DeepOcean:
            return std::make_shared<DeepOceanLayer>(seed, parent);
        case BiomeLayerType::InitialiseRivers:
            return std::make_shared<InitialiseRiversLayer>(seed, parent);
        case BiomeLayerType::BiomeGeneration: {
            // Each lookup runs only if the one before succeeded, so a bad entry logs one error and
            // a null source never reaches the layer. The land comes from parent.
            auto temperature = earlier(o, "temperature source");
            auto rainfall = temperature ? earlier(s, "rainfall source") : nullptr;
            auto height = rainfall ? earlier(t, "height source") : nullptr;
            if (!height) return nullptr;
            return std::make_shared<BiomeGenerationLayer>(seed, parent, temperature, rainfall, height);
        }
        case BiomeLayerType::MagnifyZoom:
            // The last two parameters are flags where only 1 means true: the built-in chain's 10,
            // 1, 1 passes 10, true, true.
            return ZoomLayer::Magnify(seed, parent, o, s == 1, t == 1);
        case BiomeLayerType::RiverGeneration:
            return std::make_shared<RiverGenerationLayer>(seed, parent, o);
        case BiomeLayerType::Smooth:
            return SmoothLayer::RepeatSmooth(seed, parent, o);
        case BiomeLayerType::Beaches:
            return std::make_shared<BeachesLayer>(seed, parent);
        case BiomeLayerType::MergeRivers: {
            auto rivers = earlier(o, "river source");
            if (!rivers) return nullptr;
            return std::make_shared<MergeRiversLayer>(seed, parent, rivers);
        }
        case BiomeLayerType::TemperatureZoom:
            return TemperatureZoomLayer::RepeatTemperatureZoom(seed, parent, o);
        case BiomeLayerType::AddRainfall:
            if (!atLeastOne(o, "bandChance")) return nullptr;
            return std::make_shared<AddRainfallLayer>(seed, parent, o);
    }
    // Each of the 16 kinds returns inside the switch; this is left for a kind that passes the
    // range test but has no case.
    return nullptr;
}

Biome::TemperatureCategory BiomeManager::GetTemperatureCategory(int id) const {
    // Ids outside the list, or with no definition, count as Medium.
    if (id >= 0 && id < static_cast<int>(biomes.size()) && biomes[static_cast<std::size_t>(id)]) {
        return biomes[static_cast<std::size_t>(id)]->GetTemperatureCategory();
    }
    return Biome::TemperatureCategory::Medium;
}

Biome::TemperatureCategory BiomeManager::GetTemperatureCategory(BiomeType type) const {
    // Requires a loaded definition for type; the int overload is the one that handles missing ids.
    return biomes[static_cast<std::size_t>(type)]->GetTemperatureCategory();
}

// A definition's position in the list becomes its biome id, so the order matters. The raw pointers
// in biomes stay valid as ownedBiomes grows because each Biome has its own allocation, but a new
// call destroys the old definitions and any pointer kept to them.
void BiomeManager::SetDefinitions(std::vector<Biome> definitions) {
    ownedBiomes.clear();
    biomes.clear();
    for (auto& d : definitions) {
        ownedBiomes.push_back(std::make_unique<Biome>(std::move(d)));
        biomes.push_back(ownedBiomes.back().get());
    }
}

// Copies the lists only; layers already built stay in use until GenerateBiomes runs again.
void BiomeManager::SetChain(const LayerChainConfig& config) {
    generationTypes = config.generationTypes;
    generationSeeds = config.generationSeeds;
    parentLayer = config.parentLayer;
    otherParameters = config.otherParameters;
    secondParameters = config.secondParameters;
    thirdParameters = config.thirdParameters;
}

// Each of the three files falls back on built-in data separately, so a broken chain does not
// discard good biomes or noise.
void BiomeManager::LoadAuthoredData(const std::string& assetsFolder) {
    SetDefinitions(BiomeDataLoader::LoadBiomes(assetsFolder + "/biomes.json"));
    SetChain(BiomeDataLoader::LoadLayerChain(assetsFolder + "/layers.json"));
    terrainHeightNoise = BiomeDataLoader::LoadTerrainNoise(assetsFolder + "/terrain.json");
}

std::string BiomeManager::DefaultAssetsFolder() {
    // The folder is fixed at build time through KV_SOURCE_DIR.
    return std::string(KV_SOURCE_DIR) + "/assets";
}

}  // namespace Kestrovan::Biomes
