#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Debug.h"
#include "saving/RegionData.h"
#include "water/WaterManager.h"

namespace Kestrovan {
namespace {

std::vector<std::int32_t> ReadInts(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        values.push_back(static_cast<std::int32_t>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                                   static_cast<std::uint32_t>(bytes[i + 3]) << 24));
    }
    EXPECT_EQ(bytes.size() % 12, 0u);
    return values;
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
    BlockPosition late(5, 70, -300000);
    BlockPosition early(-2, 90, 1);
    BlockPosition fed(0, 60, 0);
    water.SetWaterHeight(late.GetKey(), late, 1.0, false, created);
    water.SetWaterHeight(early.GetKey(), early, 1.0, false, created);
    // Fed by the first source, so not a source of its own.
    water.SetWaterHeight(late.GetKey(), fed, 0.667, false, created);
    water.SaveData();
    EXPECT_EQ(ReadInts(folder / WaterManager::WaterFileName),
              (std::vector<std::int32_t>{-2, 90, 1, 5, 70, -300000}));

    // Rewritten whole: no sources leave an empty file.
    water.Clear();
    water.SaveData();
    EXPECT_TRUE(ReadInts(folder / WaterManager::WaterFileName).empty());
    std::filesystem::remove_all(folder);
}

TEST(WaterFile, WithoutRegionDataNothingIsWrittenAndItSaysSo) {
    WaterManager water;
    water.Awake();
    engine::LogCapture capture;
    water.SaveData();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Water data not saved"));
}

}  // namespace
}  // namespace Kestrovan
