/*
 * Checks how BiomeDataLoader turns the biome, layer chain and terrain noise JSON into tables, and
 * what it logs and falls back to when the input is bad. The Load functions take a path, while the
 * Parse functions take the text and a file name that shows up in the messages, so most cases are
 * written inline. Damage is contained differently per kind: a bad biome or noise field costs only
 * that field, whereas one bad layer entry replaces the whole chain with the default one. Each test
 * opens a LogCapture before it loads anything, because the messages and their number are part of
 * what is checked.
 */
#include "generation/BiomeDataLoader.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "generation/BiomeManager.h"

namespace Kestrovan::Biomes {
namespace {

// Set during static initialisation, before any test runs.
const std::string Assets = BiomeManager::DefaultAssetsFolder();

TEST(BiomeDataLoader, AuthoredFilesLoadCleanly) {
    engine::LogCapture capture;
    const auto biomes = BiomeDataLoader::LoadBiomes(Assets + "/biomes.json");
    const auto chain = BiomeDataLoader::LoadLayerChain(Assets + "/layers.json");
    const auto noise = BiomeDataLoader::LoadTerrainNoise(Assets + "/terrain.json");
    // Warnings count as well as errors, so the shipped files have to load without a single
    // complaint.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
    // An ASSERT, because the checks below index the table by biome type and would read past the
    // end of a shorter one.
    ASSERT_EQ(biomes.size(), static_cast<std::size_t>(BiomeTypeCount));
    // Entry i must have type i: code that looks up a biome by casting its type to an index depends
    // on this order.
    for (int i = 0; i < BiomeTypeCount; ++i)
        EXPECT_EQ(static_cast<int>(biomes[static_cast<std::size_t>(i)].type), i);
    // The layers rely on these never being picked by the climate.
    for (BiomeType fixed : {BiomeType::Ocean, BiomeType::River, BiomeType::Beach})
        EXPECT_FALSE(biomes[static_cast<std::size_t>(fixed)].placeable);
    EXPECT_EQ(biomes[static_cast<std::size_t>(BiomeType::Desert)].grassBlock, BlockType::Sand);
    EXPECT_GT(chain.generationTypes.size(), 10u);
    // The river merge has to be the last layer of the chain, and adding a layer after it would
    // fail here.
    EXPECT_EQ(chain.generationTypes.back(), BiomeLayerType::MergeRivers);
    EXPECT_GT(noise.octaves, 0);
}

TEST(BiomeDataLoader, BadBiomeFieldsAreNamedAndDefaulted) {
    engine::LogCapture capture;
    // One text carries many faults at once, so the test also shows that parsing goes on after each
    // of them. Entry 0 mixes good and bad fields, entry 1 has an unknown type, and entry 2 repeats
    // the first.
    const auto biomes = BiomeDataLoader::ParseBiomes(R"({"biomes": [
        {"type": "Desert", "grassBlock": "Sandstone", "minHeight": "low", "maxHeight": 0.4,
         "minDirtLayerHeight": 5, "maxDirtLayerHeight": 2,
         "decorationTypes": ["Cactus", "Poppy"], "decoratorSpawnCountPerChunk": [1.5]},
        {"type": "Volcano"},
        {"type": "Desert"}
    ]})",
                                                     "biomes.json");
    const Biome& desert = biomes[static_cast<std::size_t>(BiomeType::Desert)];
    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Error,
        "biomes.json: entry 0 (Desert): field 'grassBlock': unknown value 'Sandstone'; keeping the default"));
    EXPECT_EQ(desert.grassBlock, BlockType::Grass);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "biomes.json: entry 0 (Desert): field 'minHeight'"));
    // The good field survives beside its bad neighbours. It also shows that the second, empty
    // Desert entry did not reset the first one.
    EXPECT_FLOAT_EQ(desert.maxHeight, 0.4f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "field 'maxDirtLayerHeight'"));
    // The range 5 to 2 is upside down, so the maximum is raised to the minimum of 5.
    EXPECT_EQ(desert.maxDirtLayerHeight, 5);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "field 'decoratorSpawnCountPerChunk'"));
    // Two decoration types need two entries in each parallel list. The spawn counts have one
    // entry, and 1.5 is no whole number; the underwater list is absent. Both still end up with
    // length 2, so an index valid for the types is valid for them too.
    EXPECT_EQ(desert.decoratorSpawnCountPerChunk.size(), 2u);
    EXPECT_EQ(desert.decorationUnderwater.size(), 2u);
    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Error,
        "biomes.json: entry 1 (Volcano): field 'type': unknown value 'Volcano'; entry skipped"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Desert is defined twice"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no entry for biome Ocean"));
    // Skipped, repeated and absent biomes do not change the table's size; a biome without an entry
    // still has a slot.
    EXPECT_EQ(biomes.size(), static_cast<std::size_t>(BiomeTypeCount));
}

// A misspelt key is named in every file; only what it belongs to pays: a biome field keeps its
// default beside the entry's good fields, while a layer chain cannot be partly used.
TEST(BiomeDataLoader, UnknownKeysAreNamedInEveryFile) {
    {
        engine::LogCapture capture;
        const auto biomes = BiomeDataLoader::ParseBiomes(
            R"({"biomes": [{"type": "Desert", "grasBlock": "Stone", "maxHeight": 0.7}], "climate": 1})",
            "biomes.json");
        EXPECT_TRUE(
            capture.Contains(engine::LogLevel::Error,
                             "biomes.json: entry 0 (Desert): field 'grasBlock': unknown field; ignored"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "biomes.json: unknown section 'climate'"));
        const Biome& desert = biomes[static_cast<std::size_t>(BiomeType::Desert)];
        // Compared with a fresh Biome, so the test keeps working if the default block is changed.
        // The value Stone from the misspelt key must not end up here.
        EXPECT_EQ(desert.grassBlock, Biome{}.grassBlock);
        EXPECT_FLOAT_EQ(desert.maxHeight, 0.7f);
    }
    {
        engine::LogCapture capture;
        const auto chain = BiomeDataLoader::ParseLayerChain(
            R"({"layers": [{"label": "a", "type": "IslandGeneration", "seed": 1, "other": 3, "chance": 2}]})",
            "layers.json");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                     "layers.json: entry 0 (a): field 'chance': unknown field; using the "
                                     "built-in ocean and plains chain"));
        // The layer's other fields are fine, yet the chain is dropped as a whole: each layer
        // builds on its parents, so leaving one out would change what later ones receive.
        EXPECT_EQ(chain.generationTypes, BiomeDataLoader::DefaultLayerChain().generationTypes);
    }
    {
        engine::LogCapture capture;
        const auto n = BiomeDataLoader::ParseTerrainNoise(
            R"({"terrainHeightNoise": {"frequency": 0.03, "amplitude": 1, "persistence": 0.5, "octaves": 3,
                "scale": 2, "givenMax": 0.5, "octave": 9}})",
            "terrain.json");
        EXPECT_TRUE(
            capture.Contains(engine::LogLevel::Error,
                             "terrain.json: section 'terrainHeightNoise': field 'octave': unknown field"));
        // Exactly one error: the unknown key is reported once, and the seven-field section is
        // otherwise accepted, with octaves 3 taken from the right key and not 9 from the wrong
        // one.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(n.octaves, 3);
        EXPECT_DOUBLE_EQ(n.frequency, 0.03);
    }
}

TEST(BiomeDataLoader, UnusableFilesFallBack) {
    engine::LogCapture capture;
    EXPECT_EQ(BiomeDataLoader::LoadBiomes("/nonexistent/biomes.json").size(),
              static_cast<std::size_t>(BiomeTypeCount));
    EXPECT_EQ(BiomeDataLoader::ParseBiomes("{not json", "biomes.json").size(),
              static_cast<std::size_t>(BiomeTypeCount));
    const auto fallback = BiomeDataLoader::DefaultLayerChain();
    EXPECT_EQ(BiomeDataLoader::LoadLayerChain("/nonexistent/layers.json").generationTypes,
              fallback.generationTypes);
    // This text is valid JSON, but its top level is an array where an object with a named section
    // is needed.
    EXPECT_EQ(BiomeDataLoader::ParseTerrainNoise("[]", "terrain.json").octaves,
              BiomeDataLoader::DefaultTerrainNoise().octaves);
    // Four bad inputs give four errors. An unusable biome file is therefore reported once, without
    // a further line for each biome it fails to define. DefaultLayerChain itself logs nothing.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 4u);
}

TEST(BiomeDataLoader, BrokenChainsFallBackWithTheEntryNamed) {
    // A text with one fault, and the part of the message that must name the entry and field at
    // fault.
    struct Case {
        const char* json;
        const char* log;
    };
    // In turn: a parent label that no entry has, a chance of 0, an unknown layer type, and a merge
    // whose other input is index 1, which is the entry itself.
    for (const Case c : {
             Case{R"({"layers": [{"label": "a", "type": "IslandGeneration", "seed": 1, "other": 10},
                                 {"label": "b", "type": "Zoom", "seed": 2, "parent": "c"}]})",
                  "layers.json: entry 1 (b): field 'parent'"},
             Case{R"({"layers": [{"label": "a", "type": "IslandGeneration", "seed": 1, "other": 0}]})",
                  "layers.json: entry 0 (a): field 'other': a chance must be at least 1"},
             Case{R"({"layers": [{"label": "a", "type": "Teleport", "seed": 1}]})",
                  "layers.json: entry 0 (a): field 'type': unknown value 'Teleport'"},
             Case{R"({"layers": [{"label": "a", "type": "IslandGeneration", "seed": 1, "other": 3},
                                 {"label": "m", "type": "MergeRivers", "seed": 2, "parent": "a", "other": 1}]})",
                  "layers.json: entry 1 (m): field 'other': must name an earlier entry"},
         }) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture capture;
        const auto chain = BiomeDataLoader::ParseLayerChain(c.json, "layers.json");
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.log)) << c.log;
        EXPECT_EQ(chain.generationTypes, BiomeDataLoader::DefaultLayerChain().generationTypes);
    }
    // Labels and indices both name parents; the first layer may carry a parent it has no use for.
    engine::LogCapture capture;
    const auto chain = BiomeDataLoader::ParseLayerChain(
        R"({"layers": [{"label": "a", "type": "IslandGeneration", "seed": 1, "other": 3, "parent": 0},
                       {"type": "Zoom", "seed": 2, "parent": 0},
                       {"type": "MergeRivers", "seed": 3, "parent": "#1", "other": "a"}]})",
        "layers.json");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    // The third layer names its parent as "#1", the form that reaches an entry without a label by
    // its index.
    EXPECT_EQ(chain.parentLayer, (std::vector<int>{0, 0, 1}));
    // The meaning of this field depends on the layer type. For the island layer 3 is a chance and
    // stays 3, for the river merge the label "a" becomes index 0, and a layer without the field
    // gets 0.
    EXPECT_EQ(chain.otherParameters, (std::vector<int>{3, 0, 0}));
}

TEST(BiomeDataLoader, TerrainNoiseFieldsAreChecked) {
    engine::LogCapture capture;
    const auto n = BiomeDataLoader::ParseTerrainNoise(
        R"({"terrainHeightNoise": {"frequency": 0.02, "amplitude": 1, "persistence": 0.5, "octaves": 99, "scale": 2}})",
        "terrain.json");
    // The two faults, octaves out of range and givenMax absent, leave the valid fields of the
    // section in use.
    EXPECT_DOUBLE_EQ(n.frequency, 0.02);
    EXPECT_FLOAT_EQ(n.scale, 2.0f);
    // 99 is replaced by the default and not cut down to the upper limit of 16.
    EXPECT_EQ(n.octaves, BiomeDataLoader::DefaultTerrainNoise().octaves);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "terrain.json: section 'terrainHeightNoise': field 'givenMax': missing"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "field 'octaves': must be 0 to 16"));
}

}  // namespace
}  // namespace Kestrovan::Biomes
