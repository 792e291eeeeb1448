// Generated chunks built by their own main-thread update and drawn by the window with the
// world materials: the view from the middle chunk shows sky above textured ground, with every
// face where it belongs (a wrong winding or a missing slice shows sky through the ground).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include "BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "fixtures/MeshWorld.h"
#include "streaming/ChunkManager.h"
#include "streaming/MeshManager.h"
#include "streaming/StreamedChunk.h"
#include "world/Chunk.h"

namespace {

using namespace Kestrovan;

constexpr int Width = 640;
constexpr int Height = 360;

class ChunkRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::HasDisplay()) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        engine::GraphicsSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.vsync = false;
        std::string error;
        backend = engine::GlBackend::Create(settings, error);
        ASSERT_TRUE(backend) << error;
        engine::Input::Reset();
        // A 5 x 5 world of generated chunks, each on its scene object, drawn with the block art.
        world = std::make_unique<KestrovanTest::MeshWorld>(
            KestrovanTest::MeshWorldOptions{.seed = 42,
                                            .centre = BlockPosition(2, 0, 2),
                                            .reach = 2,
                                            .allOnSceneObjects = true,
                                            .blockArt = true,
                                            .engine = {.fakeClock = true, .fakeFrameTime = 0.05},
                                            .backend = backend.get()});
        engine::RenderSettings::Reset();
    }
    void TearDown() override {
        world.reset();
        backend.reset();
        engine::Input::Reset();
    }

    // Each chunk through its mesh step and its main-thread update, as the workers and the
    // frame loop take it.
    void Build() {
        MeshManager job;
        for (Chunk* chunk : world->All()) {
            job.AssignChunk(*chunk, false);
            ASSERT_TRUE(job.CalculateMeshData());
            chunk->meshNeedsCalculated = false;
            ASSERT_TRUE(Streamed(*chunk).CustomUpdate());
            ASSERT_FALSE(chunk->meshNeedsBuilt);
        }
    }

    // The frame the window draws next.
    engine::CapturedImage Capture(const char* name) {
        backend->RequestScreenshot(std::filesystem::path(KV_BUILD_DIR) / "screen" / name);
        world->engineLoop().RunFrames(1);
        EXPECT_TRUE(backend->lastCapture().has_value());
        return backend->lastCapture().value_or(engine::CapturedImage{});
    }

    // The height of the ground in the middle chunk's middle column.
    std::int32_t Ground() {
        for (std::int32_t y = ChunkManager::ChunkHeightMinus1; y >= 0; --y) {
            const BlockType type = world->Centre().GetBlockTypeSimple(8, y, 8);
            if (type != BlockType::Air && type != BlockType::Uncalculated) return y;
        }
        return 0;
    }

    std::unique_ptr<engine::GlBackend> backend;
    std::unique_ptr<KestrovanTest::MeshWorld> world;
};

// Mean of r + g + b over the square of half side `half` around (cx, cy).
double Brightness(const engine::CapturedImage& image, int cx, int cy, int half) {
    long sum = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            const engine::Color32 c = image.Pixel(x, y);
            sum += c.r + c.g + c.b;
        }
    }
    return static_cast<double>(sum) / (4.0 * half * half);
}

TEST_F(ChunkRender, MiddleChunkViewShowsSkyAboveUnbrokenGround) {
    Build();
    // Standing on the middle column of the middle chunk, eyes level, looking along +z.
    Chunk& middle = world->Centre();
    std::int32_t ground = 0;
    for (std::int32_t y = ChunkManager::ChunkHeightMinus1; y >= 0 && ground == 0; --y) {
        const BlockType type = middle.GetBlockTypeSimple(8, y, 8);
        if (type != BlockType::Air && type != BlockType::Uncalculated) ground = y;
    }
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition(middle.Origin() +
                                         glm::vec3(8.0f, static_cast<float>(ground) + 2.6f, -6.0f));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.farClipPlane = 200.0f;

    world->engineLoop().RunFrames(10);  // the fade-ins end after 0.35 s
    const std::filesystem::path file = std::filesystem::path(KV_BUILD_DIR) / "screen" / "chunks.png";
    backend->RequestScreenshot(file);
    world->engineLoop().RunFrames(1);
    ASSERT_TRUE(backend->lastCapture().has_value());
    const engine::CapturedImage& image = *backend->lastCapture();
    ASSERT_EQ(image.width, Width);
    EXPECT_GT(backend->drawCalls(), 0);

    const engine::Color32 zenith = image.Pixel(Width / 2, 2);
    auto skyLike = [&](engine::Color32 c) {
        return std::abs(c.r - zenith.r) + std::abs(c.g - zenith.g) + std::abs(c.b - zenith.b) < 60 &&
               c.b >= c.r;
    };
    std::set<int> colours;
    long sky = 0;
    long total = 0;
    for (int y = Height * 3 / 4; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const engine::Color32 c = image.Pixel(x, y);
            colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
            sky += skyLike(c) ? 1 : 0;
            ++total;
        }
    }
    int skyTop = 0;
    for (int x = 0; x < Width; ++x) skyTop += skyLike(image.Pixel(x, 4)) ? 1 : 0;
    EXPECT_GT(skyTop, Width * 9 / 10) << "the top row is not sky";
    // Even an unbroken grass field shows its tile's texels, where a flat fill is one colour.
    EXPECT_GT(colours.size(), 4u) << "the ground shows no block textures";
    EXPECT_LT(static_cast<double>(sky) / static_cast<double>(total), 0.005) << "sky shows through the ground";
}

// A torch's kind of light over the ground, seen from above: at night it lights the ground round
// it and leaves the ground beyond its reach as dark as before; by day it adds nothing to
// sunlit ground.
TEST_F(ChunkRender, APointLightLightsTheGroundRoundItAtNightOnly) {
    Build();
    const glm::vec3 column = world->Centre().Origin() + glm::vec3(8.0f, static_cast<float>(Ground()), 8.0f);
    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition(column + glm::vec3(0.0f, 9.0f, 0.0f));
    cameraObject.transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    cameraObject.AddComponent<engine::Camera>().farClipPlane = 200.0f;
    engine::RenderSettings::fog = false;
    world->engineLoop().RunFrames(10);  // the fade-ins end after 0.35 s

    struct Look {
        double centre = 0.0, edge = 0.0;
    };
    auto look = [&](float timeOfDay, const char* name) {
        engine::Shader::SetGlobalFloat("_TimeOfDay", timeOfDay);
        const engine::CapturedImage image = Capture(name);
        if (image.width != Width) return Look{};
        // The centre lies under the light; the picture's left and right edges about 9 blocks
        // off, beyond its reach.
        return Look{
            Brightness(image, Width / 2, Height / 2, 20),
            (Brightness(image, 12, Height / 2, 10) + Brightness(image, Width - 12, Height / 2, 10)) / 2.0};
    };
    const Look nightDark = look(0.2f, "night_unlit.png");
    const Look dayDark = look(1.0f, "day_unlit.png");

    auto& lamp = engine::GameObject::Create("Lamp");
    lamp.transform().SetPosition(column + glm::vec3(0.0f, 1.5f, 0.0f));
    auto& light = lamp.AddComponent<engine::Light>();
    light.color = engine::Color(1.0f, 0.8f, 0.5f, 1.0f);
    light.range = 7.0f;
    const Look nightLit = look(0.2f, "night_lit.png");
    const Look dayLit = look(1.0f, "day_lit.png");

    EXPECT_GT(nightDark.centre, 0.0);
    EXPECT_GT(nightLit.centre, 1.8 * nightDark.centre) << nightDark.centre << " -> " << nightLit.centre;
    EXPECT_NEAR(nightLit.edge, nightDark.edge, 0.05 * nightDark.edge + 2.0);
    EXPECT_NEAR(dayLit.centre, dayDark.centre, 0.05 * dayDark.centre);
    EXPECT_NEAR(dayLit.edge, dayDark.edge, 0.05 * dayDark.edge);
}

}  // namespace
