/*
 * Checks preferences and file helpers against a real temporary folder, and the choice of the data
 * folder against the environment. The fixture points the application's data path at a folder of
 * its own; preference tests then write, call Reload to drop what is held in memory, and read again
 * so that the values must come from disk. File tests call the helpers directly and look at what is
 * left in the folder. The data path, the preferences and the environment are shared by the whole
 * process, so they are reset after use.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include <fmt/format.h>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"

using engine::PlayerPrefs;
namespace Files = engine::Files;
namespace fs = std::filesystem;

namespace {

// Each test gets its own data folder, removed afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart, and remove_all clears what an aborted
    // run left behind. The path is set before Reload, so the next preference access reads from the
    // new folder. The folder itself is not created here.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 fmt::format("kv-engine-{}-{}", ::getpid(),
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        PlayerPrefs::Reload();
    }
    // Reload drops values that a test set without saving, which would otherwise show up in the
    // next one.
    void TearDown() override {
        PlayerPrefs::Reload();
        engine::Application::SetPersistentDataPath("");
        fs::remove_all(folder);
    }
    fs::path folder;
};

using PlayerPrefsTest = DataFolderTest;
using FilesTest = DataFolderTest;

TEST_F(PlayerPrefsTest, ValuesSurviveASaveAndReloadWithTheirTypes) {
    EXPECT_FALSE(PlayerPrefs::HasKey("KestrovanChunkRange"));
    EXPECT_EQ(PlayerPrefs::GetInt("KestrovanChunkRange", 16), 16);
    PlayerPrefs::SetInt("KestrovanChunkRange", 12);
    PlayerPrefs::SetFloat("Volume", 0.35f);
    // The name holds a two-byte UTF-8 character and quotation marks, which JSON has to escape, so
    // both must come back unchanged.
    PlayerPrefs::SetString("Name", "caf\xc3\xa9 \"quoted\"");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), (folder / "prefs.json").string());

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("KestrovanChunkRange"), 12);
    // An exact comparison: the file has to keep enough digits for the same float to be read back.
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "caf\xc3\xa9 \"quoted\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // A key read as another type gives the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("KestrovanChunkRange", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("Volume", "none"), "none");

    engine::LogCapture capture;
    // JSON has no NaN, so the value is refused with a warning and the earlier 0.35 stays.
    PlayerPrefs::SetFloat("Volume", std::nanf(""));
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.35f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "non-finite"));
}

TEST_F(PlayerPrefsTest, ACorruptFileIsKeptAsideAndPreferencesStartEmpty) {
    const fs::path file = folder / "prefs.json";
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first text breaks off before its last two braces; the second is valid JSON of the wrong
    // shape. The reasons differ, but both take the same way out.
    const Case cases[] = {{"{\"keys\": {\"a\": {\"int\": 1}", "not valid JSON"},
                          {"[1, 2]", "no \"keys\" object"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAllText(file, c.text));
        PlayerPrefs::Reload();
        // Made after Reload and still in time to see the error, because the file is read on the
        // first access, here HasKey. The second round also replaces the .corrupt file left by the
        // first.
        engine::LogCapture capture;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.reason)) << c.text;
        EXPECT_EQ(Files::ReadAllText(folder / "prefs.json.corrupt").value(), c.text);
    }
    // Bad entries alone are skipped; the good ones stay.
    ASSERT_TRUE(Files::WriteAllText(
        file,
        R"({"version":1,"keys":{"a":{"int":1},"b":{"int":"x"},"c":{"int":9999999999},"d":{"float":2}}})"));
    // Entry b has a string where an int belongs, and c exceeds the 32-bit limit of 2147483647;
    // these are the two warnings counted below. Entry d is a float written without a fraction and
    // is accepted.
    PlayerPrefs::Reload();
    engine::LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetFloat("d"), 2.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "ignoring bad entry"), 2u);
}

TEST_F(PlayerPrefsTest, QuittingSavesThePreferences) {
    {
        // The inner scope ends the engine before the preferences are read again. Save is not
        // called here, so the 3 found after Reload was written by quitting.
        engine::Engine engine(engine::EngineOptions{.fakeClock = true});
        PlayerPrefs::SetInt("CurrentSaveFile", 3);
        engine::Application::Quit();
        engine.Step(0.02);
    }
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentSaveFile"), 3);
}

TEST_F(FilesTest, AtomicWritesReplaceWholeFilesAndLeaveNoTemporaries) {
    const fs::path file = folder / "deep" / "data.bin";
    // The zero and 255 would be lost or changed if the data were handled as text.
    const std::vector<std::uint8_t> first{1, 2, 3, 0, 255};
    ASSERT_TRUE(Files::WriteAllBytes(file, first));  // creates the folders
    EXPECT_EQ(Files::ReadAllBytes(file).value(), first);
    ASSERT_TRUE(Files::WriteAllText(file, "second"));
    EXPECT_EQ(Files::ReadAllText(file).value(), "second");
    ASSERT_TRUE(Files::WriteAllText(folder / "deep" / "other.lcd", ""));

    auto listed = Files::ListFiles(folder / "deep");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 2u);  // no temporary left beside the target
    EXPECT_EQ(Files::ListFiles(folder / "deep", ".lcd")->size(), 1u);
    // A missing folder is listed as an empty one and not reported as an error.
    EXPECT_TRUE(Files::ListFiles(folder / "missing")->empty());
}

// A pipe stands for /dev/null and /dev/stdout: replacing it with a regular file would break
// every later writer of that path.
TEST_F(FilesTest, AWriteToAPipeGoesIntoItAndLeavesThePipe) {
    // mkfifo does not create parent folders, and the fixture leaves this one uncreated.
    ASSERT_TRUE(Files::CreateDirectories(folder));
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A blocking open for writing waits until the pipe has a reader, so the reader comes first,
    // and O_NONBLOCK lets it open without a writer. The six bytes fit in the pipe's buffer, so the
    // write can finish before anything is read.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(Files::WriteAllText(pipe, "report"));
    // Zeroed and longer than the six bytes expected, so the text is terminated when it becomes a
    // string.
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
    ::close(reader);
    EXPECT_EQ(std::string(buffer), "report");
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary beside it";
}

TEST_F(FilesTest, FailuresComeBackAsErrorsNamingThePath) {
    const auto missing = Files::ReadAllBytes(folder / "nothing.bin");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("nothing.bin"), std::string::npos);
    ASSERT_TRUE(Files::CreateDirectories(folder / "dir"));
    EXPECT_FALSE(Files::ReadAllText(folder / "dir"));
    // A folder where the file should go cannot be replaced by a write.
    EXPECT_FALSE(Files::WriteAllText(folder / "dir", "x"));
    // The refused write must leave the folder as it was.
    EXPECT_TRUE(Files::IsDirectory(folder / "dir"));
    // Removing something that is not there counts as success, so callers need not check first.
    EXPECT_TRUE(Files::Remove(folder / "absent"));
    ASSERT_TRUE(Files::WriteAllText(folder / "dir" / "f", "x"));
    EXPECT_TRUE(Files::RemoveAll(folder / "dir"));
    EXPECT_FALSE(Files::Exists(folder / "dir"));
}

TEST(ApplicationTest, DataFolderFollowsXdgThenHomeUnlessOverridden) {
    // The pointer may become invalid once setenv changes the variable, so the text is copied.
    // Afterwards the pointer only tells whether the variable was set at all.
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test/", 1);
    EXPECT_EQ(engine::Application::persistentDataPath(), "/tmp/xdg-test/kestrovan");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as XDG asks
    ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
    EXPECT_EQ(engine::Application::persistentDataPath(),
              std::string(::getenv("HOME")) + "/.local/share/kestrovan");
    // An override is used as given, without the application's subfolder; just the trailing slash
    // is dropped.
    engine::Application::SetPersistentDataPath("/data/dir/");
    EXPECT_EQ(engine::Application::persistentDataPath(), "/data/dir");
    engine::Application::SetPersistentDataPath("");
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
