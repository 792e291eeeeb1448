// Files that say they are whole: the store's seal, the water file's format, and the rule for a
// path that cannot be read.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "saving/SaveOutcome.h"
#include "saving/StoreText.h"
#include "saving/StoredFile.h"

namespace Kestrovan {
namespace {

namespace fs = std::filesystem;

// The changed-byte case below looks for "42", so those digits must stay in the body.
constexpr std::string_view Body = "I\nworldSeed,42\nF\nhealth,20\nS\nname,x\n";

TEST(SealedStoreTest, ASealedStoreReadsWholeAndEveryCutOrChangeIsDamage) {
    const std::string sealed = StoreText::Seal(Body);
    ASSERT_TRUE(sealed.starts_with(StoreText::SealHeader));
    const StoreText::Unsealed whole = StoreText::Unseal(sealed);
    EXPECT_EQ(whole.problem, "");
    EXPECT_EQ(whole.body, Body);

    // Cut after every whole line and inside the last one; a flipped byte; a line added after it.
    std::vector<std::string> damaged;
    // Starts at the first line end and stops before the last, because a cut there would give back
    // the whole text. It relies on the sealed text ending in a newline: otherwise find would
    // return npos, and npos + 1 wraps to 0 and keeps the loop going.
    for (std::size_t at = sealed.find('\n'); at + 1 < sealed.size(); at = sealed.find('\n', at + 1))
        damaged.push_back(sealed.substr(0, at + 1));
    damaged.push_back(sealed.substr(0, sealed.size() - 3));
    std::string flipped = sealed;
    // Turns 42 into 72, still a valid int line, so parsing alone could not notice the change.
    flipped[flipped.find("42")] = '7';
    damaged.push_back(flipped);
    damaged.push_back(sealed + "extra,1\n");
    for (const std::string& text : damaged) {
        const StoreText::Unsealed read = StoreText::Unseal(text);
        EXPECT_NE(read.problem, "") << text;
        // What is there is still read: the lines before the damage.
        EXPECT_TRUE(read.body.starts_with("I\n") || text.size() <= StoreText::SealHeader.size()) << text;
    }
}

TEST(SealedStoreTest, AStoreFromBeforeTheSealReadsAsItIs) {
    // Text without the seal header is passed through unchanged and is not reported as a problem.
    const StoreText::Unsealed read = StoreText::Unseal(Body);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.body, Body);
}

class StoredFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // The remove_all that follows clears what an earlier run with the same id may have left.
        folder = fs::temp_directory_path() / ("kv_stored_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The list of failed files outlives a single test, so it is emptied both before and after.
        SaveOutcome::Reset();
    }
    void TearDown() override {
        SaveOutcome::Reset();
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(StoredFileTest, WhatCannotBeReadAsAFileIsProtectedAndItsSaveFails) {
    const fs::path file = folder / "file.lcd";
    const fs::path self = folder / "self.lcd";
    const fs::path dangling = folder / "dangling.lcd";
    const fs::path inside = folder / "folder.lcd";
    std::ofstream(file) << "bytes";
    // A link to its own name in the same folder, so following it never reaches a file.
    fs::create_symlink(self.filename(), self);
    fs::create_symlink("nowhere", dangling);
    fs::create_directories(inside);

    // Nothing at all at a path is Missing. The dangling link below differs: its target is absent,
    // but the link itself exists, so it counts as Unreadable.
    EXPECT_EQ(StoredFile::Read((folder / "missing").string(), "Test file").state, StoredFile::State::Missing);
    const StoredFile::ReadResult read = StoredFile::Read(file.string(), "Test file");
    EXPECT_EQ(read.state, StoredFile::State::Read);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "bytes");
    EXPECT_FALSE(StoredFile::WriteRefused(file.string(), "Test file"));

    for (const fs::path& path : {self, dangling, inside}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(StoredFile::Read(path.string(), "Test file").state, StoredFile::State::Unreadable);
        EXPECT_TRUE(StoredFile::WriteRefused(path.string(), "Test file"));
    }
    // The paths come back sorted, not in the order they were tried, and each one is listed once.
    EXPECT_EQ(SaveOutcome::FailedFiles(),
              (std::vector<std::string>{dangling.string(), inside.string(), self.string()}));
}

}  // namespace
}  // namespace Kestrovan
