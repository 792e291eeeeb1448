/*
 * Follows a packed structure from bytes to blocks: decoding and refusing broken files, loading a
 * folder of them, placing cells into a canvas or a chunk, and turning the readable text form into
 * the packed one and back. A packed file is a row of 32-bit integers: the floor length, the
 * lengths of the block list and the facing list, then both lists as pairs of count and value. The
 * loading test needs its files in a StructureFolder before Load, and Load before placing.
 */
#include "generation/structures/StructureData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Debug.h"
#include "fixtures/ChunkWorld.h"
#include "generation/decoration/GridCanvas.h"
#include "generation/structures/StructureFile.h"
#include "generation/structures/StructureSource.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {
namespace {

using Generators::GridCanvas;

// Four bytes per integer, lowest first, so 7 becomes 07 00 00 00. The cast to uint32_t comes
// before the shift so that negative values give their plain bit pattern: -2 becomes FE FF FF FF.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::int32_t> ints) {
    std::vector<std::uint8_t> out;
    for (std::int32_t v : ints)
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
    return out;
}

// A folder of packed resources for one test.
class StructureFolder {
public:
    // The process id keeps test processes running at the same time apart. Within one process only
    // one folder may be alive, since a second would share the path and lose its files with the
    // first.
    StructureFolder()
        : path(std::filesystem::temp_directory_path() / ("kv_structures_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    // Also runs when a failed ASSERT leaves the test early, so the temporary folder does not
    // outlive the test.
    ~StructureFolder() { std::filesystem::remove_all(path); }
    void Write(StructureKind kind, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path / std::string(StructureKindName(kind)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path path;
};

TEST(StructureFile, RejectsEveryBrokenField) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // "size off" announces two block integers and brings one. "odd B" brings the one it announces,
    // but a count without a value is no pair. "too many cells" fills 16 * 16 * 128 = 32768 cells,
    // exactly the limit handed to Decode, and then adds one more.
    const Case cases[] = {
        {"short", {1, 2, 3}},
        {"size off", Bytes({5, 2, 0, 1})},
        {"odd B", Bytes({5, 1, 0, 3})},
        {"negative D", Bytes({5, 0, -2, 1, 1})},
        {"zero count", Bytes({5, 2, 0, 0, 6})},
        {"type Last", Bytes({5, 2, 0, 1, 69})},
        {"negative type", Bytes({5, 2, 0, 1, -3})},
        {"facing Last", Bytes({5, 0, 2, 1, 6})},
        {"too many cells", Bytes({5, 4, 0, 16 * 16 * 128, 6, 1, 6})},
        {"floor 0", Bytes({0, 2, 0, 1, 6})},
        {"floor wider than a chunk", Bytes({17, 2, 0, 1, 6})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StructureFile::Decode(c.bytes, 16, 128, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    // Two empty lists are valid, unlike a pair whose count is 0.
    const auto empty = StructureFile::Decode(Bytes({7, 0, 0}), 16, 128, error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->list, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
}

TEST(StructureData, CellsLandAroundTheOriginAndSkipsLeaveCellsAlone) {
    // The packed cell numbers count x first, then z, then y on a width of 16: 17 is x 1, z 1 and
    // 256 starts the second layer.
    ChunkRegistry::SetSizes(16, 128, 8);
    engine::LogCapture capture;
    StructureFolder folder;
    // Cells 0 to 4 left alone, 5 stone, 17 and 256 sand; the facing of 17 is Front.
    folder.Write(StructureKind::StoneHill,
                 Bytes({7, 12, 4, 5, 1, 1, 6, 11, 1, 1, 8, 238, 1, 1, 8, 17, 0, 1, 4}));
    folder.Write(StructureKind::SpiralSteps, Bytes({3, 0, 0}));
    // One pair with a count of 0: the file exists but is refused, so the kind ends up without
    // data.
    folder.Write(StructureKind::SmallFarm, Bytes({3, 2, 0, 0, 6}));
    StructureData data;
    data.Load(folder.path.string());
    ASSERT_TRUE(data.HasData(StructureKind::StoneHill));
    EXPECT_FALSE(data.HasData(StructureKind::SmallFarm));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Structure data for SmallFarm rejected"), 1u);

    GridCanvas canvas(40, BlockType::Grass);
    // Three cells are written. Cell 5 lands at x = 8 - 3 + 5 = 10, cell 17 one further in x and z
    // than cell 0, and cell 256 one layer above it.
    EXPECT_EQ(data.PlaceStructure(StructureKind::StoneHill, canvas, BlockPosition(8, 20, 8)), 3);
    // Floor 7, so h = 3: cell 0 would land at (5, 20, 5).
    struct Landing {
        std::int32_t x, y, z;
        BlockType type;
    };
    for (const Landing& l : {Landing{5, 20, 5, BlockType::Grass}, Landing{10, 20, 5, BlockType::Stone},
                             Landing{6, 20, 6, BlockType::Sand}, Landing{5, 21, 5, BlockType::Sand}})
        EXPECT_EQ(canvas.Get(l.x, l.y, l.z), l.type) << l.x << "," << l.y << "," << l.z;

    EXPECT_EQ(data.PlaceStructure(StructureKind::None, canvas, BlockPosition(8, 20, 8)), 0);
    EXPECT_EQ(data.PlaceStructure(StructureKind::SpiralSteps, canvas, BlockPosition(8, 20, 8)), 0);
    // Checked before BigFarm is placed: None and a loaded but empty structure place nothing
    // without an error, while a kind without data reports one.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Missing structure data for: "), 0u);
    data.PlaceStructure(StructureKind::BigFarm, canvas, BlockPosition(8, 20, 8));
    // The second attempt shows that a missing kind is reported once, not on each placement.
    data.PlaceStructure(StructureKind::BigFarm, canvas, BlockPosition(8, 20, 8));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Missing structure data for: BigFarm"), 1u);
    EXPECT_GE(capture.Count(engine::LogLevel::Error, "no structure data to load!"), 6u);
}

TEST(StructureSource, PackedTextReadsBackCellForCellAndTurns) {
    std::string error;
    // Two layers of three rows, the first row being z 0. The door is at x 1, z 2, so its index is
    // 1 + 2 * 16 = 33.
    const auto cells = StructureSource::Parse(
        "floor 3\n# = Cobblestone\nD = WoodenDoor Front\n// a layer\n###\n#.#\n#D#\n...\n.#.\n...\n", 16,
        error);
    ASSERT_TRUE(cells) << error;
    const std::vector<std::uint8_t> bytes = StructureFile::Encode(*cells);
    EXPECT_EQ(StructureFile::Encode(*cells), bytes);
    const auto resource = StructureFile::Decode(bytes, 16, 128, error);
    ASSERT_TRUE(resource) << error;
    const StructureCells back = StructureFile::Unpack(*resource, 16);
    EXPECT_EQ(back.floorLength, 3);
    ASSERT_EQ(back.layers, 2);
    EXPECT_EQ(back.blocks, cells->blocks);
    EXPECT_EQ(back.facings, cells->facings);
    // The door at the front edge, facing Front, goes to the right edge facing Right.
    const StructureCells right = StructureSource::Rotate(*cells, 1);
    // A quarter turn on a floor of 3 takes (x, z) to (z, 2 - x), so the door moves from (1, 2) to
    // (2, 1).
    EXPECT_EQ(right.blocks[2 + 1 * 16], BlockType::WoodenDoor);
    EXPECT_EQ(right.facings[2 + 1 * 16], FaceDirection::Right);
    EXPECT_EQ(StructureSource::Rotate(StructureSource::Rotate(*cells, 2), 2).facings, cells->facings);

    // In order: no floor line, a sign without a legend entry, an unknown sign in the second row,
    // and a floor wider than the 16 allowed.
    for (const char* bad :
         {"# = Stone\n###\n", "floor 3\n###\n", "floor 2\n#=Stone\n##\n#x\n", "floor 40\n"}) {
        EXPECT_FALSE(StructureSource::Parse(bad, 16, error)) << bad;
    }
}

// The chunk's own structure write: centred by the half floor, replacing, upright.
TEST(StructureData, ChunkStructureWriteReplacesAndResetsTheFacing) {
    KestrovanTest::ChunkWorld world;
    Chunk& chunk = world.At(0, 0);
    chunk.SetBlockSimple(BlockPosition(6, 20, 6), BlockType::Stone, true);
    chunk.SetBlockDirectionSimple(6, 20, 6, FaceDirection::Front);
    // Cell 17 is x 1, z 1, and the half floor of 3 is taken off the origin: 8 - 3 + 1 = 6 on both
    // axes, the block prepared above.
    chunk.SetBlockForStructure(17, BlockPosition(8, 20, 8), 3, BlockType::Sand);
    EXPECT_EQ(chunk.GetBlockTypeSimple(6, 20, 6), BlockType::Sand);
    EXPECT_EQ(chunk.GetBlockDirectionSimple(6, 20, 6), FaceDirection::Top);
    // Past the chunk's -x side: into the (generated) neighbour.
    world.At(-1, 0).terrainNeedsGenerated = false;
    // Cell 0 lands at x = 1 - 3 = -2 and z = 8 - 3 = 5, which is why the neighbour had to be
    // marked as generated first.
    chunk.SetBlockForStructure(0, BlockPosition(1, 20, 8), 3, BlockType::Sand);
    EXPECT_EQ(world.GetWorldBlock(chunk.indexX - 2, 20, chunk.indexZ + 5), BlockType::Sand);
}

}  // namespace
}  // namespace Kestrovan
