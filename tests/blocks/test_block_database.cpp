/*
 * Loads the block definitions from the assets folder and feeds damaged variants of them to the
 * table loader. Texture names are read first, because block entries refer to textures by name and
 * end up holding positions in that list. The rule behind these tests is that bad input still
 * yields one definition per block type, with fallbacks in the failed slots and a message for the
 * failure. The tests of authored values share one database loaded ahead of them, while the loader
 * tests parse text built in memory.
 */
#include "blocks/BlockDatabase.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "blocks/BlockTableLoader.h"
#include "engine/core/Debug.h"

namespace {

using namespace Kestrovan;
using nlohmann::json;

std::filesystem::path Assets() {
    return BlockDatabase::AssetsFolder();
}

json ReadJson(const std::filesystem::path& file) {
    // A file that cannot be opened leaves the stream unreadable, so parse throws and the calling
    // test fails there.
    std::ifstream in(file);
    return json::parse(in);
}

std::vector<std::string> TextureNames() {
    std::string error;
    auto names = BlockTableLoader::LoadTextureNames(Assets() / "textures.json", error);
    // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
    EXPECT_EQ(error, "");
    return names;
}

// The table is loaded once for the whole suite, and its tests only read it, so their order does
// not matter.
class AuthoredBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture has to exist before the load to see its messages. It ends with this
        // function, so the error count is copied out for the tests to check.
        engine::LogCapture capture;
        database = new BlockDatabase();
        loaded = database->LoadDefault();
        errors = capture.Count(engine::LogLevel::Error);
    }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }
    static const Block& Get(BlockType type) { return database->GetBlock(type); }

    // A pointer, so that the database is built in SetUpTestSuite and not during static
    // initialisation, before main runs.
    inline static BlockDatabase* database = nullptr;
    inline static bool loaded = false;
    inline static std::size_t errors = 0;
};

TEST_F(AuthoredBlocks, LoadsEveryTypeCleanly) {
    EXPECT_TRUE(loaded);
    EXPECT_EQ(errors, 0u);
    // Fatal on a mismatch, because the loop below indexes the list by type number.
    ASSERT_EQ(database->blocks.size(), static_cast<std::size_t>(BlockTypeCount));
    const std::size_t textureCount = TextureNames().size();
    for (int i = 0; i < BlockTypeCount; ++i) {
        const Block& block = database->blocks[static_cast<std::size_t>(i)];
        // An entry's position is its type number. An entry in the wrong place would give one block
        // the properties of another.
        EXPECT_EQ(static_cast<int>(block.type), i);
        // Layers are positions in the texture list. A negative one turns into a huge number in the
        // cast and fails the same check.
        for (std::int32_t layer : block.texture)
            EXPECT_LT(static_cast<std::size_t>(layer), textureCount) << i;
        if (block.customMesh) {
            EXPECT_FALSE(block.customMeshData.Empty()) << BlockTypeName(block.type);
            // UVs pair with vertices by index, so the two lists need the same length.
            EXPECT_EQ(block.customMeshData.customMeshUVs.size(),
                      block.customMeshData.customMeshVertices.size());
        }
    }
    EXPECT_EQ(Get(BlockType::Air).type, BlockType::Air);
}

TEST_F(AuthoredBlocks, DefinitionsMatchWhatAPlayerExpects) {
    // The light column stands for an intensity above zero and not for an amount, so brightness can
    // be retuned without touching this table.
    struct Expectation {
        BlockType type;
        RenderLayer layer;
        bool gravity;
        bool light;
        bool customMesh;
    };
    const Expectation table[] = {
        {BlockType::Water, RenderLayer::Transparent, false, false, false},
        {BlockType::PlayerPlacedWater, RenderLayer::Transparent, false, false, false},
        {BlockType::Glass, RenderLayer::Transparent, false, false, false},
        {BlockType::OakLeaves, RenderLayer::SemiTransparent, false, false, false},
        {BlockType::SpruceLeaves, RenderLayer::SemiTransparent, false, false, false},
        {BlockType::JungleLeaves, RenderLayer::SemiTransparent, false, false, false},
        {BlockType::Stone, RenderLayer::Solid, false, false, false},
        {BlockType::Sand, RenderLayer::Solid, true, false, false},
        {BlockType::Gravel, RenderLayer::Solid, true, false, false},
        {BlockType::Dirt, RenderLayer::Solid, false, false, false},
        {BlockType::Lava, RenderLayer::Solid, false, true, false},
        {BlockType::Torch, RenderLayer::SemiTransparent, false, true, true},
        {BlockType::FencePost, RenderLayer::SemiTransparent, false, false, true},
        {BlockType::WoodenDoor, RenderLayer::SemiTransparent, false, false, true},
        {BlockType::Rails, RenderLayer::SemiTransparent, false, false, true},
        {BlockType::Cactus, RenderLayer::SemiTransparent, false, false, true},
    };
    for (const auto& e : table) {
        const Block& block = Get(e.type);
        // Adds the type's name to a failure, which would otherwise show only the differing values.
        SCOPED_TRACE(std::string(BlockTypeName(e.type)));
        EXPECT_EQ(block.transparency, e.layer);
        EXPECT_EQ(block.affectedByGravity, e.gravity);
        EXPECT_EQ(block.lightIntensity > 0.0f, e.light);
        EXPECT_EQ(block.customMesh, e.customMesh);
    }
    // Water has a full cube collider, but as a trigger: it reports contact without blocking
    // movement.
    EXPECT_EQ(Get(BlockType::Water).colliderType, ColliderType::Cube);
    EXPECT_TRUE(Get(BlockType::Water).colliderIsTrigger);
    EXPECT_EQ(Get(BlockType::FencePost).eventType, BlockBehaviourKind::FencePost);
    EXPECT_EQ(Get(BlockType::WoodenLadder).eventType, BlockBehaviourKind::Ladder);
    EXPECT_EQ(Get(BlockType::Torch).groupType, ItemGroup::Torches);
    EXPECT_EQ(Get(BlockType::Torch).lightType, engine::LightType::Point);
    EXPECT_TRUE(Get(BlockType::Cactus).hasExtraTriggerCollider);
    EXPECT_TRUE(Get(BlockType::Cactus).extraTriggerColliderData.isCube);
    EXPECT_TRUE(Get(BlockType::Grass).customSides);
    // With custom sides the texture list is expected to differ between faces; equal layers here
    // would mean one tile had been spread over the block.
    EXPECT_NE(Get(BlockType::Grass).texture[0], Get(BlockType::Grass).texture[2]);
}

TEST(BlockDatabase, OutOfRangeTypeGetsTheUncalculatedDefinition) {
    BlockDatabase database;
    // One value past the end and one below zero. Nothing is loaded first, so a newly constructed
    // database must already be able to answer.
    EXPECT_EQ(database.GetBlock(BlockType::Last).type, BlockType::Uncalculated);
    EXPECT_EQ(database.GetBlock(static_cast<BlockType>(-3)).type, BlockType::Uncalculated);
}

TEST(BlockDatabase, MissingFileFallsBackAndSaysWhichFile) {
    engine::LogCapture capture;
    BlockDatabase database;
    // A false result does not mean an empty database: the checks below find a full list of
    // fallback definitions.
    EXPECT_FALSE(database.Load("/nonexistent/blocks.json", Assets() / "textures.json"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "/nonexistent/blocks.json: cannot be opened"));
    ASSERT_EQ(database.blocks.size(), static_cast<std::size_t>(BlockTypeCount));
    // Fallbacks depend on the type. Air stays see-through and without a collider, while Stone gets
    // a cube, so a world without its table still has solid ground.
    EXPECT_EQ(database.GetBlock(BlockType::Air).transparency, RenderLayer::Transparent);
    EXPECT_EQ(database.GetBlock(BlockType::Air).colliderType, ColliderType::None);
    EXPECT_EQ(database.GetBlock(BlockType::Stone).colliderType, ColliderType::Cube);
}

// One broken entry (or mesh) in an otherwise good table: the error names the file, the entry and
// the field, the broken entry falls back, every other entry keeps its authored values.
TEST(BlockTableLoader, BrokenEntriesAreNamedAndFallBackAlone) {
    const json authored = ReadJson(Assets() / "blocks.json");
    const std::vector<std::string> textures = TextureNames();
    // fallsBack is the type that owns the damaged slot, not the type the entry claims. When entry
    // 4 is renamed to Gravel, slot 4 still belongs to Dirt, so Dirt falls back and Gravel keeps
    // its own entry 28. The mutations capture nothing, which lets them be stored as plain function
    // pointers.
    struct Case {
        const char* name;
        void (*mutate)(json&);
        const char* error;
        BlockType fallsBack;
    };
    // The list positions are type numbers, so the expected messages change if types are
    // renumbered. The broken mesh case damages no block entry at all: Torch falls back because it
    // uses that mesh.
    const Case cases[] = {
        {"missing field", [](json& j) { j["blocks"][6].erase("transparency"); },
         "test.json: entry 6 (Stone): field 'transparency': missing", BlockType::Stone},
        {"wrong type", [](json& j) { j["blocks"][8]["affectedByGravity"] = "yes"; },
         "test.json: entry 8 (Sand): field 'affectedByGravity': expected true or false", BlockType::Sand},
        {"unknown texture", [](json& j) { j["blocks"][4]["texture"] = "no_such_tile"; },
         "test.json: entry 4 (Dirt): field 'texture': unknown texture 'no_such_tile'", BlockType::Dirt},
        {"type not equal to index", [](json& j) { j["blocks"][4]["type"] = "Gravel"; },
         "test.json: entry 4 (Gravel): field 'type': Gravel belongs at entry 28", BlockType::Dirt},
        {"duplicate", [](json& j) { j["blocks"][7] = j["blocks"][6]; },
         "test.json: entry 7 (Stone): field 'type': duplicate of entry 6", BlockType::Ice},
        {"unknown type name", [](json& j) { j["blocks"][5]["type"] = "Grsas"; },
         "test.json: entry 5 (Grsas): field 'type': unknown value 'Grsas'", BlockType::Grass},
        {"misspelt field", [](json& j) { j["blocks"][28]["affectedByGravty"] = true; },
         "test.json: entry 28 (Gravel): field 'affectedByGravty': unknown field", BlockType::Gravel},
        {"number out of range", [](json& j) { j["blocks"][6]["durability"] = -4; },
         "test.json: entry 6 (Stone): field 'durability': -4 is outside", BlockType::Stone},
        {"unknown mesh", [](json& j) { j["blocks"][46]["customMeshData"] = "nope"; },
         "test.json: entry 46 (Torch): field 'customMeshData': unknown mesh 'nope'", BlockType::Torch},
        {"broken mesh", [](json& j) { j["meshes"]["torch"]["triangles"][0] = 999; },
         "test.json: mesh 'torch': field 'triangles': element 0 is not a vertex index", BlockType::Torch},
        {"entry not an object", [](json& j) { j["blocks"][9] = 9; }, "test.json: entry 9: expected an object",
         BlockType::Water},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that damage from one does not reach the next.
        json broken = authored;
        c.mutate(broken);
        // Turned back into text so that the case goes through the whole parser. The file name
        // passed here is the prefix expected in the messages.
        const BlockTable table = BlockTableLoader::Parse(broken.dump(), "test.json", textures);
        ASSERT_FALSE(table.ok());
        bool named = false;
        // Searches the whole list for a part of the message, so other errors may stand beside it
        // and the wording after the fragment, such as the limits after "-4 is outside", is left
        // open.
        for (const auto& e : table.errors) named = named || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(named) << "first error: " << table.errors.front();

        ASSERT_EQ(table.blocks.size(), static_cast<std::size_t>(BlockTypeCount));
        const Block& fallen = table.blocks[static_cast<std::size_t>(c.fallsBack)];
        // Compared with the loader's own fallback for that type, so the defaults can change
        // without this test being edited.
        const Block fallback = BlockTableLoader::FallbackDefinition(c.fallsBack);
        EXPECT_EQ(fallen.type, c.fallsBack);
        EXPECT_EQ(fallen.texture, fallback.texture);
        EXPECT_EQ(fallen.affectedByGravity, fallback.affectedByGravity);
        // Something unrelated keeps its authored definition.
        EXPECT_EQ(table.blocks[static_cast<std::size_t>(BlockType::Glass)].transparency,
                  RenderLayer::Transparent);
    }
}

TEST(BlockTableLoader, UnreadableTablesFallBackEntirely) {
    const std::vector<std::string> textures = TextureNames();
    // The three texts fail at different depths: at the syntax, at the top-level shape, and in a
    // well-formed list with no entries, where the first type is the first reported missing.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{ not json", "test.json: not valid JSON"},
        {"[1, 2]", "test.json: expected an object with a list \"blocks\""},
        {R"({"blocks": []})", "test.json: entry 0 (Uncalculated): missing"},
    };
    for (const auto& c : cases) {
        const BlockTable table = BlockTableLoader::Parse(c.text, "test.json", textures);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(table.errors.empty());
        EXPECT_NE(table.errors.front().find(c.error), std::string::npos) << table.errors.front();
        ASSERT_EQ(table.blocks.size(), static_cast<std::size_t>(BlockTypeCount));
        EXPECT_EQ(table.blocks[1].transparency, RenderLayer::Transparent);
    }
}

TEST(BlockTableLoader, TruncatedTableKeepsTheEntriesItHas) {
    json authored = ReadJson(Assets() / "blocks.json");
    // Entries 0 to 59 stay. The types run to SprucePlank at 68, so 60 to 68 are missing, which
    // makes the nine errors expected below.
    authored["blocks"].erase(authored["blocks"].begin() + 60, authored["blocks"].end());
    const BlockTable table = BlockTableLoader::Parse(authored.dump(), "test.json", TextureNames());
    EXPECT_EQ(table.errors.size(), 9u);
    EXPECT_NE(table.errors.front().find("entry 60 (SpruceLog): missing"), std::string::npos);
    // Sand is entry 8, ahead of the cut, and gravity is an authored value, so it shows that the
    // surviving entries were really read.
    EXPECT_TRUE(table.blocks[static_cast<std::size_t>(BlockType::Sand)].affectedByGravity);
}

TEST(BlockTableLoader, TextureListMustHoldNamesOnly) {
    std::string error;
    EXPECT_EQ(BlockTableLoader::ParseTextureNames(R"(["a", "b"])", "t.json", error),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(error, "");
    // One bad element rejects the whole list. Returning the good names alone would move later
    // names to other positions, and blocks refer to textures by position.
    EXPECT_TRUE(BlockTableLoader::ParseTextureNames(R"(["a", 3])", "t.json", error).empty());
    EXPECT_EQ(error, "t.json: entry 1: expected a texture name, found number");
}

}  // namespace
