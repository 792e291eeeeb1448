// A herd seen from the air beside it: seed 42 is played headless until its report names the herd
// nearest the start; the player is then put, flying, a few blocks from that herd and looking down
// at it, once with the creatures drawn and once with --hide-creatures. The pixels that differ
// between the two pictures must be the herd's box rigs: at least 200 of them in the kind's skin
// colours, and nearly all of the difference in some creature's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "ScreenGame.h"
#include "StoreEdit.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "saving/StoreText.h"

namespace {

namespace fs = std::filesystem;
using Kestrovan::Testing::ScreenGame;

constexpr int Width = 1280;
constexpr int Height = 720;
// Where the camera looks from: this far across and above the herd's centre. A steep look down
// keeps hills and trees round the herd out of the line of sight.
constexpr float Across = 6.0f;
constexpr float Above = 6.0f;
// A mouse pixel turns the view by this many degrees (the look's sensitivity times the axis scale).
constexpr float DegreesPerPixel = 0.2f;
// The body's origin is a unit over its feet, the eye 0.65 over the origin.
constexpr float EyeOverOrigin = 0.65f;

using Kestrovan::Testing::EditStore;
using Kestrovan::Testing::StoredVector;

// The base colours (0..1) of the skins the kind's rig is made of (every kind's for an empty
// name), from the creature table.
std::vector<glm::vec3> SkinColours(const std::string& kind) {
    std::ifstream in(fs::path(KV_SOURCE_DIR) / "assets" / "creatures.json");
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, glm::vec3> skins;
    for (const auto& skin : table["skins"]) {
        const auto& c = skin["colour"];
        skins[skin["name"].get<std::string>()] = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
    }
    std::set<std::string> used;
    for (const auto& creature : table["creatures"]) {
        if (!kind.empty() && creature["kind"] != kind) continue;
        for (const auto& part : creature["rig"]) used.insert(part["skin"].get<std::string>());
    }
    std::vector<glm::vec3> colours;
    for (const std::string& name : used) colours.push_back(skins[name]);
    return colours;
}

// A pixel in one of the skins' colours: the same hue mix (shares of r, g and b) as a skin, at any
// brightness the sun and the shading give it, short of black.
bool InSkinColour(const engine::Color32& c, const std::vector<glm::vec3>& skins) {
    const float sum = static_cast<float>(c.r + c.g + c.b);
    if (sum < 60.0f) return false;
    const glm::vec3 mix(c.r / sum, c.g / sum, c.b / sum);
    for (const glm::vec3& skin : skins) {
        const glm::vec3 share = skin / (skin.r + skin.g + skin.b);
        if (glm::distance(mix, share) < 0.05f) return true;
    }
    return false;
}

TEST(HerdPicture, TheNamedHerdsBoxRigsFillPartOfTheView) {
    const ScreenGame game;
    if (!ScreenGame::CanShow()) GTEST_SKIP() << "no display and no xvfb-run";
    // The world, and the herds its start builds: headless, a few seconds past the hand-over.
    const nlohmann::json built = Kestrovan::Testing::PlayAfterControl(
        [&] {
            std::ofstream(game.Script("herd_world_source")) << "t=6.0 mouse move 0 0\nt=9.0 quit\n";
            return game.Script("herd_world_source");
        }(),
        100000, game.out,
        [&](const fs::path& script, int) {
            const int code =
                game.Run("herd_world", "--headless --seed 42 --input '" + script.string() + "' --report '" +
                                           game.ReportFile("herd_world").string() + "'");
            EXPECT_EQ(code, 0) << game.Log("herd_world");
            return game.Report("herd_world");
        });
    ASSERT_TRUE(built.is_object() && built["creatures"]["nearestHerds"].is_array() &&
                !built["creatures"]["nearestHerds"].empty())
        << game.Log("herd_world");
    const nlohmann::json herd = built["creatures"]["nearestHerds"][0];
    const std::string kind = herd["kind"].get<std::string>();
    const glm::vec3 centre(herd["centre"][0].get<float>(), herd["centre"][1].get<float>(),
                           herd["centre"][2].get<float>());
    const std::vector<glm::vec3> skins = SkinColours(kind);
    ASSERT_FALSE(skins.empty()) << kind;
    // Other herds may be in sight too, and skins carry patches of white.
    std::vector<glm::vec3> creatureColours = SkinColours("");
    creatureColours.emplace_back(1.0f, 1.0f, 1.0f);

    // Across the herd from where the player started, looking at its centre.
    const glm::vec3 start(built["player"]["position"][0].get<float>(), 0.0f,
                          built["player"]["position"][2].get<float>());
    glm::vec3 toHerd(centre.x - start.x, 0.0f, centre.z - start.z);
    toHerd = glm::length(toHerd) > 0.1f ? glm::normalize(toHerd) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 origin = centre - toHerd * Across + glm::vec3(0.0f, Above - EyeOverOrigin, 0.0f);
    // The player is stored facing +z and turned by the mouse.
    const float degrees = 180.0f / 3.14159265f;
    const int right =
        static_cast<int>(std::lround(std::atan2(toHerd.x, toHerd.z) * degrees / DegreesPerPixel));
    const int down = static_cast<int>(std::lround(std::atan2(Above, Across) * degrees / DegreesPerPixel));
    fs::remove_all(game.Data("herd_placed"));
    fs::copy(game.Data("herd_world"), game.Data("herd_placed"), fs::copy_options::recursive);
    // The start area forms round the stored chunk of the stored region (24 chunks of 16 blocks
    // a side). Blocks are centred on whole numbers.
    const glm::vec3 chunk(std::floor((origin.x + 0.5f) / 16.0f), 0.0f, std::floor((origin.z + 0.5f) / 16.0f));
    const glm::vec3 region(std::floor(chunk.x / 24.0f), 0.0f, std::floor(chunk.z / 24.0f));
    EditStore(game.Data("herd_placed"), {{"playerPosition", StoredVector(origin)},
                                         {"playerRegion", StoredVector(region)},
                                         {"playerChunk", StoredVector(chunk - region * 24.0f)},
                                         {"playerDirection", StoredVector(glm::vec3(0.0f, 0.0f, 1000.0f))},
                                         {"playerFlying", "1"}});

    // The two looks, from copies of the placed world; K hides the interface.
    auto look = [&](const std::string& name, const std::string& flags) {
        fs::remove(game.Picture(name));
        return Kestrovan::Testing::PlayAfterControl(
            [&] {
                std::ofstream(game.Script(name + "_source"))
                    << "t=5.0 mouse move " << right << " -" << down
                    << "\nt=5.2 key down k\nt=5.3 key up k\nt=8.0 screenshot " << game.Picture(name).string()
                    << "\nt=8.5 quit\n";
                return game.Script(name + "_source");
            }(),
            100000, game.out,
            [&](const fs::path& moved, int) {
                fs::remove_all(game.Data(name));
                fs::copy(game.Data("herd_placed"), game.Data(name), fs::copy_options::recursive);
                const int code =
                    game.Run(name,
                             "--seed 42 --size 1280x720 " + flags + " --input '" + moved.string() +
                                 "' --report '" + game.ReportFile(name).string() + "'",
                             true);
                EXPECT_EQ(code, 0) << game.Log(name);
                return game.Report(name);
            });
    };
    const nlohmann::json shown = look("herd_shown", "");
    look("herd_hidden", "--hide-creatures");
    // The herd the first run named is the one in front of the player.
    ASSERT_TRUE(shown["creatures"]["nearestHerds"].is_array() && !shown["creatures"]["nearestHerds"].empty())
        << game.Log("herd_shown");
    const nlohmann::json seen = shown["creatures"]["nearestHerds"][0];
    EXPECT_EQ(seen["kind"], kind);
    EXPECT_LT(seen["distance"].get<float>(), 12.0f) << seen.dump();

    const auto with = engine::Texture2D::Load(game.Picture("herd_shown"));
    const auto without = engine::Texture2D::Load(game.Picture("herd_hidden"));
    ASSERT_TRUE(with && without) << game.Log("herd_shown") << game.Log("herd_hidden");
    ASSERT_EQ(with->width(), Width);
    ASSERT_EQ(with->height(), Height);
    long differing = 0, rig = 0, creature = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const engine::Color32 a = with->GetPixel(x, y), b = without->GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
            ++differing;
            if (InSkinColour(a, skins)) ++rig;
            if (InSkinColour(a, creatureColours)) ++creature;
        }
    }
    std::ofstream(game.out / "herd.txt")
        << kind << " at " << centre.x << ", " << centre.y << ", " << centre.z << "\ndiffering " << differing
        << "\nrig " << rig << "\ncreatures " << creature << "\n";
    EXPECT_GE(rig, 200) << kind << ": " << differing << " pixels differ; " << game.out;
    // What else differs is the odd texel of animated water or leaves.
    EXPECT_GE(creature * 4, differing * 3) << creature << " of " << differing << " in creatures' colours";
}

}  // namespace
