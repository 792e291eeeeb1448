/*
 * Checks the small binary file that holds a world's seed, and the clean-up of temporary files left
 * by writers that have ended. Encoding and decoding are tested in memory first, with a specific
 * error for each kind of damage; then reading is tested on disk, where a missing file must not be
 * confused with a damaged one. The clean-up test places matching and near-matching names side by
 * side and checks which survive.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/TempDataFolder.h"
#include "saving/LeftoverFiles.h"
#include "saving/WorldFile.h"

namespace Kestrovan {
namespace {

TEST(WorldFileTest, ASeedRoundTripsAndEveryDamageIsNamed) {
    for (std::int32_t seed : {0, 12345, -7, 2147483647}) {
        const auto decoded = WorldFile::Decode(WorldFile::Encode({.seed = seed}));
        ASSERT_TRUE(decoded.contents.has_value()) << decoded.error;
        EXPECT_EQ(decoded.contents->seed, seed);
    }
    const std::vector<std::uint8_t> good = WorldFile::Encode({.seed = 99});
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Flips one bit in a copy, so each case differs from the good bytes in a single place.
    auto flipped = [&](std::size_t at) {
        auto bytes = good;
        bytes[at] ^= 0x10;
        return bytes;
    };
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    // The expected texts also fix the order of the checks. Sixteen zero bytes have the right
    // length and fail on the content. Flipping byte 4 turns version 1 into 1 + 16 = 17 and is
    // reported as a version, not as a checksum mismatch, so the version is looked at first.
    const std::vector<Case> cases = {
        {{}, "0 bytes instead of 16"},           {std::vector<std::uint8_t>(16, 0), "not a world file"},
        {longer, "17 bytes instead of 16"},      {flipped(4), "unknown version 17"},
        {flipped(9), "checksum does not match"}, {flipped(13), "checksum does not match"},
    };
    for (const Case& c : cases) {
        const auto decoded = WorldFile::Decode(c.bytes);
        EXPECT_FALSE(decoded.contents.has_value()) << c.error;
        EXPECT_EQ(decoded.error, c.error);
    }
}

TEST(WorldFileTest, ReadTellsMissingFromDamagedFromRead) {
    Testing::TempDataFolder folder;
    const std::string world = (folder.path / "world0").string();
    EXPECT_EQ(WorldFile::Read(world).state, WorldFile::State::Missing);
    // Write returns an error text, and an empty one means success.
    ASSERT_EQ(WorldFile::Write(world, {.seed = 5}), "");
    const auto read = WorldFile::Read(world);
    EXPECT_EQ(read.state, WorldFile::State::Read);
    EXPECT_EQ(read.contents.seed, 5);
    // Cuts the file to half of its 16 bytes.
    std::filesystem::resize_file(WorldFile::PathIn(world), 8);
    EXPECT_EQ(WorldFile::Read(world).state, WorldFile::State::Damaged);
    std::filesystem::remove(WorldFile::PathIn(world));
    // Something is at the path but cannot be read as a file. It has to count as Damaged, since
    // Missing would suggest that no world was ever written there.
    std::filesystem::create_directory(WorldFile::PathIn(world));
    EXPECT_EQ(WorldFile::Read(world).state, WorldFile::State::Damaged);
}

TEST(LeftoverFilesTest, OnlyTemporariesOfEndedWritersAreRemoved) {
    Testing::TempDataFolder folder;
    const auto world = folder.path / "Words" / "world1";
    std::filesystem::create_directories(world);
    // pid 1 is running (init); a pid above the kernel's limit never is.
    const std::vector<std::string> removed = {"region0,0,0.lcd.tmp4194305.0", "Save1.sav.tmp4194305.12"};
    // Each name misses the pattern ".tmp", process id, dot, number in some way, or names a live
    // process: "region1,0,0.lcd.tmp1.3" belongs to pid 1, "a.tmp12.x" ends in a letter, and
    // "b.tmp.3" has no pid.
    const std::vector<std::string> kept = {"region0,0,0.lcd", "region1,0,0.lcd.tmp1.3",
                                           "notes.tmp",       "a.tmp12.x",
                                           "b.tmp.3",         "region0,0,0.lcd.corrupt"};
    for (const auto& name : removed) std::ofstream(world / name) << "partial";
    for (const auto& name : kept) std::ofstream(world / name) << "keep";
    std::ofstream(folder.path / "prefs.json.tmp4194305.1") << "partial";
    // The extra one is the file in the top folder, so the search must cover the given folder
    // itself as well as those nested below it.
    EXPECT_EQ(LeftoverFiles::RemoveTemporaries(folder.path.string()), removed.size() + 1);
    for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(world / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(world / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "prefs.json.tmp4194305.1"));
}

}  // namespace
}  // namespace Kestrovan
