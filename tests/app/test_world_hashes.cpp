// The blocks terrain generation leaves in a few chunks of two seeds, pinned by their hashes in
// the run report: a change to the chunk data model or the generators that alters one block of
// the world fails here. (These bottom chunks hold caves: pinned again when the caves' region
// seeds came to follow the world seed.)
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Pinned {
    int seed;
    std::map<std::string, std::string> hashes;
};

TEST(WorldHashes, StartChunksOfTwoSeedsKeepTheirBlocks) {
    const Pinned cases[] = {
        {42,
         {{"0,0,0/12,0,12", "89253f4d15c00d54"},
          {"0,0,0/11,0,11", "cdbf9527758c29bf"},
          {"0,0,0/12,0,14", "a84ef6e318a3fe2f"},
          {"0,0,0/10,0,8", "16a2e723bc189c10"}}},
        {7,
         {{"0,0,0/12,0,12", "42f775e7bd7be302"},
          {"0,0,0/11,0,11", "3dca71e5b399e3b7"},
          {"0,0,0/12,0,14", "c79698562a95d04a"},
          {"0,0,0/10,0,8", "e40b7fcf0a8fd0c7"}}},
    };
    char pattern[] = "/tmp/kv_hashes_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    // The report lists the chunks generated so far: a slow build (a sanitizer on a busy machine)
    // gets a longer run before a pinned chunk counts as missing.
    auto run = [&](const Pinned& c, int frames) {
        const fs::path data = root / (std::to_string(c.seed) + "-" + std::to_string(frames));
        const fs::path report = data.string() + ".json";
        const std::string command = "'" KV_GAME_BINARY "' --headless --frames " + std::to_string(frames) +
                                    " --seed " + std::to_string(c.seed) + " --data '" + data.string() +
                                    "' --report '" + report.string() + "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "seed " << c.seed;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    };
    for (const Pinned& c : cases) {
        nlohmann::json parsed = run(c, 300);
        auto complete = [&] {
            if (!parsed.contains("chunkHashes")) return false;
            for (const auto& entry : c.hashes) {
                if (!parsed["chunkHashes"].contains(entry.first)) return false;
            }
            return true;
        };
        if (!complete()) parsed = run(c, 2400);
        ASSERT_TRUE(parsed.contains("chunkHashes")) << "seed " << c.seed;
        for (const auto& [chunk, hash] : c.hashes) {
            ASSERT_TRUE(parsed["chunkHashes"].contains(chunk)) << "seed " << c.seed << " chunk " << chunk;
            EXPECT_EQ(parsed["chunkHashes"][chunk].get<std::string>(), hash)
                << "seed " << c.seed << " chunk " << chunk;
        }
    }
    fs::remove_all(root);
}

}  // namespace
