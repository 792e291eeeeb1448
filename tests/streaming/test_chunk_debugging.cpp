// The chunk debugging aids: the queue texts and the panel that shows them, and the labels put
// on blocks and columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/DebugHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "fixtures/ChunkWorld.h"
#include "fixtures/TestPlayer.h"
#include "lighting/LightingManager.h"
#include "streaming/ChunkDebugger.h"
#include "streaming/ChunkGizmos.h"
#include "streaming/ChunkQueueSummary.h"
#include "streaming/MeshManager.h"

namespace {

using Kestrovan::BlockPosition;
using Kestrovan::BlockType;
using Kestrovan::Chunk;
using Kestrovan::ChunkGizmos;
using Kestrovan::ChunkQueueSummary;
using Kestrovan::DebugHelper;
using KestrovanTest::ChunkWorld;
using KestrovanTest::ChunkWorldOptions;

// Checks the texts and labels that show the state of chunks, on a world two chunks high. The queue
// summaries are built from a chunk's flags and the manager's queues, and the panel joins them for
// the chunk the player stands in. Block and column labels go through DebugHelper under their world
// position, so a second label on the same block replaces the text, while mesh corner labels are
// kept apart. Overlay::TakeItems hands over the drawn items and empties the list, so each check
// sees only the latest draw.
constexpr std::int32_t W = 8;
// Layers meet at world height 32, so world y 40 is local y 8 of the upper chunk.
constexpr std::int32_t H = 32;

class ChunkDebugging : public ::testing::Test {
protected:
    ChunkDebugging() : world(ChunkWorldOptions{W, H, 2, 24, BlockPosition(0, 0, 0), 2}) {
        // Fills both layers, so the few blocks a test sets are the only ones that are not air.
        world.FillLayers(0, 2 * H, BlockType::Air);
        world.Definition(BlockType::Stone).transparency = Kestrovan::RenderLayer::Solid;
        // A range of 3 gives levels 0 to 2, which is why the expected texts list three queues.
        world.manager().maxSpawnRange = 3;
        world.manager().InitialiseStreaming();
        labels = &engine::GameObject::Create("Debug Labels").AddComponent<DebugHelper>();
        // Throws away whatever was drawn before the test starts.
        engine::Overlay::TakeItems();
    }

    Chunk& Centre(std::int32_t layer = 0) { return world.At(0, 0, layer); }
    std::string Label(const BlockPosition& key) const {
        const auto* label = labels->Label(key);
        // A missing label gives a text of its own, so a failed comparison reads clearly and no
        // null pointer is followed.
        return label != nullptr ? label->text : "<none>";
    }

    // Declared first, so the engine exists before the world and the label object are made and
    // outlives the world.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    ChunkWorld world;
    DebugHelper* labels = nullptr;
};

TEST_F(ChunkDebugging, QueueTextsAndPanel) {
    Chunk& chunk = Centre();
    chunk.terrainNeedsGenerated = false;
    chunk.meshNeedsLight = true;
    world.manager().AddToCalculateLightingQueue(chunk, 1);
    chunk.meshNeedsCalculated = false;
    // Set after the chunk is queued for light, because that request clears meshNeedsBuilt.
    chunk.meshNeedsBuilt = true;
    chunk.needsRemoved = false;

    const std::string light = "Needs Light: True\n\nIn Queue 0: False\nIn Queue 1: True\nIn Queue 2: False";
    const std::string built = "Needs Built: True\n\nIn Queue 0: False\nIn Queue 1: False\nIn Queue 2: False";
    EXPECT_EQ(ChunkQueueSummary::LightQueueSummary(chunk, world.manager()), light);
    EXPECT_EQ(ChunkQueueSummary::TerrainQueueSummary(chunk, world.manager()),
              "Needs Generated: False\n\nIn Queue 0: False\nIn Queue 1: False\nIn Queue 2: False");

    auto& panel = engine::GameObject::Create("Chunk Debugger").AddComponent<Kestrovan::ChunkDebugger>();
    panel.OnGUI();
    EXPECT_TRUE(engine::Overlay::TakeItems().empty()) << "no player: nothing drawn";

    auto& player = engine::GameObject::Create("Player").AddComponent<KestrovanTest::TestPlayer>();
    player.transform().SetPosition(chunk.Origin() + glm::vec3(3.0f, 5.0f, 3.0f));
    panel.OnGUI();
    const auto items = engine::Overlay::TakeItems();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0].isText);
    // The terrain and mesh flags are off, so their summaries are left out and only the light and
    // build parts follow the header.
    EXPECT_EQ(items[0].text.text,
              chunk.ToString() + "   Needs Removed: False\n\n\n\n" + light + "\n\n" + built);
    // The size is worked out before the cast to float, so an integer height of 1080 gives 21 and
    // not 21.6.
    EXPECT_FLOAT_EQ(items[0].text.pixelSize, static_cast<float>(2 * engine::Screen::height / 100));
    EXPECT_FLOAT_EQ(items[0].text.position.y, static_cast<float>(engine::Screen::height));

    player.transform().SetPosition(glm::vec3(1000.0f, 5.0f, 1000.0f));
    panel.OnGUI();
    EXPECT_TRUE(engine::Overlay::TakeItems().empty()) << "outside every loaded chunk";
}

TEST_F(ChunkDebugging, CheckForBlockTypePrefersTheBlockAbove) {
    Chunk& chunk = Centre();
    chunk.SetBlockSimple(BlockPosition(3, 5, 3), BlockType::Stone, true);
    // Starts at a value the function never gives, so the checks show that it writes the offset on
    // a match and on a miss.
    glm::vec3 offset(9.0f);
    // Cell (3,6,3) above the stone is air, so the match comes from there and the offset is raised
    // by 0.1. Dirt is in neither cell, which returns false and a zero offset.
    EXPECT_TRUE(ChunkGizmos::CheckForBlockType(chunk, BlockPosition(3, 5, 3), BlockType::Air, offset));
    EXPECT_EQ(offset, glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_FALSE(ChunkGizmos::CheckForBlockType(chunk, BlockPosition(3, 5, 3), BlockType::Dirt, offset));
    EXPECT_EQ(offset, glm::vec3(0.0f));
}

TEST_F(ChunkDebugging, LabelsReadTheirOwnChunkAndAreKeyedByWorldPosition) {
    Chunk& lower = Centre(0);
    Chunk& upper = Centre(1);
    // Column (2, 3): ground at world 40, in the upper chunk; column (4, 4): ground at 10.
    world.SetWorldBlock(lower.indexX + 2, 40, lower.indexZ + 3, BlockType::Stone);
    world.SetWorldBlock(lower.indexX + 4, 10, lower.indexZ + 4, BlockType::Stone);
    // The light bits are indexed by local position, so world height 40 becomes 40 - 32 = 8. This
    // light is what turns the label of column (2, 3) into "No".
    upper.containsLight.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(2, 40 - H, 3)), true);

    // Both layers are run over the same columns. Each must label only the ground inside itself, or
    // the lower chunk would add a label for the ground at 40.
    ChunkGizmos::CreateEnemyGizmos(upper);
    ChunkGizmos::CreateEnemyGizmos(lower);
    EXPECT_EQ(Label(BlockPosition(lower.indexX + 2, 40, lower.indexZ + 3)), "No");
    EXPECT_EQ(Label(BlockPosition(lower.indexX + 4, 10, lower.indexZ + 4)), "Can Spawn");
    EXPECT_EQ(labels->LabelCount(), 2u) << "columns whose ground lies in another chunk are left out";

    // Light labels: strictly between 0 and the maximum, half a block down.
    lower.lightValues.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(1, 1, 1)), 1);
    lower.lightValues.Set(static_cast<std::size_t>(Chunk::ConvertBlockIndex(1, 2, 1)),
                          Kestrovan::LightingManager::MaxLight);
    ChunkGizmos::CreateLightGizmos(lower);
    const BlockPosition lit(lower.indexX + 1, 1, lower.indexZ + 1);
    EXPECT_EQ(Label(lit), "1");
    // The cell at y 2 holds the maximum light and gets no label, like the dark cells with 0.
    EXPECT_EQ(Label(BlockPosition(lower.indexX + 1, 2, lower.indexZ + 1)), "<none>");
    EXPECT_FLOAT_EQ(labels->Label(lit)->transform().position().y, 0.5f);

    // The same local block of two chunks gets two labels; placing again only changes the text.
    Chunk& right = world.At(1, 0);
    for (Chunk* c : {&lower, &right}) c->SetBlockSimple(BlockPosition(0, 0, 0), BlockType::Stone, true);
    const std::size_t before = labels->LabelCount();
    ChunkGizmos::CreateBlockTypeGizmos(lower);
    ChunkGizmos::CreateBlockTypeGizmos(right);
    // The ground stone of column (4, 4) shares its key with that column's label: text replaced.
    EXPECT_EQ(labels->LabelCount(), before + 2);
    EXPECT_EQ(Label(BlockPosition(right.indexX, 0, right.indexZ)), "Stone");
    EXPECT_EQ(Label(BlockPosition(lower.indexX + 4, 10, lower.indexZ + 4)), "Stone");
    ChunkGizmos::CreateBlockTypeGizmos(right);
    EXPECT_EQ(labels->LabelCount(), before + 2);
}

TEST_F(ChunkDebugging, MeshLabelsStandOnEveryVertexOfTheirChunkInWorldSpace) {
    Chunk& right = world.At(1, 0);
    std::vector<glm::vec3> expected;
    for (Chunk* c : {&Centre(), &right}) {
        c->SetBlockSimple(BlockPosition(3, 10, 4), BlockType::Stone, true);
        Kestrovan::MeshManager job;
        job.AssignChunk(*c, true);
        ASSERT_TRUE(job.CalculateMeshData());
        // Only the top face is labelled, which makes four labels for each chunk and eight in all.
        job.ShowCornerLabels(Kestrovan::FaceDirection::Top);
        // The top face of the block at (3, 10, 4), half a block down from the mesh's corners.
        for (float dx : {-0.5f, 0.5f})
            for (float dz : {-0.5f, 0.5f})
                expected.push_back(c->Origin() + glm::vec3(3.0f + dx, 10.0f, 4.0f + dz));
    }
    // Every vertex gets its own label, even where vertices of two chunks round to one block.
    ASSERT_EQ(labels->LabelCount(), expected.size());
    std::vector<std::string> corners;
    for (std::size_t i = 0; i < labels->LabelCount(); ++i) {
        const glm::vec3 at = labels->LabelAt(i)->transform().position();
        // Exact comparison works because the positions are whole and half numbers, which a float
        // holds without rounding.
        EXPECT_NE(std::find(expected.begin(), expected.end(), at), expected.end())
            << at.x << "," << at.y << "," << at.z;
        corners.push_back(labels->LabelAt(i)->text);
    }
    // Each corner name appears once per chunk, so two of each also shows that no corner is named
    // twice within a face.
    for (const char* name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"})
        EXPECT_EQ(std::count(corners.begin(), corners.end(), name), 2) << name;
}

}  // namespace
