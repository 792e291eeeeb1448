// Bad command lines are refused with a message that names the allowed values in plain numbers.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandLine, OutOfRangeValuesNameTheirRange) {
    const fs::path root = Kestrovan::Testing::MakeTempFolder("kv_cli");
    ASSERT_FALSE(root.empty());
    // `message` is searched for anywhere in the output, so a case may give just the part that
    // matters to it.
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Several values lie one step past a limit: 1000 after 999, 2147483648 after 2147483647, 16385
    // after 16384. The twenty-digit frame count doesn't fit in 64 bits either, so it shows that an
    // overflowing number is refused, not wrapped into the range.
    const Case cases[] = {
        {"--frames 99999999999999999999",
         "--frames: '99999999999999999999' is not a whole number from 1 to 2147483647"},
        {"--frames 0", "from 1 to 2147483647"},
        {"--slot 1000", "--slot: '1000' is not a whole number from 0 to 999"},
        {"--seed 2147483648", "from -2147483648 to 2147483647"},
        {"--size 0x0", "--size: '0x0' is not a size from 64x64 to 16384x16384"},
        {"--size 1280x16385", "is not a size from 64x64 to 16384x16384"},
        {"--report '" + (root / "missing" / "r.json").string() + "'",
         "--report: the folder " + (root / "missing").string() + " does not exist"},
        {"--save-interval 0", "--save-interval: '0' is not a whole number from 1 to 86400"},
    };
    for (const Case& c : cases) {
        const auto run = Kestrovan::Testing::RunGame(
            "--headless --data '" + (root / "data").string() + "' " + c.arguments, root / "output.txt");
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        const std::string& text = run.output;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.arguments << "\n" << text;
        // Keeps the refusal short: a full log or a long help text after the message would break
        // the limit.
        EXPECT_LT(text.size(), 400u) << c.arguments;
    }
    // Refusing the report path must not create its folder.
    EXPECT_FALSE(fs::exists(root / "missing"));
    fs::remove_all(root);
}

TEST(CommandLine, AnInputScriptThatCannotBeReadStopsTheRunBeforeItStarts) {
    const fs::path root = Kestrovan::Testing::MakeTempFolder("kv_cli_input");
    ASSERT_FALSE(root.empty());
    // The second script is an existing folder. On Linux a folder can be opened for reading and
    // fails only when it is read, so a check that the path exists or opens wouldn't catch it.
    for (const std::string& script : {std::string("/no/such/file"), root.string()}) {
        SCOPED_TRACE(script);
        const fs::path data = root / "data";
        const auto run = Kestrovan::Testing::RunGame(
            "--headless --frames 5 --input '" + script + "' --data '" + data.string() + "'",
            root / "output.txt");
        EXPECT_NE(run.exitCode, 0);
        // Searching backwards from position 0 can match only at the very start, so nothing may be
        // printed before the message. The newline count below shows that nothing follows it.
        EXPECT_EQ(run.output.rfind("--input: the script " + script + " cannot be read", 0), 0u) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(data)) << "nothing started";
    }
    fs::remove_all(root);
}

}  // namespace
