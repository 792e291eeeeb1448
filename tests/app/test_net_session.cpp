// Two game processes in a local-network session on 127.0.0.1: the client builds the world of the
// host's seed and nothing of its own, and keeps nothing of it in its slot.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRun.h"

namespace {

namespace fs = std::filesystem;
using Kestrovan::Testing::BackgroundGame;
using Kestrovan::Testing::MakeTempFolder;
using Kestrovan::Testing::ReadJson;
using Kestrovan::Testing::ReadText;

std::size_t CountOf(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// Every file under the folder whose text holds the fragment.
std::vector<fs::path> FilesHolding(const fs::path& folder, const std::string& fragment) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && ReadText(entry.path()).find(fragment) != std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// A UDP port nothing listens on now.
int FreeUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// Seconds of the day of the first log line holding the fragment ("[HH:MM:SS.mmm] ..."); -1 without.
double LoggedAt(const std::string& log, const std::string& fragment) {
    const std::size_t at = log.find(fragment);
    if (at == std::string::npos) return -1.0;
    const std::size_t open = log.rfind('[', log.rfind('[', at) - 1);
    if (open == std::string::npos || open + 13 > log.size()) return -1.0;
    const std::string stamp = log.substr(open + 1, 12);
    return std::stoi(stamp.substr(0, 2)) * 3600.0 + std::stoi(stamp.substr(3, 2)) * 60.0 +
           std::stod(stamp.substr(6));
}

struct Pair {
    int seed = 0;
    fs::path host, client;
    std::unique_ptr<BackgroundGame> hostGame, clientGame;
    int hostExit = -1, clientExit = -1;
    std::string port;
    // 0 for the first client run, 1 for the longer one.
    int attempt = 0;
};

fs::path ClientFile(const fs::path& root, const Pair& pair, const std::string& extension) {
    return root / ("c" + std::to_string(pair.seed) + "-" + std::to_string(pair.attempt) + extension);
}

std::unique_ptr<BackgroundGame> StartClient(const fs::path& root, const Pair& pair, int frames) {
    const fs::path data = pair.client / ("data" + std::to_string(pair.attempt));
    return std::make_unique<BackgroundGame>(
        std::vector<std::string>{"--headless", "--data", data.string(), "--seed", "5", "--join",
                                 "127.0.0.1:" + pair.port, "--frames", std::to_string(frames), "--report",
                                 ClientFile(root, pair, ".json").string()},
        ClientFile(root, pair, ".log"));
}

// The start area: the ground chunks around the start chunk (12, 0, 12) of region 0.
bool StartAreaGenerated(const nlohmann::json& report) {
    if (!report.is_object() || !report.contains("chunkHashes")) return false;
    for (int x = 8; x < 16; ++x) {
        for (int z = 8; z < 16; ++z) {
            if (!report["chunkHashes"].contains("0,0,0/" + std::to_string(x) + ",0," + std::to_string(z)))
                return false;
        }
    }
    return true;
}

// At least the 1800 frames a host needs to serve a 600-frame client; a slow build's client may
// join again for longer, so the hosts run until the test ends them through the normal quit.
constexpr const char* HostFrames = "36000";

TEST(NetSession, ClientsGenerateTheHostSeedAndKeepNothing) {
    const fs::path root = MakeTempFolder("kv_net_session");
    ASSERT_FALSE(root.empty());
    std::vector<Pair> pairs;
    for (const int seed : {987654, -1, 0}) {
        Pair pair;
        pair.seed = seed;
        pair.host = root / ("host" + std::to_string(seed));
        pair.client = root / ("client" + std::to_string(seed));
        pairs.push_back(std::move(pair));
    }

    for (Pair& pair : pairs) {
        pair.hostGame = std::make_unique<BackgroundGame>(
            std::vector<std::string>{"--headless", "--data", (pair.host / "data").string(), "--seed",
                                     std::to_string(pair.seed), "--host", "127.0.0.1:0", "--frames",
                                     HostFrames, "--report",
                                     (root / ("h" + std::to_string(pair.seed) + ".json")).string()},
            root / ("h" + std::to_string(pair.seed) + ".log"));
    }
    const std::string hosting = "Hosting on 127.0.0.1:";
    for (Pair& pair : pairs) {
        std::string port;
        ASSERT_TRUE(pair.hostGame->WaitForOutput(
            [&](const std::string& text) {
                const std::size_t at = text.find(hosting);
                if (at == std::string::npos) return false;
                const std::size_t begin = at + hosting.size();
                const std::size_t end = text.find_first_not_of("0123456789", begin);
                if (end == std::string::npos || end == begin) return false;
                port = text.substr(begin, end - begin);
                return true;
            },
            std::chrono::seconds(60)))
            << pair.hostGame->Output();
        pair.port = port;
        pair.clientGame = StartClient(root, pair, 600);
    }
    for (Pair& pair : pairs) pair.clientExit = pair.clientGame->WaitForExit(std::chrono::seconds(300));
    // A slow build (a sanitizer on a busy machine) may not have generated the start area in 600
    // frames: such a client joins again, for longer, while its host still runs.
    for (Pair& pair : pairs) {
        if (StartAreaGenerated(ReadJson(ClientFile(root, pair, ".json")))) continue;
        pair.attempt = 1;
        pair.clientGame = StartClient(root, pair, 2400);
        pair.clientExit = pair.clientGame->WaitForExit(std::chrono::seconds(400));
    }
    // The hosts have served their clients: they quit through the normal path, as at their last
    // frame, rather than run out their frames on a slow build.
    for (Pair& pair : pairs) pair.hostGame->Terminate();
    for (Pair& pair : pairs) pair.hostExit = pair.hostGame->WaitForExit(std::chrono::seconds(120));

    for (Pair& pair : pairs) {
        SCOPED_TRACE("seed " + std::to_string(pair.seed));
        const std::string hostLog = ReadText(root / ("h" + std::to_string(pair.seed) + ".log"));
        const std::string clientLog = ReadText(ClientFile(root, pair, ".log"));
        EXPECT_EQ(pair.hostExit, 0) << hostLog;
        EXPECT_EQ(pair.clientExit, 0) << clientLog;
        const nlohmann::json host = ReadJson(root / ("h" + std::to_string(pair.seed) + ".json"));
        const nlohmann::json client = ReadJson(ClientFile(root, pair, ".json"));
        ASSERT_TRUE(host.is_object() && client.is_object());

        const nlohmann::json& net = client["net"];
        EXPECT_EQ(net["role"], "client");
        EXPECT_EQ(net["state"], "seeded");
        EXPECT_EQ(net["seed"], pair.seed);
        EXPECT_EQ(net["chunksBeforeSeed"], 0);
        EXPECT_EQ(net["rejected"], 0);
        EXPECT_EQ(client["seed"], pair.seed);
        EXPECT_EQ(host["net"]["role"], "host");
        EXPECT_EQ(host["net"]["seed"], pair.seed);
        EXPECT_EQ(host["seed"], pair.seed);

        // The same blocks in every chunk both generated, the start area at least.
        const nlohmann::json& hostHashes = host["chunkHashes"];
        const nlohmann::json& clientHashes = client["chunkHashes"];
        std::size_t common = 0;
        for (const auto& [chunk, hash] : clientHashes.items()) {
            if (!hostHashes.contains(chunk)) continue;
            ++common;
            EXPECT_EQ(hash, hostHashes[chunk]) << chunk;
        }
        EXPECT_GE(common, 64u) << "client " << clientHashes.size() << " host " << hostHashes.size();
        EXPECT_TRUE(StartAreaGenerated(client));
        EXPECT_TRUE(StartAreaGenerated(host));

        EXPECT_EQ(CountOf(clientLog, "Client Started"), 1u);
        EXPECT_EQ(CountOf(clientLog, "Set new seed: " + std::to_string(pair.seed)), 1u);
        EXPECT_EQ(CountOf(clientLog, "Set new seed"), 1u);
        EXPECT_EQ(CountOf(hostLog, "Client Started"), 1u);
        EXPECT_EQ(CountOf(hostLog, "Set new seed"), 0u);

        EXPECT_FALSE(fs::exists(pair.client / "data0" / "Words" / "world0"));
        EXPECT_FALSE(fs::exists(pair.client / "data0" / "Words" / "Save0.sav"));
        EXPECT_TRUE(FilesHolding(pair.client, "worldSeed").empty());
        // The host's own world is saved as always.
        EXPECT_FALSE(FilesHolding(pair.host / "data", "worldSeed").empty());
    }
    fs::remove_all(root);
}

TEST(NetSession, JoiningNobodyFailsWithinEightSecondsAndWritesNoSlot) {
    const fs::path root = MakeTempFolder("kv_net_nobody");
    ASSERT_FALSE(root.empty());
    const auto started = std::chrono::steady_clock::now();
    const Kestrovan::Testing::GameRunResult run =
        Kestrovan::Testing::RunGame("--headless --data '" + (root / "data").string() +
                                        "' --join 127.0.0.1:" + std::to_string(FreeUdpPort()) +
                                        " --frames 3000 --report '" + (root / "c.json").string() + "'",
                                    root / "c.log");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // Within 8 s of the join; a sanitizer build on a busy machine takes seconds more to start.
    const double joined = LoggedAt(run.output, "Joining host 127.0.0.1:");
    const double gaveUp = LoggedAt(run.output, "No world seed from host 127.0.0.1:");
    ASSERT_GE(joined, 0.0) << run.output;
    ASSERT_GE(gaveUp, 0.0) << run.output;
    EXPECT_LT(gaveUp - joined, 6.0);
    EXPECT_LT(seconds, 15.0);
    const nlohmann::json report = ReadJson(root / "c.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["net"]["state"], "failed");
    EXPECT_EQ(report["chunks"]["generated"], 0);
    EXPECT_FALSE(fs::exists(root / "data" / "Words" / "world0"));
    EXPECT_FALSE(fs::exists(root / "data" / "Words" / "Save0.sav"));
    EXPECT_TRUE(FilesHolding(root / "data", "worldSeed").empty());
    fs::remove_all(root);
}

TEST(NetSession, AddressesOutsideTheLocalNetworkAreRefused) {
    const fs::path root = MakeTempFolder("kv_net_address");
    ASSERT_FALSE(root.empty());
    for (const std::string option : {"--host 8.8.8.8:7777", "--host 0.0.0.0:7777", "--join 1.2.3.4",
                                     "--host 127.0.0.1", "--join 192.168.1.300", "--join 10.0.0.1:0"}) {
        const Kestrovan::Testing::GameRunResult run = Kestrovan::Testing::RunGame(
            "--headless --data '" + (root / "data").string() + "' " + option, root / "out.log");
        EXPECT_NE(run.exitCode, 0) << option;
        EXPECT_FALSE(fs::exists(root / "data" / "Words")) << option;
    }
    fs::remove_all(root);
}

}  // namespace
