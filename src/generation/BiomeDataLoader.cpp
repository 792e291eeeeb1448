#include "generation/BiomeDataLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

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

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads one field of an entry, logging file, entry and field when it has the wrong kind.
class EntryReader {
public:
    EntryReader(const json& entry, std::string_view file, std::string entryName)
        : entry(entry), file(file), entryName(std::move(entryName)) {}

    bool Has(const char* field) const { return entry.contains(field); }

    void Error(const char* field, std::string_view what) const {
        engine::Debug::LogError(fmt::format("{}: entry {}, field \"{}\": {}", file, entryName, field, what));
    }

    template <class T>
    void Number(const char* field, T& out) const {
        if (!entry.contains(field)) return;
        const json& v = entry[field];
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) return Error(field, "expected a whole number; keeping the default");
            const auto value = v.get<std::int64_t>();
            if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
                return Error(field, "out of range; keeping the default");
            }
            out = static_cast<T>(value);
        } else {
            if (!v.is_number()) return Error(field, "expected a number; keeping the default");
            out = v.get<T>();
        }
    }

    void Bool(const char* field, bool& out) const {
        if (!entry.contains(field)) return;
        if (!entry[field].is_boolean()) return Error(field, "expected true or false; keeping the default");
        out = entry[field].get<bool>();
    }

    void Block(const char* field, BlockType& out) const {
        if (!entry.contains(field)) return;
        const json& v = entry[field];
        const auto parsed = v.is_string() ? ParseBlockType(v.get<std::string>()) : std::nullopt;
        if (!parsed) return Error(field, "expected a block type name; keeping the default");
        out = *parsed;
    }

    // Array fields: a bad element is reported and the whole field keeps its default.
    template <class T, class Convert>
    void Array(const char* field, std::vector<T>& out, Convert convert) const {
        if (!entry.contains(field)) return;
        const json& v = entry[field];
        if (!v.is_array()) return Error(field, "expected a list; keeping the default");
        std::vector<T> values;
        for (std::size_t k = 0; k < v.size(); ++k) {
            std::optional<T> item = convert(v[k]);
            if (!item)
                return Error(field, fmt::format("element {} has the wrong kind; keeping the default", k));
            values.push_back(std::move(*item));
        }
        out = std::move(values);
    }

    const json& entry;
    std::string_view file;
    std::string entryName;
};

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
void MatchLength(const EntryReader& r, const char* field, std::vector<T>& list, std::size_t length, T fill) {
    if (list.size() == length) return;
    r.Error(field,
            fmt::format("has {} entries for {} kinds; padding or cutting to match", list.size(), length));
    list.resize(length, fill);
}

void MatchLength(const EntryReader& r, const char* field, std::vector<bool>& list, std::size_t length) {
    if (list.size() == length) return;
    r.Error(field,
            fmt::format("has {} entries for {} kinds; padding or cutting to match", list.size(), length));
    list.resize(length, false);
}

void ReadBiome(const EntryReader& r, Biome& b) {
    r.Array("decorationUnderwater", b.decorationUnderwater, AsBool);
    r.Block("grassBlock", b.grassBlock);
    r.Block("dirtBlock", b.dirtBlock);
    r.Block("stoneBlock", b.stoneBlock);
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
    if (r.Has("treeType")) {
        const json& v = r.entry["treeType"];
        const auto tree = v.is_string() ? ParseTreeType(v.get<std::string>()) : std::nullopt;
        if (tree) {
            b.treeType = *tree;
        } else {
            r.Error("treeType", "expected a tree type name; keeping the default");
        }
    }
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
            r.Error("mapColour", "expected three values 0 to 255; keeping the default");
        }
    }

    if (b.minDirtLayerHeight < 0) {
        r.Error("minDirtLayerHeight", "must not be negative; using 0");
        b.minDirtLayerHeight = 0;
    }
    if (b.maxDirtLayerHeight < b.minDirtLayerHeight) {
        // A negative draw bound would fail in every column of the biome.
        r.Error("maxDirtLayerHeight", "is below minDirtLayerHeight; using minDirtLayerHeight");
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
    const auto text = ReadFile(path);
    if (!text) {
        engine::Debug::LogError(fmt::format("{}: cannot be read; using the built-in ocean and plains", path));
        return DefaultBiomes();
    }
    return ParseBiomes(*text, FileName(path));
}

std::vector<Biome> BiomeDataLoader::ParseBiomes(std::string_view text, std::string_view fileName) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("biomes") || !root["biomes"].is_array()) {
        engine::Debug::LogError(fmt::format(
            "{}: expected an object with a \"biomes\" list; using the built-in ocean and plains", fileName));
        return DefaultBiomes();
    }
    std::vector<Biome> biomes = DefaultBiomes();
    std::vector<bool> seen(BiomeTypeCount, false);
    const json& list = root["biomes"];
    for (std::size_t k = 0; k < list.size(); ++k) {
        const json& entry = list[k];
        const std::string index = fmt::format("{}", k);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            engine::Debug::LogError(fmt::format(
                "{}: entry {}, field \"type\": expected a biome type name; entry skipped", fileName, index));
            continue;
        }
        const std::string name = entry["type"].get<std::string>();
        const auto type = ParseBiomeType(name);
        if (!type) {
            engine::Debug::LogError(fmt::format(
                "{}: entry {}, field \"type\": unknown biome \"{}\"; entry skipped", fileName, index, name));
            continue;
        }
        const auto id = static_cast<std::size_t>(*type);
        if (seen[id]) {
            engine::Debug::LogError(
                fmt::format("{}: entry {}, field \"type\": {} is defined twice; the later entry is skipped",
                            fileName, index, name));
            continue;
        }
        seen[id] = true;
        Biome b;  // authored entries start from the class defaults, not the fallback's
        b.type = *type;
        ReadBiome(EntryReader(entry, fileName, name), b);
        biomes[id] = std::move(b);
    }
    for (int i = 0; i < BiomeTypeCount; ++i) {
        if (!seen[static_cast<std::size_t>(i)]) {
            engine::Debug::LogError(
                fmt::format("{}: no entry for biome {}; using a built-in unplaceable definition", fileName,
                            BiomeTypeNames[static_cast<std::size_t>(i)]));
        }
    }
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
    const auto text = ReadFile(path);
    if (!text) {
        engine::Debug::LogError(
            fmt::format("{}: cannot be read; using the built-in ocean and plains chain", path));
        return DefaultLayerChain();
    }
    return ParseLayerChain(*text, FileName(path));
}

LayerChainConfig BiomeDataLoader::ParseLayerChain(std::string_view text, std::string_view fileName) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("layers") || !root["layers"].is_array() ||
        root["layers"].empty()) {
        engine::Debug::LogError(
            fmt::format("{}: expected an object with a non-empty \"layers\" list; using the built-in ocean "
                        "and plains chain",
                        fileName));
        return DefaultLayerChain();
    }
    LayerChainConfig c;
    std::map<std::string, int, std::less<>> labels;
    const json& list = root["layers"];
    const int count = static_cast<int>(list.size());
    // A chain with a broken link cannot be partly used: any error falls back on the built-in one.
    const auto fail = [&](int i, const std::string& name, const char* field, std::string_view what) {
        engine::Debug::LogError(
            fmt::format("{}: entry {} ({}), field \"{}\": {}; using the built-in ocean and "
                        "plains chain",
                        fileName, i, name, field, what));
        return DefaultLayerChain();
    };
    for (int i = 0; i < count; ++i) {
        const json& entry = list[static_cast<std::size_t>(i)];
        std::string name = fmt::format("#{}", i);
        if (!entry.is_object()) return fail(i, name, "type", "entry is not an object");
        if (entry.contains("label") && entry["label"].is_string()) name = entry["label"].get<std::string>();
        if (!entry.contains("type") || !entry["type"].is_string()) return fail(i, name, "type", "missing");
        const auto type = ParseBiomeLayerType(entry["type"].get<std::string>());
        if (!type)
            return fail(i, name, "type",
                        fmt::format("unknown layer type \"{}\"", entry["type"].get<std::string>()));

        // A whole number, or for layer references the label or index of an earlier entry.
        const auto number = [&](const char* field, bool layerReference, int& out) -> bool {
            if (!entry.contains(field)) {
                out = 0;
                return !layerReference;
            }
            const json& v = entry[field];
            if (layerReference && v.is_string()) {
                const auto it = labels.find(v.get<std::string>());
                if (it == labels.end()) return false;
                out = it->second;
                return true;
            }
            const auto value = AsInt(v);
            if (!value) return false;
            out = *value;
            return !layerReference || (out >= 0 && out < i);
        };
        const bool usesParent = *type != BiomeLayerType::IslandGeneration;
        const bool otherIsLayer =
            *type == BiomeLayerType::BiomeGeneration || *type == BiomeLayerType::MergeRivers;
        const bool secondThirdAreLayers = *type == BiomeLayerType::BiomeGeneration;
        int seed = 0, parent = 0, o = 0, s = 0, t = 0;
        if (!entry.contains("seed") || !number("seed", false, seed))
            return fail(i, name, "seed", "expected a whole number");
        if (usesParent && !number("parent", true, parent)) {
            return fail(i, name, "parent", "must name an earlier entry by label or index");
        }
        if (!number("other", otherIsLayer, o))
            return fail(i, name, "other",
                        otherIsLayer ? "must name an earlier entry" : "expected a whole number");
        if (!number("second", secondThirdAreLayers, s))
            return fail(i, name, "second",
                        secondThirdAreLayers ? "must name an earlier entry" : "expected a whole number");
        if (!number("third", secondThirdAreLayers, t))
            return fail(i, name, "third",
                        secondThirdAreLayers ? "must name an earlier entry" : "expected a whole number");
        const bool chance = *type == BiomeLayerType::IslandGeneration ||
                            *type == BiomeLayerType::AddTemperatures || *type == BiomeLayerType::AddRainfall;
        if (chance && o < 1) return fail(i, name, "other", "a chance must be at least 1");
        if (!labels.emplace(name, i).second) return fail(i, name, "label", "is used twice");

        c.generationTypes.push_back(*type);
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
    const auto text = ReadFile(path);
    if (!text) {
        engine::Debug::LogError(fmt::format("{}: cannot be read; using the built-in terrain noise", path));
        return DefaultTerrainNoise();
    }
    return ParseTerrainNoise(*text, FileName(path));
}

NoiseData BiomeDataLoader::ParseTerrainNoise(std::string_view text, std::string_view fileName) {
    const json root = json::parse(text, nullptr, false);
    NoiseData n = DefaultTerrainNoise();
    if (root.is_discarded() || !root.is_object() || !root.contains("terrainHeightNoise") ||
        !root["terrainHeightNoise"].is_object()) {
        engine::Debug::LogError(fmt::format(
            "{}: expected an object with a \"terrainHeightNoise\" object; using the built-in terrain noise",
            fileName));
        return n;
    }
    const EntryReader r(root["terrainHeightNoise"], fileName, "terrainHeightNoise");
    for (const char* field : {"frequency", "amplitude", "persistence", "octaves", "scale", "givenMax"}) {
        if (!r.Has(field)) r.Error(field, "missing; using the built-in value");
    }
    r.Number("frequency", n.frequency);
    r.Number("amplitude", n.amplitude);
    r.Number("persistence", n.persistence);
    r.Number("octaves", n.octaves);
    r.Number("scale", n.scale);
    r.Number("givenMax", n.givenMax);
    if (n.octaves < 0 || n.octaves > 16) {
        r.Error("octaves", "must be 0 to 16; using the built-in value");
        n.octaves = DefaultTerrainNoise().octaves;
    }
    return n;
}

}  // namespace Kestrovan::Biomes
