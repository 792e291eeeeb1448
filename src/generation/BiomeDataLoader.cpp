#include "generation/BiomeDataLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/AssetReader.h"
#include "engine/core/Debug.h"

// The authored layer chain (assets/layers.json), read bottom to top. Scales are blocks per cell.
//
//   Land (1:4096 -> 1:256): IslandGeneration (1 in 10 land) -> FuzzyZoom -> AddIslands -> Zoom ->
//     AddIslands x3 -> RemoveExcessOcean -> AddIslands -> MagnifyZoom x2 (with islands) ->
//     AddIslands. Continents and seas of varied size; RemoveExcessOcean breaks up open water.
//   Hills (1:1024 -> 1:256): IslandGeneration (1 in 4) -> MagnifyZoom x2. Its cells become the
//     height class, which selects a biome's alternate (hilly) range.
//   Temperature (1:1024 -> 1:256): AddTemperatures -> TemperatureZoom x2. Blending puts a band of
//     medium values between hot and cold cells, so deserts and savannas never touch taiga.
//   Rainfall (1:512 -> 1:256): AddRainfall -> TemperatureZoom.
//   Biomes (1:256 -> 1:1): BiomeGeneration (land, temperature, rainfall, hills) -> DeepOcean ->
//     Zoom x5 -> Beaches (at 1:8) -> Zoom x3 -> Smooth.
//   Rivers (1:256 -> 1:1): InitialiseRivers on the rainfall map -> MagnifyZoom x7 ->
//     RiverGeneration (at 1:2) -> Smooth -> Zoom; MergeRivers lays them over land only, so every
//     river ends where it meets the sea.
//
// The layers only follow `source` links when the world seed is applied, and BiomeGeneration does
// not seed its climate sources. So the climate chains hang below the river chain by their unused
// source links (AddTemperatures reads hills, AddRainfall reads temperature, InitialiseRivers reads
// rainfall): MergeRivers, the last entry, reaches every layer and the whole map follows the seed.
//
// Entries name their parent by label (or index); "other", "second" and "third" are the three
// parameters, and for BiomeGeneration and MergeRivers they name layers too.

namespace Kestrovan::Biomes {

namespace {

using nlohmann::json;

// Bad fields of a biome keep their defaults; the rest of the entry is used.
constexpr std::string_view KeepsDefault = "keeping the default";
constexpr std::string_view BuiltInBiomes = "using the built-in ocean and plains";
constexpr std::string_view BuiltInChain = "using the built-in ocean and plains chain";
constexpr std::string_view BuiltInNoise = "using the built-in terrain noise";

void LogAll(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) engine::Debug::LogError(error);
}

// The file's text, or none with the reason and the fallback logged.
std::optional<std::string> ReadText(const std::string& path, std::string_view fallback) {
    std::string error;
    auto text = AssetReader::ReadFile(path, error);
    if (!text) engine::Debug::LogError(fmt::format("{}; {}", error, fallback));
    return text;
}

// The parsed document, or none with the reason and the fallback logged.
std::optional<json> ParseText(std::string_view text, std::string_view fileName, std::string_view fallback) {
    std::string error;
    auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document) engine::Debug::LogError(fmt::format("{}; {}", error, fallback));
    return document;
}

std::optional<float> AsFloat(const json& v) {
    return v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt;
}
std::optional<int> AsInt(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const auto value = v.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}
std::optional<bool> AsBool(const json& v) {
    return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
}
std::optional<BlockType> AsBlock(const json& v) {
    return v.is_string() ? ParseBlockType(v.get<std::string>()) : std::nullopt;
}
std::optional<std::string> AsString(const json& v) {
    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
}
// A distribution curve: a list of [time, value] or [time, value, inTangent, outTangent] keys.
std::optional<engine::AnimationCurve> AsCurve(const json& v) {
    if (!v.is_array()) return std::nullopt;
    engine::AnimationCurve curve;
    for (const json& key : v) {
        if (!key.is_array() || key.size() < 2 || key.size() > 4) return std::nullopt;
        float parts[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < key.size(); ++k) {
            if (!key[k].is_number()) return std::nullopt;
            parts[k] = key[k].get<float>();
        }
        curve.AddKey(engine::Keyframe(parts[0], parts[1], parts[2], parts[3]));
    }
    return curve;
}

Biome DefaultDefinition(BiomeType type) {
    Biome b;
    b.type = type;
    b.placeable = false;
    b.minHeight = 0.1f;
    b.maxHeight = 0.4f;
    b.mapColour = {128, 160, 96};
    if (type == BiomeType::Ocean) {
        b.minHeight = -2.0f;
        b.maxHeight = -0.5f;
        b.minAlternateHeight = -3.5f;
        b.maxAlternateHeight = -2.0f;
        b.grassBlock = BlockType::Sand;
        b.dirtBlock = BlockType::Sand;
        b.mapColour = {32, 64, 160};
    } else if (type == BiomeType::River) {
        b.minHeight = -0.4f;
        b.maxHeight = -0.15f;
        b.grassBlock = BlockType::Sand;
        b.mapColour = {64, 128, 255};
    } else if (type == BiomeType::Beach) {
        b.minHeight = 0.0f;
        b.maxHeight = 0.08f;
        b.grassBlock = BlockType::Sand;
        b.dirtBlock = BlockType::Sand;
        b.mapColour = {230, 220, 150};
    }
    return b;
}

// Keeps the per-decoration, per-herd and per-structure lists as long as the list they describe,
// so the placement code can index them together.
template <class T>
void MatchLength(AssetReader& r, const char* field, std::vector<T>& list, std::size_t length, T fill) {
    if (list.size() == length) return;
    r.Error(field, fmt::format("has {} entries for {} kinds", list.size(), length),
            "padding or cutting to match");
    list.resize(length, fill);
}

void MatchLength(AssetReader& r, const char* field, std::vector<bool>& list, std::size_t length) {
    if (list.size() == length) return;
    r.Error(field, fmt::format("has {} entries for {} kinds", list.size(), length),
            "padding or cutting to match");
    list.resize(length, false);
}

void ReadBiome(AssetReader& r, Biome& b) {
    r.Accept("type");
    r.Array("decorationUnderwater", b.decorationUnderwater, AsBool);
    r.Enum("grassBlock", b.grassBlock, ParseBlockType);
    r.Enum("dirtBlock", b.dirtBlock, ParseBlockType);
    r.Enum("stoneBlock", b.stoneBlock, ParseBlockType);
    r.Bool("placeable", b.placeable);
    r.Number("minHeight", b.minHeight);
    r.Number("maxHeight", b.maxHeight);
    r.Number("minDirtLayerHeight", b.minDirtLayerHeight);
    r.Number("maxDirtLayerHeight", b.maxDirtLayerHeight);
    r.Number("minAlternateHeight", b.minAlternateHeight);
    r.Number("maxAlternateHeight", b.maxAlternateHeight);
    r.Number("minTemperature", b.minTemperature);
    r.Number("maxTemperature", b.maxTemperature);
    r.Number("minRainFall", b.minRainFall);
    r.Number("maxRainFall", b.maxRainFall);
    r.Number("weatherDuration", b.weatherDuration);
    r.Number("weatherIntensity", b.weatherIntensity);
    r.Number("minTreeLevel", b.minTreeLevel);
    r.Number("maxTreeLevel", b.maxTreeLevel);
    r.Number("treesPerChunk", b.treesPerChunk);
    r.Enum("treeType", b.treeType, ParseTreeType);
    r.Array("decorationTypes", b.decorationTypes, AsBlock);
    r.Array("decoratorSpawnCountPerChunk", b.decoratorSpawnCountPerChunk, AsFloat);
    r.Array("minDecorationScale", b.minDecorationScale, AsFloat);
    r.Array("maxDecorationScale", b.maxDecorationScale, AsFloat);
    r.Array("decortionScaleDistribution", b.decortionScaleDistribution, AsCurve);
    r.Array("herdTypes", b.herdTypes, AsInt);
    r.Array("herdSpawnChance", b.herdSpawnChance, AsFloat);
    r.Array("minHerdSize", b.minHerdSize, AsInt);
    r.Array("maxHerdSize", b.maxHerdSize, AsInt);
    r.Array("structureTypes", b.structureTypes, AsString);
    r.Array("structureSpawnChance", b.structureSpawnChance, AsFloat);
    r.Array("minStructureSpawnHeight", b.minStructureSpawnHeight, AsInt);
    r.Array("maxStructureSpawnHeight", b.maxStructureSpawnHeight, AsInt);
    r.Number("terrainMaxHeight", b.terrainMaxHeight);
    std::vector<int> colour;
    r.Array("mapColour", colour, AsInt);
    if (!colour.empty()) {
        if (colour.size() == 3 &&
            std::all_of(colour.begin(), colour.end(), [](int c) { return c >= 0 && c <= 255; })) {
            for (std::size_t k = 0; k < 3; ++k) b.mapColour[k] = static_cast<std::uint8_t>(colour[k]);
        } else {
            r.Error("mapColour", "expected three values 0 to 255");
        }
    }
    r.RejectUnknownKeys("ignored");

    if (b.minDirtLayerHeight < 0) {
        r.Error("minDirtLayerHeight", "must not be negative", "using 0");
        b.minDirtLayerHeight = 0;
    }
    if (b.maxDirtLayerHeight < b.minDirtLayerHeight) {
        // A negative draw bound would fail in every column of the biome.
        r.Error("maxDirtLayerHeight", "is below minDirtLayerHeight", "using minDirtLayerHeight");
        b.maxDirtLayerHeight = b.minDirtLayerHeight;
    }
    const std::size_t decorations = b.decorationTypes.size();
    MatchLength(r, "decorationUnderwater", b.decorationUnderwater, decorations);
    MatchLength(r, "decoratorSpawnCountPerChunk", b.decoratorSpawnCountPerChunk, decorations, 0.0f);
    MatchLength(r, "minDecorationScale", b.minDecorationScale, decorations, 1.0f);
    MatchLength(r, "maxDecorationScale", b.maxDecorationScale, decorations, 1.0f);
    MatchLength(r, "decortionScaleDistribution", b.decortionScaleDistribution, decorations,
                engine::AnimationCurve::Linear(0, 0, 1, 1));
    const std::size_t herds = b.herdTypes.size();
    MatchLength(r, "herdSpawnChance", b.herdSpawnChance, herds, 0.0f);
    MatchLength(r, "minHerdSize", b.minHerdSize, herds, 1);
    MatchLength(r, "maxHerdSize", b.maxHerdSize, herds, 1);
    const std::size_t structures = b.structureTypes.size();
    MatchLength(r, "structureSpawnChance", b.structureSpawnChance, structures, 0.0f);
    MatchLength(r, "minStructureSpawnHeight", b.minStructureSpawnHeight, structures, 0);
    MatchLength(r, "maxStructureSpawnHeight", b.maxStructureSpawnHeight, structures, 0);
}

}  // namespace

std::vector<Biome> BiomeDataLoader::DefaultBiomes() {
    std::vector<Biome> biomes;
    for (int i = 0; i < BiomeTypeCount; ++i) biomes.push_back(DefaultDefinition(static_cast<BiomeType>(i)));
    return biomes;
}

std::vector<Biome> BiomeDataLoader::LoadBiomes(const std::string& path) {
    const auto text = ReadText(path, BuiltInBiomes);
    if (!text) return DefaultBiomes();
    return ParseBiomes(*text, path);
}

std::vector<Biome> BiomeDataLoader::ParseBiomes(std::string_view text, std::string_view fileName) {
    const auto document = ParseText(text, fileName, BuiltInBiomes);
    if (!document) return DefaultBiomes();
    const json& root = *document;
    if (!root.is_object() || !root.contains("biomes") || !root["biomes"].is_array()) {
        engine::Debug::LogError(
            fmt::format("{}: expected an object with a \"biomes\" list; {}", fileName, BuiltInBiomes));
        return DefaultBiomes();
    }
    std::vector<std::string> errors;
    AssetReader sections(root, std::string(fileName), errors);
    sections.Accept("biomes");
    sections.RejectUnknownSections();
    std::vector<Biome> biomes = DefaultBiomes();
    std::vector<bool> seen(BiomeTypeCount, false);
    const json& list = root["biomes"];
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& entry = list[k];
        const bool named = entry.is_object() && entry.contains("type") && entry["type"].is_string();
        const std::string name = named ? entry["type"].get<std::string>() : std::string();
        const std::string context = AssetReader::EntryContext(fileName, k, name);
        if (!entry.is_object()) {
            errors.push_back(fmt::format("{}: expected an object, found {}; entry skipped", context,
                                         AssetReader::KindOf(entry)));
            continue;
        }
        // Without a type the entry belongs to no biome; every other bad field keeps its default.
        AssetReader typeReader(entry, context, errors, "entry skipped");
        BiomeType type = BiomeType::Last;
        typeReader.Enum("type", type, ParseBiomeType, true);
        if (typeReader.failed()) continue;
        AssetReader r(entry, context, errors, std::string(KeepsDefault));
        const auto id = static_cast<std::size_t>(type);
        if (seen[id]) {
            r.Error("type", fmt::format("{} is defined twice", name), "the later entry is skipped");
            continue;
        }
        seen[id] = true;
        Biome b;  // authored entries start from the class defaults, not the fallback's
        b.type = type;
        ReadBiome(r, b);
        biomes[id] = std::move(b);
    }
    for (int i = 0; i < BiomeTypeCount; ++i) {
        if (!seen[static_cast<std::size_t>(i)]) {
            errors.push_back(fmt::format("{}: no entry for biome {}; using a built-in unplaceable definition",
                                         fileName, BiomeTypeName(static_cast<BiomeType>(i))));
        }
    }
    LogAll(errors);
    return biomes;
}

LayerChainConfig BiomeDataLoader::DefaultLayerChain() {
    LayerChainConfig c;
    const auto add = [&c](BiomeLayerType type, int seed, int parent, int o = 0, int s = 0, int t = 0) {
        c.generationTypes.push_back(type);
        c.generationSeeds.push_back(seed);
        c.parentLayer.push_back(parent);
        c.otherParameters.push_back(o);
        c.secondParameters.push_back(s);
        c.thirdParameters.push_back(t);
    };
    // Land mask values 0 and 1 are already the raw data of ocean and plains.
    add(BiomeLayerType::IslandGeneration, 1, 0, 10);
    add(BiomeLayerType::FuzzyZoom, 2000, 0);
    add(BiomeLayerType::AddIslands, 1, 1, 1, 2);
    add(BiomeLayerType::Zoom, 2001, 2);
    add(BiomeLayerType::RemoveExcessOcean, 2, 3);
    add(BiomeLayerType::MagnifyZoom, 2002, 4, 10, 1, 1);
    add(BiomeLayerType::Smooth, 1000, 5, 1);
    return c;
}

LayerChainConfig BiomeDataLoader::LoadLayerChain(const std::string& path) {
    const auto text = ReadText(path, BuiltInChain);
    if (!text) return DefaultLayerChain();
    return ParseLayerChain(*text, path);
}

LayerChainConfig BiomeDataLoader::ParseLayerChain(std::string_view text, std::string_view fileName) {
    const auto document = ParseText(text, fileName, BuiltInChain);
    if (!document) return DefaultLayerChain();
    const json& root = *document;
    if (!root.is_object() || !root.contains("layers") || !root["layers"].is_array() ||
        root["layers"].empty()) {
        engine::Debug::LogError(fmt::format("{}: expected an object with a non-empty \"layers\" list; {}",
                                            fileName, BuiltInChain));
        return DefaultLayerChain();
    }
    // A chain with a broken link cannot be partly used: any error falls back on the built-in one.
    std::vector<std::string> errors;
    const auto fail = [&errors] {
        LogAll(errors);
        return DefaultLayerChain();
    };
    AssetReader sections(root, std::string(fileName), errors, std::string(BuiltInChain));
    sections.Accept("layers");
    sections.RejectUnknownSections();
    if (sections.failed()) return fail();
    LayerChainConfig c;
    std::map<std::string, int, std::less<>> labels;
    const json& list = root["layers"];
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const json& entry = list[static_cast<std::size_t>(i)];
        std::string name = fmt::format("#{}", i);
        if (!entry.is_object()) {
            errors.push_back(
                fmt::format("{}: expected an object, found {}; {}",
                            AssetReader::EntryContext(fileName, static_cast<std::size_t>(i), name),
                            AssetReader::KindOf(entry), BuiltInChain));
            return fail();
        }
        if (entry.contains("label") && entry["label"].is_string()) name = entry["label"].get<std::string>();
        AssetReader r(entry, AssetReader::EntryContext(fileName, static_cast<std::size_t>(i), name), errors,
                      std::string(BuiltInChain));
        r.String("label", name);
        auto type = BiomeLayerType::IslandGeneration;
        r.Enum("type", type, ParseBiomeLayerType, true);
        if (r.failed()) return fail();

        // A whole number, or for layer references the label or index of an earlier entry.
        const auto number = [&](const char* field, bool layerReference, int& out) -> bool {
            const json* v = r.Get(field);
            if (!v) {
                out = 0;
                return !layerReference;
            }
            if (layerReference && v->is_string()) {
                const auto it = labels.find(v->get<std::string>());
                if (it == labels.end()) return false;
                out = it->second;
                return true;
            }
            const auto value = AsInt(*v);
            if (!value) return false;
            out = *value;
            return !layerReference || (out >= 0 && out < i);
        };
        const auto wrong = [&](const char* field, std::string_view what) {
            r.Error(field, what);
            return fail();
        };
        const bool usesParent = type != BiomeLayerType::IslandGeneration;
        r.Accept("parent");  // known to every entry; a chain's first layer simply has no use for it
        const bool otherIsLayer =
            type == BiomeLayerType::BiomeGeneration || type == BiomeLayerType::MergeRivers;
        const bool secondThirdAreLayers = type == BiomeLayerType::BiomeGeneration;
        int seed = 0, parent = 0, o = 0, s = 0, t = 0;
        if (!r.Has("seed") || !number("seed", false, seed)) return wrong("seed", "expected a whole number");
        if (usesParent && !number("parent", true, parent))
            return wrong("parent", "must name an earlier entry by label or index");
        if (!number("other", otherIsLayer, o))
            return wrong("other", otherIsLayer ? "must name an earlier entry" : "expected a whole number");
        if (!number("second", secondThirdAreLayers, s))
            return wrong("second",
                         secondThirdAreLayers ? "must name an earlier entry" : "expected a whole number");
        if (!number("third", secondThirdAreLayers, t))
            return wrong("third",
                         secondThirdAreLayers ? "must name an earlier entry" : "expected a whole number");
        const bool chance = type == BiomeLayerType::IslandGeneration ||
                            type == BiomeLayerType::AddTemperatures || type == BiomeLayerType::AddRainfall;
        if (chance && o < 1) return wrong("other", "a chance must be at least 1");
        if (!labels.emplace(name, i).second) return wrong("label", "is used twice");
        r.RejectUnknownKeys();
        if (r.failed()) return fail();

        c.generationTypes.push_back(type);
        c.generationSeeds.push_back(seed);
        c.parentLayer.push_back(parent);
        c.otherParameters.push_back(o);
        c.secondParameters.push_back(s);
        c.thirdParameters.push_back(t);
    }
    return c;
}

NoiseData BiomeDataLoader::DefaultTerrainNoise() {
    return NoiseData{0.01, 0.6, 0.5, 4, 0.8f, 0.6f};
}

NoiseData BiomeDataLoader::LoadTerrainNoise(const std::string& path) {
    const auto text = ReadText(path, BuiltInNoise);
    if (!text) return DefaultTerrainNoise();
    return ParseTerrainNoise(*text, path);
}

NoiseData BiomeDataLoader::ParseTerrainNoise(std::string_view text, std::string_view fileName) {
    NoiseData n = DefaultTerrainNoise();
    const auto document = ParseText(text, fileName, BuiltInNoise);
    if (!document) return n;
    const json& root = *document;
    if (!root.is_object() || !root.contains("terrainHeightNoise") ||
        !root["terrainHeightNoise"].is_object()) {
        engine::Debug::LogError(fmt::format("{}: expected an object with a \"terrainHeightNoise\" object; {}",
                                            fileName, BuiltInNoise));
        return n;
    }
    std::vector<std::string> errors;
    AssetReader sections(root, std::string(fileName), errors);
    sections.Accept("terrainHeightNoise");
    sections.RejectUnknownSections();
    AssetReader r(root["terrainHeightNoise"], fmt::format("{}: section 'terrainHeightNoise'", fileName),
                  errors, "using the built-in value");
    for (const char* field : {"frequency", "amplitude", "persistence", "octaves", "scale", "givenMax"}) {
        if (!r.Has(field)) r.Error(field, "missing");
    }
    r.Number("frequency", n.frequency);
    r.Number("amplitude", n.amplitude);
    r.Number("persistence", n.persistence);
    r.Number("octaves", n.octaves);
    r.Number("scale", n.scale);
    r.Number("givenMax", n.givenMax);
    r.RejectUnknownKeys("ignored");
    if (n.octaves < 0 || n.octaves > 16) {
        r.Error("octaves", "must be 0 to 16");
        n.octaves = DefaultTerrainNoise().octaves;
    }
    LogAll(errors);
    return n;
}

}  // namespace Kestrovan::Biomes
