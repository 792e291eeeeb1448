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
    for (const Pinned& c : cases) {
        const fs::path data = root / std::to_string(c.seed);
        const fs::path report = root / (std::to_string(c.seed) + ".json");
        const std::string command = "'" KV_GAME_BINARY "' --headless --frames 300 --seed " + std::to_string(c.seed) +
                                    " --data '" + data.string() + "' --report '" + report.string() +
                                    "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "seed " << c.seed;
        std::ifstream in(report);
        const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(parsed.contains("chunkHashes")) << "seed " << c.seed;
        for (const auto& [chunk, hash] : c.hashes) {
            ASSERT_TRUE(parsed["chunkHashes"].contains(chunk)) << "seed " << c.seed << " chunk " << chunk;
            EXPECT_EQ(parsed["chunkHashes"][chunk].get<std::string>(), hash) << "seed " << c.seed << " chunk " << chunk;
        }
    }
    fs::remove_all(root);
}

}  // namespace
