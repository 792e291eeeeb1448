// Authored spawn areas on a test-built scene: which area each wave or creature gets, how long an
// area rests, the points each shape gives, and what a missing group or area falls back to.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "creatures/PlacementManager.h"
#include "creatures/SpawnArea.h"
#include "creatures/SpawningManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Kestrovan::AnimalType;
using namespace SpawningFramework;

Wave OneSpawn() {
    SpawnInstruction i;
    i.type = AnimalType::Zombie;
    i.minInstructionDuration = i.maxInstructionDuration = 1.0f;
    Wave w;
    w.spawnInstructions = {i};
    return w;
}

WaveGroup Waves(int count) {
    WaveGroup g;
    g.waves.assign(static_cast<std::size_t>(count), OneSpawn());
    return g;
}

class Placement : public testing::Test {
protected:
    // Wired by hand because no authored scene does it here; the placement manager listens to this
    // spawner and takes the current group from it.
    Placement() { placement.spawnManager = &spawner; }
    SpawnArea& Area(const engine::Vector3& at, float noRepeat = 0.0f) {
        auto& object = engine::GameObject::Create("Area");
        object.transform().SetPosition(at);
        SpawnArea& area = object.AddComponent<SpawnArea>();
        area.noRepeatInterval = noRepeat;
        return area;
    }
    SpawnGroup& Group(PlacementMode mode, std::vector<SpawnArea*> areas) {
        SpawnGroup& group = engine::GameObject::Create("Spawn Group").AddComponent<SpawnGroup>();
        group.type = mode;
        group.spawnAreas = std::move(areas);
        return group;
    }
    // Frames are whole, so a time that is no multiple of 0.25 is rounded up: Run(8) takes 32
    // steps.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.25) engine.Step(0.25);
    }

    // Declared before the two references: members initialise in this order, so the engine exists
    // before the game objects are created.
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    SpawningManager& spawner = engine::GameObject::Create("Spawner").AddComponent<SpawningManager>();
    PlacementManager& placement = engine::GameObject::Create("Placement").AddComponent<PlacementManager>();
};

TEST_F(Placement, PerWaveAreasGoInTurnAndStartOverInEveryGroup) {
    std::vector<SpawnArea*> areas{&Area({0, 0, 0}), &Area({10, 0, 0}), &Area({20, 0, 0})};
    placement.spawnGroups = {&Group(PlacementMode::SpawnSequentiallyPerWave, areas),
                             &Group(PlacementMode::SpawnSequentiallyPerWave, areas)};
    spawner.groups = {Waves(4), Waves(2)};
    engine.Step(0.25);  // the placement manager starts and listens
    std::vector<std::int32_t> used{placement.areaIndex};
    // Added after the placement manager's own listener, so the index read here is the one already
    // moved on to for the coming wave.
    spawner.waveFinished.AddListener([&] { used.push_back(placement.areaIndex); });
    spawner.InitialiseNewSector();
    Run(8);
    EXPECT_TRUE(spawner.allGroupsDone);
    // Six waves but five notifications, as the last wave ends with allGroupsFinished instead; the
    // first entry was read before the start. Four waves over three areas give 0, 1, 2, 0, and the
    // second group begins at 0 although area 1 was next in turn.
    EXPECT_EQ(used, (std::vector<std::int32_t>{0, 1, 2, 0, 0, 1}));
}

TEST_F(Placement, UsedAreasRestForTheirInterval) {
    std::vector<SpawnArea*> areas{&Area({0, 0, 0}, 10), &Area({10, 0, 0}, 10), &Area({20, 0, 0}, 10)};
    placement.spawnGroups = {&Group(PlacementMode::SpawnSequentiallyPerObject, areas)};
    spawner.groups = {Waves(1)};
    engine.Step(0.25);
    engine::LogCapture log;
    // Per object, each call moves on to the next area. The clock stands still between these calls,
    // so the 10 s rests do not run down.
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(10, 0, 0));
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(20, 0, 0));
    // All resting: logged, and the last area tried serves.
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(20, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No valid spawn area found!"));
    Run(11);
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(0, 0, 0));

    // A per-wave draw marks its area used at once.
    placement.spawnGroups[0]->type = PlacementMode::SpawnRandomlyPerWave;
    Run(11);
    placement.WaveFinished();
    // Checked before the cast below, where a negative index would become a huge one; the area must
    // be resting although no position was asked for.
    ASSERT_GE(placement.areaIndex, 0);
    EXPECT_FALSE(areas[static_cast<std::size_t>(placement.areaIndex)]->ReadyToSpawn());
}

TEST_F(Placement, ShapesGiveTheirPoints) {
    const engine::Vector3 centre(5, 3, -2);
    SpawnArea& round = Area(centre);
    auto& sphere = round.gameObject().AddComponent<engine::SphereCollider>();
    sphere.SetRadius(2.0f);
    round.collider = &sphere;
    // The generator is a static member shared by the areas; a fixed seed makes the drawn points
    // the same in each run.
    SpawnArea::random.SetSeed(4);
    for (const SpawnAreaShape shape : {SpawnAreaShape::WithinArea, SpawnAreaShape::OnEdges,
                                       SpawnAreaShape::WithinFlatSphere, SpawnAreaShape::OnFlatEdges}) {
        SCOPED_TRACE(static_cast<int>(shape));
        round.type = shape;
        for (int k = 0; k < 50; ++k) {
            const engine::Vector3 d = round.GetPosition() - centre;
            const float r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const bool edge = shape == SpawnAreaShape::OnEdges || shape == SpawnAreaShape::OnFlatEdges;
            if (edge) {
                EXPECT_NEAR(r, 2.0f, 1e-4f);
            } else {
                EXPECT_LE(r, 2.0f + 1e-4f);
            }
            if (shape == SpawnAreaShape::WithinFlatSphere || shape == SpawnAreaShape::OnFlatEdges) {
                // Exact, not near: a flat shape keeps the centre's height untouched, so 3 - 3
                // leaves no rounding.
                EXPECT_EQ(d.y, 0.0f);
            }
        }
    }

    SpawnArea& box = Area({100, 0, 0});
    auto& collider = box.gameObject().AddComponent<engine::BoxCollider>();
    collider.SetCenter({1, 2, 3});
    collider.SetSize({2, 4, 8});
    box.collider = &collider;
    for (int k = 0; k < 50; ++k) {
        // From (100, 0, -1) to (102, 4, 7): the same fraction of the way on every axis.
        const engine::Vector3 p = box.GetPosition();
        // x alone gives the fraction, and y and z must agree with it: at x = 101, t is 0.5, so y
        // is 2 and z is 3. The points lie on the box's diagonal and do not fill its volume.
        const float t = (p.x - 100.0f) / 2.0f;
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
        EXPECT_NEAR(p.y, 4.0f * t, 1e-4f);
        EXPECT_NEAR(p.z, -1.0f + 8.0f * t, 1e-4f);
    }
    // The first frame starts the areas, which switches their colliders off; the points above were
    // drawn before that.
    engine.Step(0.25);
    EXPECT_FALSE(collider.enabled()) << "areas never collide once started";
    EXPECT_FALSE(sphere.enabled());
}

TEST_F(Placement, MissingGroupsAndAreasFallBackToTheManagersOwnPosition) {
    placement.transform().SetPosition({7, 8, 9});
    SpawnArea& only = Area({1, 1, 1});
    spawner.groups = {Waves(1), Waves(1), Waves(1)};
    // Two spawn groups for three wave groups: index 1 finds an empty list and index 2 finds no
    // group.
    placement.spawnGroups = {&Group(PlacementMode::SpawnSequentiallyPerWave, {&only}),
                             &Group(PlacementMode::SpawnSequentiallyPerObject, {})};
    engine.Step(0.25);
    engine::LogCapture log;
    // An index left by a larger group.
    placement.areaIndex = 5;
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(7, 8, 9));
    // From 5 the next index would be outside the single area, so it wraps to 0.
    placement.WaveFinished();
    EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(1, 1, 1)) << "the next wave starts over";
    // A group without areas, and a wave group without a spawn group.
    for (const std::int32_t group : {1, 2}) {
        spawner.currentGroupIndex = group;
        placement.WaveFinished();
        EXPECT_EQ(placement.GetSpawnPosition(), engine::Vector3(7, 8, 9)) << group;
    }
    // One error for each of the three fallbacks above: the index of 5, the empty group and the
    // absent one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

}  // namespace
