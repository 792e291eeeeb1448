/*
 * Checks what WaterManager puts in its file by saving to a temporary folder and decoding the bytes
 * with WaterFileFormat. RegionData supplies the folder and must be awake and have it set before
 * SaveData runs. Cells go in through SetWaterHeight, and those fed by another cell must be missing
 * from the file. Without RegionData, saving must end in a logged error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Debug.h"
#include "saving/RegionData.h"
#include "water/WaterFileFormat.h"
#include "water/WaterManager.h"

namespace Kestrovan {
namespace {

// The sources of a water file, which must read whole.
std::vector<BlockPosition> ReadSources(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const WaterFileFormat::ReadResult read = WaterFileFormat::Read(bytes);
    EXPECT_EQ(read.problem, "");
    return read.sources;
}

TEST(WaterFile, HoldsOnlySourcesInPositionOrder) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_water_file_test";
    std::filesystem::remove_all(folder);
    RegionData regions;
    regions.Awake();
    regions.SetWorldFolder(folder.string());
    WaterManager water;
    water.Awake();

    bool created = false;
    // Added first but expected last: x decides, -2 before 5, although y and z would order the two
    // the other way round.
    BlockPosition late(5, 70, -300000);
    BlockPosition early(-2, 90, 1);
    BlockPosition fed(0, 60, 0);
    // A cell whose feeding key is its own is a source.
    water.SetWaterHeight(late.GetKey(), late, 1.0, false, created);
    water.SetWaterHeight(early.GetKey(), early, 1.0, false, created);
    // Fed by the first source, so not a source of its own.
    water.SetWaterHeight(late.GetKey(), fed, 0.667, false, created);
    water.SaveData();
    EXPECT_EQ(ReadSources(folder / WaterManager::WaterFileName), (std::vector<BlockPosition>{early, late}));

    // Rewritten whole: no sources leave an empty file.
    water.Clear();
    water.SaveData();
    EXPECT_TRUE(ReadSources(folder / WaterManager::WaterFileName).empty());
    std::filesystem::remove_all(folder);
}

TEST(WaterFile, WithoutRegionDataNothingIsWrittenAndItSaysSo) {
    WaterManager water;
    water.Awake();
    // Must exist before SaveData, or the error is logged unseen.
    engine::LogCapture capture;
    water.SaveData();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Water data not saved"));
}

}  // namespace
}  // namespace Kestrovan
