/*
 * Turns the JSON text of the texture list and the block table into definitions indexed by block
 * type. Parse begins with a full table of fallbacks, reads the named meshes, then lets each entry
 * that passes its checks replace the fallback in its own slot. Texture names become layer numbers
 * on the way, for block faces and mesh UVs alike. Problems in the block table are collected as
 * messages rather than thrown, so one run can report many of them and the caller still gets a
 * definition for each type.
 */
#include "blocks/BlockTableLoader.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "base/EnumNames.h"

namespace Kestrovan {

namespace {

using nlohmann::json;

// Largest authored mesh; far above any real block shape, it only stops a runaway file.
constexpr std::size_t MaxMeshVertices = 4096;
constexpr std::int32_t MaxMaterialIndex = 15;

// The names accepted for "lightType"; a further light kind needs a row here before a block can use
// it.
constexpr auto BlockLightTypeNames = MakeEnumNames<engine::LightType>({
    {engine::LightType::Directional, "Directional"},
    {engine::LightType::Point, "Point"},
});

std::optional<engine::LightType> ParseLightType(std::string_view name) {
    return BlockLightTypeNames.TryParse(name);
}

// A tile's layer is its position in the name list, so reordering that list renumbers the layers.
// With the names a, b, a the result is a = 0 and b = 1: emplace leaves the existing key alone, and
// the later b keeps its position.
class TextureResolver {
public:
    explicit TextureResolver(std::span<const std::string> names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            indices.emplace(names[i], static_cast<std::int32_t>(i));
    }
    std::optional<std::int32_t> Find(const std::string& name) const {
        const auto it = indices.find(name);
        if (it == indices.end()) return std::nullopt;
        return it->second;
    }

private:
    std::unordered_map<std::string, std::int32_t> indices;  // first occurrence wins
};

// A mesh of the "meshes" table, or the reason it cannot be used.
struct NamedMesh {
    CustomMeshData data;
    // A broken mesh stays in the map with this flag off, so a block that refers to it is told the
    // mesh is broken, not that its name is unknown.
    bool usable = false;
};

// Reads vertices, then UVs, then triangles, because the last two are checked against the number of
// vertices stored. The loops stop at the first failure, so one bad mesh does not flood the log.
// Whatever was read is returned, and usable tells whether it may be used.
NamedMesh ParseMesh(const json& value, const std::string& context, const TextureResolver& textures,
                    std::vector<std::string>& errors) {
    NamedMesh mesh;
    if (!value.is_object()) {
        errors.push_back(
            fmt::format("{}: expected an object, found {}", context, AssetReader::KindOf(value)));
        return mesh;
    }
    AssetReader r(value, context, errors);
    CustomMeshData& d = mesh.data;
    r.Bool("isCube", d.isCube);
    r.Bool("ignoreUVData", d.ignoreUVData);
    // A mesh marked isCube may leave out its geometry; without the mark, the three lists must be
    // there.
    const bool geometryRequired = !d.isCube;
    const json* vertices = r.Get("vertices", geometryRequired);
    const json* uvs = r.Get("uvs", geometryRequired);
    const json* triangles = r.Get("triangles", geometryRequired);
    // Has to follow the last read: the keys asked for above are the ones that count as known.
    r.RejectUnknownKeys();

    if (vertices) {
        if (!vertices->is_array() || vertices->size() > MaxMeshVertices) {
            r.Error("vertices",
                    fmt::format("expected a list of at most {} [x, y, z] points", MaxMeshVertices));
        } else {
            for (std::size_t i = 0; i < vertices->size() && !r.failed(); ++i) {
                std::array<float, 3> f{};
                if (r.Floats((*vertices)[i], fmt::format("vertices[{}]", i), f, 3)) {
                    d.customMeshVertices.push_back({f[0], f[1], f[2]});
                }
            }
        }
    }
    if (uvs) {
        // [u, v] or [u, v, "tile"]; the tile gives the texture layer unless ignoreUVData.
        if (!uvs->is_array()) {
            r.Error("uvs", "expected a list of [u, v] or [u, v, tile] entries");
        } else if (uvs->size() != d.customMeshVertices.size() && !r.failed()) {
            // Reached only when nothing has failed so far. If the third of 8 vertices is bad, 2
            // are stored, and comparing them with 8 UVs would add a misleading second message.
            r.Error("uvs",
                    fmt::format("{} entries for {} vertices", uvs->size(), d.customMeshVertices.size()));
        } else {
            for (std::size_t i = 0; i < uvs->size() && !r.failed(); ++i) {
                const json& uv = (*uvs)[i];
                const std::string field = fmt::format("uvs[{}]", i);
                // The order matters: indexing a value that is not a list throws, and reading past
                // the end of a const list is undefined, so kind and size are tested before the
                // elements.
                if (!uv.is_array() || uv.size() < 2 || uv.size() > 3 || !uv[0].is_number() ||
                    !uv[1].is_number()) {
                    r.Error(field, "expected [u, v] or [u, v, tile]");
                    break;
                }
                float layer = 0.0f;
                if (uv.size() == 3) {
                    if (!uv[2].is_string()) {
                        r.Error(field, "the third element must be a texture name");
                        break;
                    }
                    // A tile name is looked up even when ignoreUVData is set, so an unknown one
                    // fails the mesh there too. Without a third element the layer stays 0.
                    const auto index = textures.Find(uv[2].get<std::string>());
                    if (!index) {
                        r.Error(field, fmt::format("unknown texture '{}'", uv[2].get<std::string>()));
                        break;
                    }
                    layer = static_cast<float>(*index);
                } else if (!d.ignoreUVData) {
                    r.Error(field, "needs a texture name unless ignoreUVData is set");
                    break;
                }
                d.customMeshUVs.push_back({uv[0].get<float>(), uv[1].get<float>(), layer});
            }
        }
    }
    if (triangles) {
        // An empty list passes, as 0 is divisible by 3.
        if (!triangles->is_array() || triangles->size() % 3 != 0) {
            r.Error("triangles", "expected a list of vertex indices, three per triangle");
        } else {
            const auto vertexCount = static_cast<std::int64_t>(d.customMeshVertices.size());
            for (std::size_t i = 0; i < triangles->size() && !r.failed(); ++i) {
                const json& t = (*triangles)[i];
                // Compared as 64-bit values so that a huge index cannot wrap into range before the
                // test; an unsigned value too large for the signed type turns negative and is
                // refused too. With 4 vertices, 0 to 3 pass.
                if (!t.is_number_integer() || t.get<std::int64_t>() < 0 ||
                    t.get<std::int64_t>() >= vertexCount) {
                    r.Error("triangles",
                            fmt::format("element {} is not a vertex index below {}", i, vertexCount));
                    break;
                }
                // The narrowing loses nothing, as the index is below a vertex count of at most
                // MaxMeshVertices.
                d.customMeshFaces.push_back(static_cast<std::int32_t>(t.get<std::int64_t>()));
            }
        }
    }
    d.customMeshVerticeCount = static_cast<std::int32_t>(d.customMeshVertices.size());
    mesh.usable = !r.failed();
    return mesh;
}

// Reads one block entry at a time and keeps no state between entries, so one parser serves the
// whole table. It holds references to the mesh map and the texture resolver, which must both
// outlive it.
class EntryParser {
public:
    EntryParser(const std::map<std::string, NamedMesh>& meshes, const TextureResolver& textures)
        : meshes(meshes), textures(textures) {}

    // Fills block from the entry; false when anything in it is wrong.
    bool Parse(const json& entry, const std::string& context, Block& block,
               std::vector<std::string>& errors) {
        // Reading goes on after a bad field, so one run can report several problems of the same
        // entry. On failure the block is left partly filled and the caller must discard it.
        AssetReader r(entry, context, errors);
        // The trailing true marks a field that must be present, here and for transparency and
        // colliderType below. Optional fields left out keep the defaults of Block.
        r.Enum("type", block.type, ParseBlockType, true);
        r.Enum("eventType", block.eventType, ParseBlockBehaviourKind);
        r.Bool("affectedByGravity", block.affectedByGravity);
        r.Bool("isDecoration", block.isDecoration);
        r.Bool("emptyMesh", block.emptyMesh);
        // These three flags have no key of their own: each is set by whether its mesh reference
        // was given and could be used.
        block.customMesh = Mesh(r, "customMeshData", block.customMeshData);
        block.customColliderMesh = Mesh(r, "customMeshColliderData", block.customMeshColliderData);
        block.hasExtraTriggerCollider = Mesh(r, "extraTriggerColliderData", block.extraTriggerColliderData);
        r.Enum("subType", block.subType, ParseHarvestKind);
        r.Colour("mapPreviewColour", block.mapPreviewColour);
        Texture(r, block);
        r.Enum("transparency", block.transparency, ParseRenderLayer, true);
        r.Bool("hasSolidBottom", block.hasSolidBottom);
        r.Enum("colliderType", block.colliderType, ParseColliderType, true);
        r.Bool("colliderIsTrigger", block.colliderIsTrigger);
        r.Number("materialIndex", block.materialIndex, 0, MaxMaterialIndex);
        r.Number("durability", block.durability, 0, std::numeric_limits<std::int32_t>::max());
        r.Number("hungerDecreaseValue", block.hungerDecreaseValue, 0.0f, 100.0f);
        r.Enum("groupType", block.groupType, ParseItemGroup);
        r.Number("maxStackCount", block.maxStackCount, 0, 999);
        r.String("spawnOnDestroy", block.spawnOnDestroy);
        r.Enum("onStepGroupSound", block.onStepGroupSound, ParseSoundGroup);
        r.Enum("onHitGroupSound", block.onHitGroupSound, ParseSoundGroup);
        r.Enum("onDestroyGroupSound", block.onDestroyGroupSound, ParseSoundGroup);
        r.Enum("onPlaceGroupSound", block.onPlaceGroupSound, ParseSoundGroup);
        r.Enum("onInteractionGroupSound", block.onInteractionGroupSound, ParseSoundGroup);
        r.Enum("onStepSound", block.onStepSound, ParseSoundKind);
        r.Enum("onHitSound", block.onHitSound, ParseSoundKind);
        r.Enum("onDestroySound", block.onDestroySound, ParseSoundKind);
        r.Enum("onPlaceSound", block.onPlaceSound, ParseSoundKind);
        r.Enum("onInteractionSound", block.onInteractionSound, ParseSoundKind);
        r.Bool("singleLight", block.singleLight);
        r.Enum("lightType", block.lightType, ParseLightType);
        r.Number("lightIntensity", block.lightIntensity, 0.0f, 8.0f);
        r.Number("lightRange", block.lightRange, 0.0f, 64.0f);
        r.Colour("lightColour", block.lightColour);
        r.Vector("lightPosition", block.lightPosition);
        r.Number("lightShadowStrength", block.lightShadowStrength, 0.0f, 1.0f);
        r.String("spawnOnCreate", block.spawnOnCreate);
        r.Vector("spawnOnCreatePosition", block.spawnOnCreatePosition);
        r.RejectUnknownKeys();
        // Derived from the name, so the flag and spawnOnCreate cannot disagree after a load.
        block.doesSpawnOnCreate = !block.spawnOnCreate.empty();

        // Checks across fields wait until the single fields are good. A mistyped mesh name leaves
        // customMesh false, and without the failed() test it would also be reported as a missing
        // mesh.
        if (!r.failed() && block.colliderType == ColliderType::Mesh && !block.customMesh &&
            !block.customColliderMesh) {
            r.Error("colliderType", "Mesh needs customMeshData or customMeshColliderData");
        }
        // Concerns the drawn mesh alone: a collider or trigger mesh may still be an isCube one.
        // The failure state is tested again because the check above may have just changed it.
        if (!r.failed() && block.customMesh && block.customMeshData.isCube) {
            r.Error("customMeshData", "a drawn mesh needs geometry, not isCube");
        }
        return !r.failed();
    }

private:
    // A reference into the "meshes" table; true when one was given and it is usable.
    bool Mesh(AssetReader& r, const char* key, CustomMeshData& target) {
        const json* v = r.Get(key, false);
        if (!v) return false;
        if (!v->is_string()) {
            r.Error(key, fmt::format("expected a mesh name, found {}", AssetReader::KindOf(*v)));
            return false;
        }
        const auto it = meshes.find(v->get<std::string>());
        if (it == meshes.end()) {
            r.Error(key, fmt::format("unknown mesh '{}'", v->get<std::string>()));
            return false;
        }
        if (!it->second.usable) {
            r.Error(key, fmt::format("mesh '{}' is broken", v->get<std::string>()));
            return false;
        }
        // A copy, so blocks that share a mesh name each own their geometry and the map can go once
        // parsing ends.
        target = it->second.data;
        return true;
    }

    // "texture": null (nothing drawn), one tile name for every face, or a list of up to six in
    // face order; a list of more than one turns customSides on.
    void Texture(AssetReader& r, Block& block) {
        const json* v = r.Get("texture", true);
        // Null leaves the default of Block in place, six entries of layer 0, so the list is not
        // empty even for a block that draws nothing.
        if (!v || v->is_null()) return;
        std::vector<std::string> names;
        if (v->is_string()) {
            names.push_back(v->get<std::string>());
        } else if (v->is_array() && !v->empty() && v->size() <= Block::FaceCount) {
            for (const json& n : *v) {
                if (!n.is_string())
                    return r.Error("texture",
                                   fmt::format("expected texture names, found {}", AssetReader::KindOf(n)));
                names.push_back(n.get<std::string>());
            }
        } else {
            return r.Error("texture", "expected null, a texture name or a list of 1 to 6 names");
        }
        // Drops the six default zeros before the named layers go in. An unknown name leaves the
        // list short, which does no harm because the failed entry is thrown away.
        block.texture.clear();
        for (const auto& name : names) {
            const auto index = textures.Find(name);
            if (!index) return r.Error("texture", fmt::format("unknown texture '{}'", name));
            block.texture.push_back(*index);
        }
        // A list of one name acts like a plain name. Two names with layers 4 and 7 turn
        // customSides on and fill the faces as 4, 7, 7, 7, 7, 7. At least one name is present
        // here, so back() below has an element to read.
        block.customSides = names.size() > 1;
        // Faces past the listed ones draw with the last tile, as the texture lookup does.
        while (block.texture.size() < Block::FaceCount) block.texture.push_back(block.texture.back());
    }

    const std::map<std::string, NamedMesh>& meshes;
    const TextureResolver& textures;
};

// One definition per block type, in type order, so a slot's index equals the number of its type.
std::vector<Block> FallbackTable() {
    std::vector<Block> blocks;
    blocks.reserve(BlockTypeCount);
    for (int i = 0; i < BlockTypeCount; ++i)
        blocks.push_back(BlockTableLoader::FallbackDefinition(static_cast<BlockType>(i)));
    return blocks;
}

}  // namespace

// Empty types and CheckNeighbour become transparent, with no collider and no behaviour. Other
// types become a solid cube that stacks to 64, so a block whose entry is broken can still be stood
// on and carried.
Block BlockTableLoader::FallbackDefinition(BlockType type) {
    Block block;
    block.type = type;
    if (Block::IsEmptyType(type) || type == BlockType::CheckNeighbour) {
        block.transparency = RenderLayer::Transparent;
        block.eventType = BlockBehaviourKind::None;
    } else {
        block.colliderType = ColliderType::Cube;
        block.maxStackCount = 64;
    }
    return block;
}

// An empty result can mean a failure or an empty list, so callers tell the two apart by the error
// text.
std::vector<std::string> BlockTableLoader::LoadTextureNames(const std::filesystem::path& file,
                                                            std::string& error) {
    const auto text = AssetReader::ReadFile(file, error);
    if (!text) return {};
    return ParseTextureNames(*text, file.string(), error);
}

std::vector<std::string> BlockTableLoader::ParseTextureNames(std::string_view text, std::string_view fileName,
                                                             std::string& error) {
    // Cleared first, so a string reused from an earlier call cannot make a good list look failed.
    error.clear();
    const auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document) return {};
    const json& root = *document;
    if (!root.is_array()) {
        error = fmt::format("{}: expected a list of texture names", fileName);
        return {};
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_string()) {
            error = fmt::format("{}: expected a texture name, found {}",
                                AssetReader::EntryContext(fileName, i), AssetReader::KindOf(root[i]));
            // One bad element gives up the whole list, because positions are layer numbers:
            // skipping element 1 of 3 would move element 2 to layer 1 and draw wrong tiles without
            // a message.
            return {};
        }
        names.push_back(root[i].get<std::string>());
    }
    return names;
}

BlockTable BlockTableLoader::Load(const std::filesystem::path& file,
                                  std::span<const std::string> textureNames) {
    std::string error;
    const auto text = AssetReader::ReadFile(file, error);
    // An unreadable file still yields a full table, with the read error as its single message.
    if (!text) return {FallbackTable(), {error}};
    return Parse(*text, file.string(), textureNames);
}

BlockTable BlockTableLoader::Parse(std::string_view text, std::string_view fileName,
                                   std::span<const std::string> textureNames) {
    // Each early return and each skipped entry below relies on this: a slot that is not
    // overwritten keeps its fallback.
    BlockTable table{FallbackTable(), {}};
    std::string error;
    const auto document = AssetReader::ParseDocument(text, fileName, error);
    if (!document) {
        table.errors.push_back(error);
        return table;
    }
    const json& root = *document;
    if (!root.is_object() || !root.contains("blocks") || !root["blocks"].is_array()) {
        table.errors.push_back(fmt::format("{}: expected an object with a list \"blocks\"", fileName));
        return table;
    }
    AssetReader sections(root, std::string(fileName), table.errors);
    // Both sections are read straight from root rather than through this reader, so they must be
    // declared as known before the unknown ones are rejected.
    sections.Accept("blocks");
    sections.Accept("meshes");
    sections.RejectUnknownSections();

    const TextureResolver textures(textureNames);
    // Filled before the first block entry is parsed, since entries refer to meshes by name. A
    // broken mesh is reported even if no block uses it.
    std::map<std::string, NamedMesh> meshes;
    if (root.contains("meshes")) {
        const json& section = root["meshes"];
        if (!section.is_object()) {
            // The map stays empty after this, so entries that name a mesh also report it as
            // unknown and keep their fallbacks.
            table.errors.push_back(fmt::format("{}: \"meshes\" must map mesh names to meshes", fileName));
        } else {
            for (const auto& [name, value] : section.items()) {
                meshes.emplace(name, ParseMesh(value, fmt::format("{}: mesh '{}'", fileName, name), textures,
                                               table.errors));
            }
        }
    }

    const json& entries = root["blocks"];
    EntryParser parser(meshes, textures);
    // Types accepted so far, with the entry each came from, for the duplicate message.
    std::map<BlockType, std::size_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const json& entry = entries[i];
        // The message context is built before the entry's kind is checked, so the type name is
        // taken only if the entry is an object holding a string there.
        const bool named = entry.is_object() && entry.contains("type") && entry["type"].is_string();
        const std::string context =
            AssetReader::EntryContext(fileName, i, named ? entry["type"].get<std::string>() : std::string());
        // Also keeps the write to table.blocks[i] below inside the table.
        if (i >= static_cast<std::size_t>(BlockTypeCount)) {
            table.errors.push_back(fmt::format("{}: beyond the last block type {}; ignored", context,
                                               BlockTypeName(static_cast<BlockType>(BlockTypeCount - 1))));
            continue;
        }
        if (!entry.is_object()) {
            table.errors.push_back(
                fmt::format("{}: expected an object, found {}", context, AssetReader::KindOf(entry)));
            continue;
        }
        // Starts from the plain defaults of Block, not from the fallback definition: a valid entry
        // without maxStackCount gets 0, where the fallback of a solid type has 64.
        Block block;
        if (!parser.Parse(entry, context, block, table.errors)) continue;
        // Tested before the position check, so a repeated type is reported with the entry that
        // already holds it. Only accepted entries are recorded; a type first seen in the wrong
        // place does not count.
        if (const auto it = seen.find(block.type); it != seen.end()) {
            table.errors.push_back(
                fmt::format("{}: field 'type': duplicate of entry {}", context, it->second));
            continue;
        }
        // Lookups use the type as an index, so an entry must sit at its own type's number. Type 5
        // found at entry 6 is refused and slot 6 keeps its fallback; one entry inserted in the
        // middle of the file therefore misplaces those after it.
        if (static_cast<std::size_t>(block.type) != i) {
            table.errors.push_back(fmt::format("{}: field 'type': {} belongs at entry {}", context,
                                               BlockTypeName(block.type),
                                               static_cast<std::int32_t>(block.type)));
            continue;
        }
        seen.emplace(block.type, i);
        table.blocks[i] = std::move(block);
    }
    // Reports each type past the end of a short list: with 10 entries, types 10 and up get one
    // message each. A list of full length or longer skips the loop.
    for (std::size_t i = entries.size(); i < static_cast<std::size_t>(BlockTypeCount); ++i) {
        table.errors.push_back(
            fmt::format("{}: entry {} ({}): missing", fileName, i, BlockTypeName(static_cast<BlockType>(i))));
    }
    return table;
}

}  // namespace Kestrovan
