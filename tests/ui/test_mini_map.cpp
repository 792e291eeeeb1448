// The mini-map: its picture of a small chunk world for several chunk widths and zooms, the
// worker's hand-over to the frame (one worker, restarts, zoom changes, a missing chunk, the
// stop), and the map on a streaming world with its real workers and a world reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UiTestSupport.h"
#include "base/Threading.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/ScopedInstance.h"
#include "fixtures/StreamingWorld.h"
#include "fixtures/TestPlayer.h"
#include "saving/GameData.h"
#include "screens/MiniMap.h"
#include "world/WorldSettings.h"

namespace {

using engine::Color32;
using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Screens::MiniMap;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;
using OrvendaFramework::Threading;

constexpr std::int32_t GroundHeight = 10;
constexpr std::array<BlockType, 4> TopTypes = {BlockType::Grass, BlockType::Sand, BlockType::Dirt,
                                               BlockType::Stone};

// A top block per column that no shift, mirror or shear of the picture keeps in place.
BlockType TopAt(std::int32_t x, std::int32_t z) {
    const std::int32_t k = ((x * 7 + z * 13) % 4 + 4) % 4;
    return TopTypes[static_cast<std::size_t>(k)];
}

// Ground of stone with the pattern on top, over every column of the 3 x 3 chunks; each type
// gets a colour of its own.
void Paint(ChunkWorld& world) {
    for (std::size_t i = 0; i < TopTypes.size(); ++i) {
        world.Definition(TopTypes[i]).mapPreviewColour =
            engine::Color(0.2f * static_cast<float>(i + 1), 0.1f, 0.9f - 0.2f * static_cast<float>(i), 1.0f);
    }
    world.FillLayers(1, GroundHeight, BlockType::Stone);
    const std::int32_t w = world.options().chunkWidth;
    for (std::int32_t z = -w; z < 2 * w; ++z)
        for (std::int32_t x = -w; x < 2 * w; ++x) world.SetWorldBlock(x, GroundHeight, z, TopAt(x, z));
}

Color32 Expected(const ChunkWorld& world, std::int32_t x, std::int32_t z) {
    const std::int32_t w = world.options().chunkWidth;
    if (x < -w || x >= 2 * w || z < -w || z >= 2 * w) return Color32(0, 0, 0, 0);
    return Color32(Kestrovan::BlockDatabase::Definition(TopAt(x, z)).mapPreviewColour);
}

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

ChunkWorldOptions Options(std::int32_t width) {
    ChunkWorldOptions options;
    options.chunkWidth = width;
    options.chunkHeight = 32;
    options.meshCount = 2;
    options.terrainGenerated = true;
    return options;
}

TEST(MiniMapPicture, EveryPixelIsItsColumnsTopBlockForEachWidthAndZoom) {
    struct Case {
        std::int32_t width;
        float zoom;
        std::int32_t side;
        BlockPosition centre;
    };
    for (const Case& c : {
             // The centre column 16 below to 15 above on both axes, beyond the world transparent.
             Case{16, 2.0f, 32, BlockPosition(5, 12, 7)},
             // A negative x inside its chunk.
             Case{16, 2.0f, 32, BlockPosition(-3, 12, 9)},
             Case{16, 1.5f, 24, BlockPosition(20, 12, -1)},
             Case{10, 2.0f, 20, BlockPosition(-1, 12, 14)},
             // An odd side: rows of 15 in a stride of 15, one more column above than below.
             Case{10, 1.5f, 15, BlockPosition(4, 12, 4)},
             Case{10, 1.5f, 15, BlockPosition(-10, 12, 19)},
         }) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " zoom " << c.zoom << " at " << c.centre.x()
                                        << "," << c.centre.z());
        ChunkWorld world(Options(c.width));
        Paint(world);
        const auto side = static_cast<std::int32_t>(c.zoom * static_cast<float>(c.width));
        ASSERT_EQ(side, c.side);
        std::vector<Color32> pixels(static_cast<std::size_t>(side * side), Color32(1, 2, 3, 4));
        ASSERT_TRUE(MiniMap::DrawPicture(world.manager(), c.centre, 0, side, pixels));
        const std::int32_t half = side / 2;
        std::int32_t wrong = 0;
        for (std::int32_t dz = -half; dz < side - half; ++dz) {
            for (std::int32_t dx = -half; dx < side - half; ++dx) {
                const Color32 got = pixels[static_cast<std::size_t>((dz + half) * side + dx + half)];
                if (!Same(got, Expected(world, c.centre.x() + dx, c.centre.z() + dz))) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(MiniMapPicture, AMissingCentreKeepsThePictureAndMissingNeighboursAreClear) {
    ChunkWorld world(Options(16));
    Paint(world);
    std::vector<Color32> pixels(32 * 32, Color32(1, 2, 3, 4));
    // A chunk layer above the world: nothing there.
    EXPECT_FALSE(MiniMap::DrawPicture(world.manager(), BlockPosition(5, 12, 5), 3, 32, pixels));
    EXPECT_TRUE(
        std::all_of(pixels.begin(), pixels.end(), [](Color32 p) { return Same(p, Color32(1, 2, 3, 4)); }));

    world.Remove(0, 0);
    EXPECT_FALSE(MiniMap::DrawPicture(world.manager(), BlockPosition(5, 12, 5), 0, 32, pixels));
    // The centre at the Left neighbour: its own columns drawn, the removed chunk's clear.
    ASSERT_TRUE(MiniMap::DrawPicture(world.manager(), BlockPosition(-8, 12, 5), 0, 32, pixels));
    auto at = [&](std::int32_t x, std::int32_t z) {
        return pixels[static_cast<std::size_t>((z - 5 + 16) * 32 + x + 8 + 16)];
    };
    EXPECT_TRUE(Same(at(-8, 5), Expected(world, -8, 5)));
    EXPECT_EQ(at(3, 5).a, 0);
    EXPECT_EQ(at(-24, 5).a, 0) << "outside the world";
}

// The component with its worker on a small world, driven frame by frame.
class MiniMapRun : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world = std::make_unique<ChunkWorld>(Options(16));
        Paint(*world);
        auto& services = engine::GameObject::Create("Services");
        threading = &services.AddComponent<Threading>();
        gameData.playerSpawned = true;
        auto& body = engine::GameObject::Create("Player");
        player = &body.AddComponent<KestrovanTest::TestPlayer>();
        map = &MiniMap::Create(Rect("Map Holder", {160.0f, 160.0f}).transform());
        map->uploadInterval = 0.0f;
    }
    void TearDown() override {
        map = nullptr;
        // The map's worker ends before the world it reads.
        engine::Application::Quit();
        engine.Step(0.02f);
        world.reset();
        UiTest::TearDown();
    }

    void PlaceAt(float x, float z, float yaw = 0.0f) {
        player->transform().SetPosition(engine::Vector3(x, 12.0f, z));
        player->transform().SetEulerAngles(engine::Vector3(0.0f, yaw, 0.0f));
    }
    // Frames (with a little real time for the worker) until done, at most 20 s.
    bool Until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Uploaded(std::int64_t n = 1) {
        const std::int64_t target = map->Uploads() + n;
        return Until([&] { return map->Uploads() >= target; });
    }
    std::int32_t MapThreads() const {
        std::int32_t running = 0;
        for (const auto& handle : threading->startedThreads)
            if (handle && handle->Name() == MiniMap::ThreadName && !handle->IsFinished()) ++running;
        return running;
    }

    std::unique_ptr<ChunkWorld> world;
    Threading* threading = nullptr;
    Kestrovan::GameData gameData;
    KestrovanTest::ScopedInstance<Kestrovan::GameData> installed{&gameData};
    KestrovanTest::TestPlayer* player = nullptr;
    MiniMap* map = nullptr;
};

TEST_F(MiniMapRun, ShowsThePlayersSurroundingsTurnedWithItsFacing) {
    PlaceAt(-3.3f, 5.4f, 90.0f);
    map->StartUpdating();
    ASSERT_TRUE(Uploaded(2));
    EXPECT_EQ(map->mapSize, 32);
    EXPECT_EQ(map->ShownPosition(), BlockPosition(-3, 12, 5));
    for (auto [dx, dz] : {std::pair{0, 0}, {-16, -16}, {15, 15}, {-16, 15}, {7, -3}}) {
        EXPECT_TRUE(Same(map->ShownPixel(dx, dz), Expected(*world, -3 + dx, 5 + dz))) << dx << "," << dz;
    }
    EXPECT_NEAR(map->transform().localEulerAngles().z, 90.0f, 0.01f);
    // The player stands 0.3 blocks left of and 0.4 above its block's centre; the picture slides
    // the other way so that the player's point is the map's centre.
    const auto* image = map->mapImage->gameObject().GetComponent<engine::RectTransform>();
    const float pixel = image->rect().width / 32.0f;
    EXPECT_NEAR(image->anchoredPosition().x, -(0.5f - 0.3f) * pixel, 1e-3f);
    EXPECT_NEAR(image->anchoredPosition().y, -(0.5f + 0.4f) * pixel, 1e-3f);
    EXPECT_TRUE(map->mapImage->gameObject().activeSelf());

    // Facing +x (yaw 90): the column five blocks ahead is drawn straight above the map's centre.
    const engine::Rect r = image->rect();
    const float x = r.x + (5.0f + 16.0f + 0.5f) * pixel;
    const float y = r.y + (0.0f + 16.0f + 0.5f) * pixel;
    const engine::Vector3 ahead = image->transform().localToWorldMatrix() * engine::Vector4(x, y, 0.0f, 1.0f);
    const engine::Vector3 centre = map->transform().position();
    EXPECT_GT(ahead.y - centre.y, 4.0f * pixel * std::sqrt(2.0f));
    EXPECT_LT(std::abs(ahead.x - centre.x), 1.0f * pixel * std::sqrt(2.0f));
}

TEST_F(MiniMapRun, OneWorkerAtATimeAndAFreshOneAfterTheThreadsStopped) {
    PlaceAt(4.0f, 4.0f);
    // A reset's restart before the spawn, then the spawn: still one worker on the one buffer.
    map->StartUpdating();
    map->StartUpdating();
    EXPECT_EQ(MapThreads(), 1);
    ASSERT_TRUE(Uploaded());

    // What a world reset does to every thread: the flags stop them, then the restart.
    threading->engineRunning = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (map->Updating() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(map->Updating());
    threading->engineRunning = true;
    map->StartUpdating();
    EXPECT_EQ(MapThreads(), 1);
    ASSERT_TRUE(Uploaded(2));

    // Destroying the map stops and joins its worker.
    std::shared_ptr<OrvendaFramework::ThreadHandle> last;
    for (const auto& handle : threading->startedThreads)
        if (handle && !handle->IsFinished()) last = handle;
    ASSERT_NE(last, nullptr);
    engine::Destroy(map->transform().parent()->gameObject());
    Step();
    EXPECT_TRUE(last->IsFinished());
    EXPECT_EQ(MiniMap::Instance, nullptr);
}

TEST_F(MiniMapRun, AZoomTakesEffectAfterTheNextUploadAndANonPositiveOneHidesTheMap) {
    PlaceAt(4.0f, 4.0f);
    map->StartUpdating();
    ASSERT_TRUE(Uploaded());
    map->zoomLevel = 1.5f;
    ASSERT_TRUE(Uploaded());
    // That picture was drawn at the old size and is shown; the next one has the new.
    EXPECT_EQ(map->mapSize, 24);
    EXPECT_EQ(map->ShownSize(), 32);
    ASSERT_TRUE(Uploaded());
    EXPECT_EQ(map->ShownSize(), 24);
    EXPECT_EQ(map->mapImage->sprite().texture->width(), 24);
    EXPECT_TRUE(Same(map->ShownPixel(-12, 11), Expected(*world, 4 - 12, 4 + 11)));

    map->zoomLevel = 0.01f;
    ASSERT_TRUE(Until([&] { return map->mapSize == 0; }));
    EXPECT_FALSE(map->mapImage->gameObject().activeSelf());
    EXPECT_FALSE(map->frame->activeSelf());
    // Back to a size: the map shows again with its first picture.
    map->zoomLevel = 2.0f;
    ASSERT_TRUE(Until([&] { return map->ShownSize() == 32; }));
    EXPECT_TRUE(map->mapImage->gameObject().activeSelf());
    EXPECT_TRUE(map->frame->activeSelf());
}

TEST_F(MiniMapRun, AnUnloadedChunkUnderThePlayerKeepsTheLastPicture) {
    PlaceAt(4.0f, 4.0f);
    map->StartUpdating();
    ASSERT_TRUE(Uploaded(2));
    const Color32 before = map->ShownPixel(0, 0);
    world->Remove(0, 0);
    PlaceAt(6.0f, 6.0f);
    ASSERT_TRUE(Uploaded(3));
    EXPECT_TRUE(Same(map->ShownPixel(0, 0), before));
    // It is still the picture around the old block, and the map slides by the whole step.
    EXPECT_EQ(map->ShownPosition(), BlockPosition(4, 12, 4));
}

// The real workers stream chunks in while the map reads them (run under ThreadSanitizer), and
// a world reset stops the map's worker with the others and starts it again.
TEST(MiniMapStreaming, DrawsWhileTheWorldStreamsAndRestartsAfterAReset) {
    KestrovanTest::StreamingWorld world;
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& map = MiniMap::Create(canvas.transform());
    map.uploadInterval = 0.0f;
    world.manager->threadsRestarted = [&map] { map.StartUpdating(); };
    map.StartUpdating();
    auto opaque = [&] {
        std::int32_t n = 0;
        for (std::int32_t dz = -16; dz < 16; ++dz)
            for (std::int32_t dx = -16; dx < 16; ++dx) n += map.ShownPixel(dx, dz).a > 0 ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(world.RunUntil([&] { return world.AreaReady(1) && opaque() > 32 * 32 / 2; }))
        << world.Describe();
    world.Fly(glm::vec3(1, 0, 1), 24.0f);
    const std::int64_t uploads = map.Uploads();
    ASSERT_TRUE(world.RunUntil([&] { return map.Uploads() > uploads + 5; }));

    world.manager->Reset();
    // Only the services restarted by the reset run (this world has no saving thread).
    std::vector<std::string> names;
    for (const auto& handle : Threading::Instance->startedThreads)
        if (handle && handle->Name() != "Saving") names.push_back(handle->Name());
    EXPECT_EQ(names, (std::vector<std::string>{MiniMap::ThreadName}));
    EXPECT_TRUE(map.Updating());
}

}  // namespace
