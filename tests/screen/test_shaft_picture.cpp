// A shaft dug straight down from the start of seed 42, seen at noon: looked down into from above,
// its floor is lit nearly as the ground beside its mouth; seen from inside once a block is put
// over it, the floor is dark. The shaft is dug by play (a headless run); the two looks place the
// player through its saved place, so both see the same shaft from a known point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

using Kestrovan::Testing::EditStore;
using Kestrovan::Testing::StoredVector;

// Mean of r + g + b over the square of half side `half` around (cx, cy).
double Brightness(const engine::Texture2D& picture, int cx, int cy, int half) {
    long sum = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            const engine::Color32 c = picture.GetPixel(x, y);
            sum += c.r + c.g + c.b;
        }
    }
    return static_cast<double>(sum) / (4.0 * half * half);
}

TEST(ShaftPicture, OpenShaftIsLitToItsFloorAndARoofDarkensIt) {
    const ScreenGame game;
    if (!ScreenGame::CanShow()) GTEST_SKIP() << "no display and no xvfb-run";
    // The dig: look straight down and hold the primary button; the player sinks with the shaft.
    const nlohmann::json dug = Kestrovan::Testing::PlayAfterControl(
        [&] {
            std::ofstream(game.Script("shaft_dig_source"))
                << "t=4.0 mouse move 0 -2000\nt=5.0 mouse down 0\nt=19.0 mouse up 0\nt=20.0 quit\n";
            return game.Script("shaft_dig_source");
        }(),
        100000, game.out,
        [&](const fs::path& script, int) {
            const int code =
                game.Run("shaft_dig", "--headless --seed 42 --input '" + script.string() + "' --report '" +
                                          game.ReportFile("shaft_dig").string() + "'");
            EXPECT_EQ(code, 0) << game.Log("shaft_dig");
            return game.Report("shaft_dig");
        });
    ASSERT_TRUE(dug.is_object() && dug["interaction"]["target"].is_object()) << game.Log("shaft_dig");
    const int depth = dug["interaction"]["blocksDug"].get<int>();
    const nlohmann::json floorBlock = dug["interaction"]["target"]["position"];
    ASSERT_GE(depth, 6) << dug["interaction"].dump();
    const int column[2] = {floorBlock[0].get<int>(), floorBlock[2].get<int>()};
    // Blocks are centred on whole numbers: the mouth's cell is the top one dug.
    const int mouth = floorBlock[1].get<int>() + depth;

    // Both looks go from a copy of the dug world with the player flying at a chosen point: the
    // body's origin is a unit over its feet, the eye 0.65 over the origin.
    auto look = [&](const std::string& name, float originY, const std::string& script, double shotAt) {
        fs::remove_all(game.Data(name));
        fs::copy(game.Data("shaft_dig"), game.Data(name), fs::copy_options::recursive);
        EditStore(game.Data(name),
                  {{"playerPosition", StoredVector(glm::vec3(column[0], originY, column[1]))},
                   {"playerFlying", "1"},
                   // Stone blocks in the selected cell, for the roof.
                   {"quickbartype0", "5"},
                   {"quickbarsubType0", "6"},
                   {"quickbarcount0", "16"}},
                  "quickbarDurability0");
        fs::remove(game.Picture(name));
        const nlohmann::json report = Kestrovan::Testing::PlayAfterControl(
            [&] {
                std::ofstream(game.Script(name + "_source"))
                    << script << "t=" << shotAt << " screenshot " << game.Picture(name).string()
                    << "\nt=" << shotAt + 0.5 << " quit\n";
                return game.Script(name + "_source");
            }(),
            100000, game.out,
            [&](const fs::path& moved, int) {
                fs::remove_all(game.Data(name + "_run"));
                fs::copy(game.Data(name), game.Data(name + "_run"), fs::copy_options::recursive);
                const int code = game.Run(name + "_run",
                                          "--seed 42 --size 1280x720 --input '" + moved.string() +
                                              "' --report '" + game.ReportFile(name).string() + "'",
                                          true);
                EXPECT_EQ(code, 0) << game.Log(name + "_run");
                return game.Report(name);
            });
        return report;
    };

    // From three blocks over the mouth, at noon (B), straight down.
    const nlohmann::json open = look("shaft_open", static_cast<float>(mouth) + 3.0f,
                                     "t=4.0 key down b\nt=4.1 key up b\nt=4.2 mouse move 0 -2000\n", 9.0);
    const auto above = engine::Texture2D::Load(game.Picture("shaft_open"));
    ASSERT_TRUE(above) << game.Log("shaft_open_run");
    // The floor, nine blocks down, fills about 75 px round the centre; the ground beside the mouth
    // (three blocks down) lies 110 to 330 px out.
    const double floorLit = Brightness(*above, Width / 2, Height / 2, 16);
    const double surface = (Brightness(*above, Width / 2 + 220, Height / 2, 40) +
                            Brightness(*above, Width / 2 - 220, Height / 2, 40) +
                            Brightness(*above, Width / 2, Height / 2 + 220, 40) +
                            Brightness(*above, Width / 2, Height / 2 - 220, 40)) /
                           4.0;
    EXPECT_GE(floorLit, 0.6 * surface) << "floor " << floorLit << ", ground " << surface << "; " << game.out;

    // Inside, the head under the mouth's cell: facing +x, 60 degrees up, the crosshair meets the
    // wall beside the mouth's cell and the stone goes into it. Then straight down at the floor.
    // The click waits: a thread-checked build at five frames a second has the colliders round a
    // flying player in place only some ten seconds after the hand-over.
    const nlohmann::json roofed = look(
        "shaft_roofed", static_cast<float>(mouth) - 1.7f,
        "t=4.0 key down b\nt=4.1 key up b\nt=4.2 mouse move 375 250\nt=16.0 mouse down 1\nt=16.1 mouse up 1\n"
        "t=17.0 mouse move 0 -2000\nt=17.2 key down k\nt=17.3 key up k\n",
        20.0);
    ASSERT_EQ(roofed["interaction"].value("blocksPlaced", 0), 1) << roofed["interaction"].dump();
    const auto inside = engine::Texture2D::Load(game.Picture("shaft_roofed"));
    ASSERT_TRUE(inside) << game.Log("shaft_roofed_run");
    const double floorDark = Brightness(*inside, Width / 2, Height / 2, 16);
    EXPECT_LT(floorDark, 0.3 * surface)
        << "floor " << floorDark << ", ground " << surface << "; " << game.out;
    // Nor is any wall lit, the one across the chunk border beside the shaft included (the column
    // is the first of its chunk). K hid the interface, whose bright mini-map would count.
    long lit = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const engine::Color32 c = inside->GetPixel(x, y);
            lit += c.r + c.g + c.b > 0.5 * surface ? 1 : 0;
        }
    }
    EXPECT_LT(static_cast<double>(lit) / (Width * Height), 0.01)
        << "lit walls in a roofed shaft; " << game.out;
    std::ofstream(game.out / "shaft.txt") << "depth " << depth << "\nground " << surface << "\nopen floor "
                                          << floorLit << "\nroofed floor " << floorDark << "\n";
}

}  // namespace
