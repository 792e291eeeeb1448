// The blocks terrain generation leaves in a few chunks of two seeds, pinned by their hashes in
// the run report: a change to the chunk data model or the generators that alters one block of
// the world fails here.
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
         {{"0,0,0/12,0,12", "2b0bec369af0002d"},
          {"0,0,0/11,0,11", "b61d36f6d4628e48"},
          {"0,0,0/12,0,14", "aa3c29b7b45e73a2"},
          {"0,0,0/10,0,8", "4bedeec174e7f164"}}},
        {7,
         {{"0,0,0/12,0,12", "a5d9c0c6085ff088"},
          {"0,0,0/11,0,11", "6e35b078a1cbb225"},
          {"0,0,0/12,0,14", "02312f59d135e2ae"},
          {"0,0,0/10,0,8", "861df5a9f35c05fc"}}},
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
            EXPECT_EQ(parsed["chunkHashes"][chunk].get<std::string>(), hash) << "seed " << c.seed << " chunk " << chunk;
        }
    }
    fs::remove_all(root);
}

}  // namespace
