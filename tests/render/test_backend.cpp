#include "SceneFixture.h"

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/input/InputScript.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <atomic>
#include <set>
#include "BuildPaths.h"

namespace {

// Mesa's software renderer leaves threads exiting when a windowed test ends, and the leak
// checker's tracer can crash on them at exit, failing a test that passed. ctest runs each test
// in a process of its own: those that opened a window skip the exit check; the others keep it.
std::atomic<bool> openedWindow{false};

}  // namespace

// Asked by the leak checker at exit; unused without it.
extern "C" int __lsan_is_turned_off() {
    return openedWindow.load() ? 1 : 0;
}

namespace engine {
namespace {

using rendertest::Scene;

const char* kFlyScript =
    "# fly forward, then turn right\n"
    "t=0 key down w\n"
    "t=0.5 key up w\n"
    "t=0.6 mouse move 40 0\n";

std::filesystem::path OutputDir() {
    return std::filesystem::path(KV_BUILD_DIR) / "test-output" / "render";
}

// Headless: the whole frame runs, visibility groups update, nothing is drawn.
TEST(NullBackend, RunsFramesPlaysScriptsAndDropsScreenshots) {
    GraphicsSettings settings;
    settings.headless = true;
    settings.width = 640, settings.height = 480;
    std::string error;
    auto backend = CreateRenderBackend(settings, error);
    ASSERT_TRUE(backend);
    EXPECT_EQ(Screen::width, 640);
    Input::Reset();
    {
        Engine engine{EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02}};
        engine.SetBackend(backend.get());
        Scene scene = Scene::Build();
        backend->SetInputScript(InputScript::Parse(kFlyScript));
        Vector3 start = scene.camera->transform().position();

        std::vector<BoundingSphere> spheres{{{0, 0, 5}, 1}, {{0, 0, -50}, 1}};
        CullingGroup group;
        group.SetBoundingSpheres(spheres);
        std::vector<int> became;
        group.onStateChanged = [&](const CullingGroupEvent& e) {
            if (e.hasBecomeVisible()) became.push_back(e.index);
        };

        engine.RunFrames(50);
        Vector3 end = scene.camera->transform().position();
        EXPECT_GT(end.z - start.z, 1.5f) << "half a second of W at 4 units/s, smoothed";
        EXPECT_NEAR(scene.camera->transform().eulerAngles().y, 40.0f, 0.5f) << "one mouse move of 40 px";
        EXPECT_EQ(became, std::vector<int>{0}) << "tested against the main camera";

        LogCapture capture;
        ScreenCapture::CaptureScreenshot(OutputDir() / "headless.png");
        engine.RunFrames(1);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not taken: a headless run draws nothing"));
        EXPECT_FALSE(std::filesystem::exists(OutputDir() / "headless.png"));
        Overlay::DrawText({0, 0}, "dropped");
        engine.RunFrames(1);
        EXPECT_EQ(Overlay::QueuedCount(), 0u);
    }
    Input::Reset();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display (the window tests run under xvfb-run)";
        openedWindow = true;
        GraphicsSettings settings;
        settings.width = 320, settings.height = 240;
        settings.vsync = false;
        settings.title = "render test";
        std::string error;
        backend = GlBackend::Create(settings, error);
        ASSERT_TRUE(backend) << error;
        Input::Reset();
        engine = std::make_unique<Engine>(EngineOptions{.fakeClock = true, .fakeFrameTime = 0.02});
        engine->SetBackend(backend.get());
        scene = Scene::Build();
    }
    void TearDown() override {
        engine.reset();
        backend.reset();
        Input::Reset();
    }

    CapturedImage Capture(const std::filesystem::path& file) {
        backend->RequestScreenshot(file);
        engine->RunFrames(1);
        EXPECT_TRUE(backend->lastCapture().has_value());
        return backend->lastCapture().value_or(CapturedImage{});
    }

    std::unique_ptr<GlBackend> backend;
    std::unique_ptr<Engine> engine;
    Scene scene;
};

Color32 ImageCentre(const CapturedImage& img) {
    return img.Pixel(img.width / 2, img.height / 2);
}

int DistinctColours(const CapturedImage& img, int x0, int y0, int x1, int y1) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color32 c = img.Pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                           c.b);
        }
    return static_cast<int>(colours.size());
}

TEST_F(WindowTest, SkyAboveTexturedLitFoggedCubes) {
    engine->RunFrames(3);
    auto file = OutputDir() / "scene.png";
    std::filesystem::remove(file);
    CapturedImage img = Capture(file);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 240);

    // The screenshot on disk is the same picture.
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr) << "screenshot written to " << file;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(Color32(png[0], png[1], png[2]), img.Pixel(0, 0));
    stbi_image_free(png);

    // Sky at the top: blue above red and green, and the same gradient across the row.
    Color32 sky = img.Pixel(160, 2);
    EXPECT_GT(sky.b, sky.r + 40) << "sky " << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
    EXPECT_GT(sky.b, 120);
    Color32 skyLeft = img.Pixel(5, 2);
    EXPECT_NEAR(skyLeft.b, sky.b, 30);

    // Textured geometry below the centre: many colours, unlike the smooth sky.
    EXPECT_GT(DistinctColours(img, 110, 140, 210, 220), 60);
    EXPECT_LT(DistinctColours(img, 0, 0, 320, 8), 60);
    Color32 ground = img.Pixel(160, 180);
    EXPECT_FALSE(ground.b > ground.r + 40 && ground.b > 120) << "the centre-bottom is not sky";
    EXPECT_GT(DistinctColours(img, 0, 0, 320, 240), 200) << "not one flat colour";
}

// A mesh behind the camera is handed to the renderer and lets its lists go like a drawn one,
// and still draws when it comes into view.
TEST_F(WindowTest, AMeshOutOfViewLetsItsDataGoAndDrawsLater) {
    RenderSettings::fog = false;
    auto mesh = rendertest::CubeMesh(0);
    mesh->ReleaseDataOnUpload();
    auto& cube = GameObject::Create("cube behind");
    cube.transform().SetPosition({0.0f, 3.0f, -8.0f});
    cube.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    cube.AddComponent<MeshFilter>().sharedMesh = mesh;
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>(Shader::Find("blocks")));
    engine->RunFrames(1);
    EXPECT_TRUE(mesh->dataReleased());
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_EQ(mesh->vertexCount(), 24);

    // The camera turns round, level: the cube fills the middle of the picture.
    scene.camera->transform().SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    const Color32 centre = Capture(OutputDir() / "behind.png").Pixel(160, 120);
    EXPECT_FALSE(centre.b > centre.r + 40 && centre.b > 120) << "the cube, not sky";
}

// Chunk materials leave out a wall on a chunk column's border that faces a column the game
// has not drawn: "_DrawnColumns" holds a texel per column, red when drawn, its rows stored
// last row first as images are.
TEST_F(WindowTest, ChunkWallsFacingAColumnNotDrawnAreLeftOut) {
    RenderSettings::fog = false;
    scene.camera->transform().SetPosition({18.0f, 1.5f, 3.0f});
    scene.camera->transform().SetRotation(Quat::Euler(0.0f, -90.0f, 0.0f));
    auto& cube = GameObject::Create("wall");
    cube.transform().SetPosition({15.0f, 1.5f, 3.0f});  // its +x face on the border at x 15.5
    cube.AddComponent<MeshFilter>().sharedMesh = rendertest::CubeMesh(3);
    auto material = std::make_shared<Material>(Shader::Find("blocks"));
    material->SetMainTexture(scene.tiles);
    material->SetFloat("_HideOpenBorders", 1.0f);
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    auto columns = std::make_shared<Texture2D>(2, 2, Color32(255, 0, 0, 255));
    columns->filterMode = FilterMode::Point;
    columns->mipmaps = false;
    Shader::SetGlobalTexture("_DrawnColumns", columns);
    Shader::SetGlobalVector("_DrawnColumnsArea", Vector4(0.0f, 0.0f, 2.0f, 2.0f));
    Shader::SetGlobalFloat("_ChunkWidth", 16.0f);
    auto shot = [&](const char* file) { return Capture(OutputDir() / file); };
    auto same = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12;
    };

    CapturedImage open = shot("border-drawn.png");
    const Color32 background = open.Pixel(10, 120);
    EXPECT_FALSE(same(ImageCentre(open), background)) << "the wall, with the column beyond drawn";

    columns->SetPixel(1, 0, Color32(0, 0, 0, 255));  // column (1, 1): not the one beyond
    columns->Apply();
    EXPECT_FALSE(same(ImageCentre(shot("border-other.png")), background));

    columns->SetPixel(1, 0, Color32(255, 0, 0, 255));
    columns->SetPixel(1, 1, Color32(0, 0, 0, 255));  // column (1, 0), beyond the face
    columns->Apply();
    CapturedImage hidden = shot("border-hidden.png");
    EXPECT_TRUE(same(ImageCentre(hidden), hidden.Pixel(10, 120))) << "the wall is left out";

    material->SetFloat("_HideOpenBorders", 0.0f);
    EXPECT_FALSE(same(ImageCentre(shot("border-other-material.png")), background)) << "not a chunk material";
    Shader::SetGlobalVector("_DrawnColumnsArea", Vector4(0.0f));
}

TEST_F(WindowTest, FogTurnsFarCubesTowardTheFogColour) {
    RenderSettings::fogStartDistance = 0.0f;
    RenderSettings::fogEndDistance = 1.0f;
    RenderSettings::fogColor = {1.0f, 0.0f, 0.0f, 1.0f};
    engine->RunFrames(2);
    CapturedImage img = Capture(OutputDir() / "fog.png");
    Color32 ground = img.Pixel(160, 180);
    EXPECT_GT(ground.r, 240);
    EXPECT_LT(ground.g, 15);
}

TEST_F(WindowTest, ScriptedInputMovesTheCameraAndThePicture) {
    engine->RunFrames(2);
    CapturedImage before = Capture(OutputDir() / "before-fly.png");
    float startZ = scene.camera->transform().position().z;
    backend->SetInputScript(InputScript::Parse(kFlyScript));
    engine->RunFrames(50);
    CapturedImage after = Capture(OutputDir() / "after-fly.png");
    EXPECT_GT(scene.camera->transform().position().z, startZ + 1.0f);
    int changed = 0;
    for (int y = 0; y < 240; y += 4)
        for (int x = 0; x < 320; x += 4)
            if (!(before.Pixel(x, y) == after.Pixel(x, y))) ++changed;
    EXPECT_GT(changed, 500) << "the view moved";
}

TEST_F(WindowTest, MaterialTileOverridesTheMeshLayers) {
    engine->RunFrames(1);
    int mixed = DistinctColours(Capture(OutputDir() / "tiles-mixed.png"), 0, 120, 320, 240);
    auto* renderer = GameObject::Find("cube")->GetComponent<MeshRenderer>();
    renderer->sharedMaterial()->SetFloat("_CurrentTexture", 5.0f);  // bedrock on every cube
    int single = DistinctColours(Capture(OutputDir() / "tiles-single.png"), 0, 120, 320, 240);
    EXPECT_LT(single * 2, mixed) << single << " vs " << mixed;
}

// Every shader of the game compiles on the driver and draws in its pass.
// Batched meshes of one material draw in one call from shared buffers, in world space: the
// picture is the one their own draws give, and a renderer moved after its upload still draws
// at its new place.
TEST_F(WindowTest, BatchedMeshesDrawTogetherAndLookTheSame) {
    RenderSettings::fog = false;
    auto material = std::make_shared<Material>(Shader::Find("blocks"));
    material->SetMainTexture(scene.tiles);
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 6; ++i) {
        auto& go = GameObject::Create("cube");
        go.transform().SetPosition({-2.5f + static_cast<float>(i), 2.5f, 4.0f});
        meshes.push_back(rendertest::CubeMesh(1));
        go.AddComponent<MeshFilter>().sharedMesh = meshes.back();
        go.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        cubes.push_back(&go);
    }
    engine->RunFrames(2);
    const CapturedImage apart = Capture(OutputDir() / "batch-apart.png");
    const int apartCalls = backend->drawCalls();

    for (auto& mesh : meshes) {
        mesh->MarkBatched();
        mesh->SetVertices(std::vector<Vector3>(mesh->vertices()));  // a new version, uploaded again
    }
    engine->RunFrames(2);
    const CapturedImage together = Capture(OutputDir() / "batch-together.png");
    EXPECT_EQ(backend->drawCalls(), apartCalls - 5) << "six cubes, one call";
    int differing = 0;
    for (int y = 0; y < together.height; ++y)
        for (int x = 0; x < together.width; ++x) {
            const Color32 a = apart.Pixel(x, y), b = together.Pixel(x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6 ? 1 : 0;
        }
    EXPECT_LT(differing, together.width * together.height / 200) << "the batched picture differs";

    // Moved after their upload (the two ends swap places): drawn on their own, corrected to where
    // they now stand, so the picture stays the same.
    cubes[0]->transform().SetPosition({2.5f, 2.5f, 4.0f});
    cubes[5]->transform().SetPosition({-2.5f, 2.5f, 4.0f});
    engine->RunFrames(1);
    EXPECT_EQ(backend->drawCalls(), apartCalls - 3) << "four together, the two moved ones alone";
    const CapturedImage moved = Capture(OutputDir() / "batch-moved.png");
    int movedDiffering = 0;
    for (int y = 0; y < moved.height; ++y)
        for (int x = 0; x < moved.width; ++x) {
            const Color32 a = apart.Pixel(x, y), b = moved.Pixel(x, y);
            movedDiffering += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6 ? 1 : 0;
        }
    EXPECT_LT(movedDiffering, moved.width * moved.height / 200)
        << "the swapped cubes are not where they stand";
}

TEST_F(WindowTest, EveryShaderCompilesAndDraws) {
    LogCapture capture;
    float x = -3.0f;
    for (const char* name :
         {"blocks_cutout", "blocks_transparent", "blocks_fading", "water", "standard", "edge_wall"}) {
        auto& go = GameObject::Create(name);
        go.transform().SetPosition({x, 1.5f, 3.0f});
        x += 2.0f;
        go.AddComponent<MeshFilter>().sharedMesh = rendertest::CubeMesh(3);
        auto material = std::make_shared<Material>(Shader::Find(name));
        material->SetMainTexture(scene.tiles);
        go.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
    auto& torch = GameObject::Create("torch");
    torch.transform().SetPosition({0.0f, 2.0f, 2.0f});
    torch.AddComponent<Light>().range = 5.0f;
    auto& sparks = torch.AddComponent<ParticleSystem>();
    sparks.rateOverTime = 100.0f;
    sparks.startSize = 0.3f;
    engine->RunFrames(5);
    CapturedImage img = Capture(OutputDir() / "all-shaders.png");
    EXPECT_GT(sparks.particleCount(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u)
        << (capture.Entries().empty() ? "" : capture.Entries().front().text);
    // The sky, the six cubes and the sparks at least: how many of the scene's other meshes
    // join a batch depends on how far their uploads have got, which a loaded machine slows.
    EXPECT_GE(backend->drawCalls(), 8);
}

TEST_F(WindowTest, WorldSpritesDrawInFrontOfTheCameraUntilDisabled) {
    auto texture = std::make_shared<Texture2D>(4, 4, Color32(255, 0, 255, 255));
    auto& object = GameObject::Create("Held block view");
    const Transform& eye = scene.camera->transform();
    object.transform().SetPosition(eye.position() + eye.rotation() * Vector3(0.0f, 0.0f, 1.5f));
    object.transform().SetRotation(eye.rotation());
    auto& view = object.AddComponent<SpriteRenderer>();
    view.sprite = Sprite::Create(texture, Rect(0, 0, 4, 4));
    view.sprite.pixelsPerUnit = 4.0f;
    engine->RunFrames(1);
    EXPECT_EQ(ImageCentre(Capture(OutputDir() / "sprite.png")), Color32(255, 0, 255, 255));

    view.SetEnabled(false);
    EXPECT_NE(ImageCentre(Capture(OutputDir() / "sprite_off.png")), Color32(255, 0, 255, 255));
}

TEST_F(WindowTest, OverlayTextAndSpritesDrawOnTop) {
    engine->RunFrames(1);
    Overlay::DrawRect({0, 0, 40, 40}, Color::green);
    DebugText::Draw(100, 230, "Kestrovan 123", Color::white, 24);
    CapturedImage img = Capture(OutputDir() / "overlay.png");
    Color32 corner = img.Pixel(20, 220);  // bottom-left in screen pixels is the last rows
    EXPECT_EQ(corner, Color32(0, 255, 0, 255));
    int bright = 0;
    for (int y = 12; y < 40; ++y)
        for (int x = 100; x < 260; ++x)
            if (img.Pixel(x, y).r > 240 && img.Pixel(x, y).g > 240 && img.Pixel(x, y).b > 240) ++bright;
    EXPECT_GT(bright, 40) << "white text pixels";
}

}  // namespace
}  // namespace engine
