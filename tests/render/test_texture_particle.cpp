/*
 * Exercises the assets and systems around drawing: the generated art on disk, texture loading with
 * its fallbacks, particle emission and quad geometry, font layout, and the choice of display
 * backend. The art tests read files that the build must already have produced under kArt. The
 * particle tests advance time by hand through Simulate, so their counts follow from the numbers
 * set. The display test changes the process environment and puts it back at the end.
 */
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include "BuildPaths.h"

namespace engine {
namespace {

const std::filesystem::path kArt = std::filesystem::path(KV_BUILD_DIR) / "art";

TEST(GeneratedArt, OneDistinctLayerPerTileName) {
    auto names = nlohmann::json::parse(
        Files::ReadAllText(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "textures.json").value());
    LogCapture capture;
    auto array = Texture2DArray::LoadStrip(kArt / "blocks.png");
    ASSERT_EQ(capture.Count(LogLevel::Error), 0u);
    // Layers are matched to names by position, so a tile added to the JSON without fresh art shows
    // up here as a wrong count.
    EXPECT_EQ(array->layers(), static_cast<int>(names.size()));
    EXPECT_TRUE(array->width() == 16 || array->width() == 32);
    // Every tile is its own picture: no two layers are byte-identical.
    std::set<std::vector<std::uint8_t>> seen;
    // Four bytes per pixel: a 16 x 16 tile takes 1024 bytes.
    size_t layerBytes = static_cast<size_t>(array->width()) * array->height() * 4;
    for (int l = 0; l < array->layers(); ++l) {
        auto begin = array->pixels().begin() + static_cast<std::ptrdiff_t>(layerBytes * l);
        // The set builds a vector from the iterator pair, and second is false when an equal layer
        // is already in it.
        EXPECT_TRUE(seen.emplace(begin, begin + static_cast<std::ptrdiff_t>(layerBytes)).second) << names[l];
    }
    for (const char* ui : {"button", "slot", "panel", "crosshair", "stick_base", "stick_knob"})
        EXPECT_TRUE(std::filesystem::exists(kArt / "ui" / (std::string(ui) + ".png"))) << ui;
    EXPECT_TRUE(std::filesystem::exists(kArt / "icons" / "grass_side.png"));
    EXPECT_TRUE(std::filesystem::exists(kArt / "items" / "iron_pickaxe.png"));
}

TEST(Texture, BadFilesFallBackToTheCheckerWithAClearLine) {
    auto dir = std::filesystem::temp_directory_path() / "kv_texture_test";
    ASSERT_TRUE(Files::WriteAllText(dir / "junk.png", "not a png"));
    LogCapture capture;
    auto t = Texture2D::Load(dir / "junk.png");
    // Magenta is the checker's first pixel, which tells the fallback from a decoded image.
    EXPECT_EQ(t->GetPixel(0, 0), Color32(255, 0, 255, 255));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "junk.png could not be read"));
    // The second argument is the layer count the fallback must have, so indices up to 11 still
    // work when the file is absent.
    auto missing = Texture2DArray::LoadStrip(dir / "absent.png", 12);
    EXPECT_EQ(missing->layers(), 12) << "layer indices stay valid";
    // A wide image is not a strip of square tiles.
    auto wide = Texture2D::Load(kArt / "ui" / "button.png");
    // The button loads as a plain texture, which shows that the refusal below is about its shape
    // and not about an unreadable file.
    EXPECT_EQ(wide->width(), 96);
    auto notStrip = Texture2DArray::LoadStrip(kArt / "ui" / "button.png");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not a multiple of the tile size"));
    EXPECT_EQ(notStrip->layers(), 1);
    Texture2D small(2, 2);
    // A 2 x 2 texture needs 2 * 2 * 4 = 16 bytes, so 3 are refused.
    EXPECT_FALSE(small.SetPixels(std::vector<std::uint8_t>(3)));
    std::filesystem::remove_all(dir);
}

TEST(ParticleSystem, EmitsAtItsRateAndRunsOut) {
    Engine engine{EngineOptions{.fakeClock = true}};
    auto& go = GameObject::Create("sparks");
    auto& ps = go.AddComponent<ParticleSystem>();
    // Without this the system could start by itself and add to the counts below.
    ps.playOnAwake = false;
    ps.rateOverTime = 10.0f;
    ps.startLifetime = 1.0f;
    ps.startSpeed = 2.0f;
    ps.Play();
    // Five steps of 0.1 s at 10 particles per second give one particle per step.
    for (int i = 0; i < 5; ++i) ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 5);
    for (const auto& p : ps.particles()) EXPECT_GT(p.velocity.z, 1.0f) << "emitted along forward";
    // Stop ends emission but lets live particles finish. The 0.7 s that follows takes the oldest
    // past its 1 s lifetime, and a further 1.0 s takes the rest. Stop(true) below removes the live
    // ones at once.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    ps.Simulate(0.7f);
    EXPECT_LT(ps.particleCount(), 5) << "the oldest ran out";
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.maxParticles = 3;
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 3);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

// A square turns clockwise (as the camera sees it) by its rotation; a streak follows its motion
// whatever its rotation says.
TEST(ParticleSystem, QuadCornersTurnBySquareRotationAndStreaksFollowMotion) {
    // The camera looks at the particle along +z.
    const Vector3 right(1, 0, 0), up(0, 1, 0), eye(3, 4, -5);
    struct Case {
        float rotation;
        float lengthScale;
        Vector3 velocity;
        Vector3 topLeft;  // corner 1, relative to the position
    };
    // Corner 1 starts at the top left, and a quarter turn clockwise carries it to the top right.
    // In the streak case the quad's own up axis points along the motion, here downwards. Corner 1
    // is then at half the length of 2 below the centre and half the width to the right: (0.5, -1).
    const Case cases[] = {
        {0.0f, 0.0f, {0, 0, 0}, {-0.5f, 0.5f, 0}},
        {90.0f, 0.0f, {0, 0, 0}, {0.5f, 0.5f, 0}},  // the left edge is now on top
        {180.0f, 0.0f, {0, 0, 0}, {0.5f, -0.5f, 0}},
        {-90.0f, 0.0f, {0, 0, 0}, {-0.5f, -0.5f, 0}},
        // Falling at 2 with lengthScale 0.5: 1 + 2 x 0.5 long, 1 wide; rotation is ignored.
        {90.0f, 0.5f, {0, -2, 0}, {0.5f, -1.0f, 0}},
    };
    for (const Case& c : cases) {
        Particle p;
        p.position = {3, 4, 5};
        p.size = 1.0f;
        p.rotation = c.rotation;
        p.velocity = c.velocity;
        const auto corners = ParticleSystem::QuadCorners(p, c.lengthScale, right, up, eye);
        const Vector3 topLeft = corners[1] - p.position;
        EXPECT_NEAR(topLeft.x, c.topLeft.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(topLeft.y, c.topLeft.y, 1e-5f) << c.rotation;
        EXPECT_NEAR(topLeft.z, c.topLeft.z, 1e-5f) << c.rotation;
        // Whatever the turn, the quad keeps its centre and its opposite corners.
        EXPECT_NEAR(glm::length(corners[0] + corners[2] - 2.0f * p.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(corners[1] + corners[3] - 2.0f * p.position), 0.0f, 1e-5f);
    }
}

TEST(ParticleSystem, ParticlesReadAndWrittenBackKeepTheirChanges) {
    Engine engine{EngineOptions{.fakeClock = true}};
    auto& ps = GameObject::Create("sparks").AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.maxParticles = 4;
    ps.Emit(3);
    // Larger than the live count on purpose: the return value says how many entries were filled,
    // and just those are written back first.
    std::vector<Particle> buffer(5);
    ASSERT_EQ(ps.GetParticles(buffer), 3) << "only the live ones";
    buffer[1].rotation = 45.0f;
    ps.SetParticles(std::span<const Particle>(buffer.data(), 3));
    EXPECT_EQ(ps.particles()[1].rotation, 45.0f);
    EXPECT_EQ(ps.particles()[0].rotation, 0.0f);
    // Passing all five entries with maxParticles at 4 shows that the write is cut at the limit.
    ps.SetParticles(buffer);
    EXPECT_EQ(ps.particleCount(), 4) << "never past maxParticles";
}

TEST(FontAtlas, LaysOutTextLineByLine) {
    auto font = FontAtlas::Default();
    ASSERT_TRUE(font) << FontAtlas::FindFontFile();
    auto one = font->Layout("Hi", {10, 100}, 16);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_GT(one[1].screen.x, one[0].screen.x);
    // Screen y grows upwards and the given position is the top of the text, so the first line
    // hangs below 100 and the second has a smaller y. The extra 0.5 allows for rounding.
    EXPECT_LE(one[0].screen.yMax(), 100.5f);
    auto two = font->Layout("H\nH", {10, 100}, 16);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_LT(two[1].screen.y, two[0].screen.y - 10.0f);
    EXPECT_NEAR(font->MeasureWidth("HH", 32), 2 * font->MeasureWidth("H", 32), 1e-3f);
    EXPECT_EQ(font->Layout("\xff\xfe", {0, 0}, 16).size(), 2u) << "bad UTF-8 reads as '?'";
}

TEST(Display, WindowSizeText) {
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(ParseWindowSize("1280x720"), (std::pair{1280, 720}));
    for (const char* bad :
         {"", "1280", "x720", "1280x", "0x10", "-5x10", "10x10x", "20000x10", "12 x 10", "axb"})
        EXPECT_FALSE(ParseWindowSize(bad).has_value()) << bad;
}

TEST(Display, NoDisplayIsOneClearLineUnlessHeadless) {
    const char* saved = std::getenv("DISPLAY");
    // The text is copied because the pointer from getenv may stop being valid once the environment
    // is changed.
    std::string keep = saved ? saved : "";
    const char* savedWayland = std::getenv("WAYLAND_DISPLAY");
    std::string keepWayland = savedWayland ? savedWayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(StartupDisplayProblem(false),
              std::optional<std::string>("no display found: set DISPLAY or run with --headless"));
    EXPECT_EQ(StartupDisplayProblem(true), std::nullopt);
    std::string error;
    EXPECT_EQ(CreateRenderBackend(GraphicsSettings{}, error), nullptr);
    EXPECT_EQ(error, NoDisplayMessage());
    GraphicsSettings headless;
    headless.headless = true;
    EXPECT_TRUE(CreateRenderBackend(headless, error)->isHeadless());
    // A variable that was unset before stays unset, since setting it to an empty string would be a
    // different state for later tests.
    if (saved) setenv("DISPLAY", keep.c_str(), 1);
    if (savedWayland) setenv("WAYLAND_DISPLAY", keepWayland.c_str(), 1);
}

}  // namespace
}  // namespace engine
