// The creatures' effects are particles: hearts rising over a fed creature, flames round one that
// burns by day, smoke where an exploder went off; none of them, and no box, drawn when the
// creatures are hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "creatures/ExplodingEnemy.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "lighting/LightingManager.h"
#include "tests/creatures/CreatureWorld.h"

namespace {

using Kestrovan::Animal;
using Kestrovan::AnimalType;
using Kestrovan::HeldItem;

using Scene = creaturestest::OneChunkScene;

// A null effect gives null, so one check by the caller covers both a missing effect and an effect
// without a particle system.
engine::ParticleSystem* ParticlesOf(const Kestrovan::PoolableObject* effect) {
    return effect != nullptr ? effect->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
}

// Compares pointers only and never reads through the argument, so it can be asked about a system
// the creature has already given up.
bool Drawn(const engine::ParticleSystem* particles) {
    const auto& all = engine::ParticleSystem::All();
    return std::find(all.begin(), all.end(), particles) != all.end();
}

// The farthest any particle is from `at` across (x, z), and the lowest and highest above it.
struct Spread {
    // The limits start beyond any real height, so the first particle replaces both. With no
    // particles they stay as they are, across is 0 and allRising is true, which could pass a check
    // by accident; callers therefore check the particle count first.
    float across = 0.0f, lowest = 1e9f, highest = -1e9f;
    bool allRising = true;
};
Spread SpreadAround(const engine::ParticleSystem& particles, const glm::vec3& at) {
    Spread s;
    for (const engine::Particle& p : particles.particles()) {
        // Distance on the ground only: a particle 3 away in x and 4 in z counts as 5, whatever its
        // height.
        s.across = std::max(s.across, std::hypot(p.position.x - at.x, p.position.z - at.z));
        s.lowest = std::min(s.lowest, p.position.y - at.y);
        s.highest = std::max(s.highest, p.position.y - at.y);
        s.allRising = s.allRising && p.velocity.y > 0.0f;
    }
    return s;
}

TEST(CreatureEffects, AFedCreatureShowsHeartsRisingOverItTillItsSearchEnds) {
    Scene s;
    Kestrovan::Herd& herd = s.w.BuildHerd(s.chunk, AnimalType::Sheep, 2);
    s.w.herds->EnableAnimals(s.chunk);
    Animal& first = *herd.members[0];
    Animal& second = *herd.members[1];
    // Short enough that the search is still on after the first 30 frames and over after 60 more.
    for (Animal* sheep : herd.members) sheep->timeToFindMate = 1.0f;
    first.transform().SetPosition(s.Ground(4.0f, 4.0f));
    // Eight blocks from the first sheep in both x and z, about 11.3 across. A heart left behind
    // there would be far outside the 1.5 allowed round the second sheep at the end.
    second.transform().SetPosition(s.Ground(12.0f, 12.0f));
    HeldItem seeds;
    seeds.group = Kestrovan::ItemGroup::Seeds;
    ASSERT_TRUE(first.StartLookingForMate(seeds));
    s.w.engine.RunFrames(30);

    engine::ParticleSystem* hearts = ParticlesOf(first.matingEffect);
    ASSERT_NE(hearts, nullptr);
    EXPECT_TRUE(Drawn(hearts));
    ASSERT_GT(hearts->particleCount(), 0);
    const Spread over = SpreadAround(*hearts, first.transform().position());
    EXPECT_TRUE(over.allRising);
    // Hearts start near the offset above the sheep and only rise, so none should be more than half
    // a block below it.
    EXPECT_GT(over.lowest, first.breedingEffectOffset.y - 0.5f);
    EXPECT_LT(over.across, 1.5f);

    // Nobody answers: the hearts go with the search.
    s.w.engine.RunFrames(60);
    EXPECT_EQ(first.matingEffect, nullptr);
    // The sheep has let go of the effect by now, so the pointer saved earlier is what gets looked
    // up.
    EXPECT_FALSE(Drawn(hearts));

    // The same effect, handed to the other sheep, starts afresh over it.
    ASSERT_TRUE(second.StartLookingForMate(seeds));
    // The effect is reused and not made anew, so particles from its first use have to be cleared
    // before it shows over this sheep.
    ASSERT_EQ(ParticlesOf(second.matingEffect), hearts);
    s.w.engine.RunFrames(2);
    ASSERT_GT(hearts->particleCount(), 0);
    EXPECT_LT(SpreadAround(*hearts, second.transform().position()).across, 1.5f)
        << "no heart left over the first sheep";
}

TEST(CreatureEffects, AnEnemyBurningByDayStandsInFlamesTillItDies) {
    Scene s;
    Animal& zombie = *s.w.herds->SpawnEnemy(AnimalType::Zombie);
    zombie.transform().SetPosition(s.Ground(8.0f, 8.0f));
    s.w.PlacePlayer(zombie.transform().position() + glm::vec3(30.0f, 0.0f, 0.0f));
    // The block the zombie stands in gets full light, and day is switched on below. Its world
    // position is turned into a block position in the chunk and then into an index into the light
    // values, so this must come after the zombie is placed.
    s.chunk.lightValues.Set(static_cast<std::size_t>(Kestrovan::Chunk::ConvertBlockIndex(
                                s.chunk.PositionToBlockIndex(zombie.transform().position()))),
                            Kestrovan::LightingManager::MaxLight);
    auto& lighting = engine::GameObject::Create("Lighting").AddComponent<Kestrovan::LightingManager>();
    lighting.isDayTime = true;
    s.w.herds->burningTickTime = 100.0f;
    // Held where it stands, so the flames are read round a still body.
    zombie.runningSpeed = zombie.movingSpeed = 0.0f;
    s.w.engine.RunFrames(20);

    ASSERT_TRUE(zombie.burning);
    engine::ParticleSystem* flames = ParticlesOf(zombie.burningEffect);
    ASSERT_NE(flames, nullptr);
    // Checked before measuring, as the bounds below would mean little with few or no particles.
    ASSERT_GT(flames->particleCount(), 5);
    const Spread round = SpreadAround(*flames, zombie.transform().position());
    EXPECT_TRUE(round.allRising);
    EXPECT_LT(round.across, 1.0f);
    EXPECT_GT(round.lowest, -0.2f) << "from its feet up";
    EXPECT_LT(round.highest, 2.5f);

    // Far more damage than it can survive. No frame runs afterwards, so the flames must go in the
    // same call that kills it.
    zombie.TakeDamage(1000.0f, glm::vec3(0.0f));
    EXPECT_EQ(zombie.burningEffect, nullptr);
    EXPECT_FALSE(Drawn(flames));
}

TEST(CreatureEffects, ABlastLeavesABurstOfSmokeThatClears) {
    Scene s;
    // The cast is to a reference, so a spawned creature of another type throws std::bad_cast here
    // and cannot lead to a null pointer later.
    auto& enemy =
        dynamic_cast<Kestrovan::ExplodingEnemy&>(*s.w.herds->SpawnEnemy(AnimalType::ExplodingEnemy));
    const glm::vec3 p = s.Ground(8.0f, 8.0f);
    enemy.transform().SetPosition(p);
    // Other particle systems may already exist, so the end of the smoke is measured against this
    // count and not against zero.
    const std::size_t before = engine::ParticleSystem::All().size();
    enemy.Explode(p);
    s.w.engine.RunFrames(2);

    engine::ParticleSystem* smoke = nullptr;
    // Explode does not hand the effect back, so it is found by the name of its game object.
    for (engine::ParticleSystem* particles : engine::ParticleSystem::All())
        if (particles->gameObject().name == "Explosion Effect") smoke = particles;
    ASSERT_NE(smoke, nullptr);
    EXPECT_GE(smoke->particleCount(), 20);
    // Every way out of the blast, not only up.
    const auto particles = smoke->particles();
    // One particle moving down is enough to show that the burst is not just a rising plume.
    EXPECT_TRUE(std::any_of(particles.begin(), particles.end(),
                            [](const engine::Particle& q) { return q.velocity.y < 0.0f; }));
    EXPECT_LT(SpreadAround(*smoke, p).across, 2.0f);

    // The smoke pointer is not used after this; only the number of systems is compared.
    s.w.engine.RunFrames(120);
    EXPECT_EQ(engine::ParticleSystem::All().size(), before) << "the smoke is gone";
}

TEST(CreatureEffects, HiddenCreaturesDrawNoBoxAndNoParticle) {
    const Kestrovan::AnimalTable table = Kestrovan::AnimalTable::Load(Kestrovan::AnimalTable::DefaultPath());
    for (const bool drawn : {true, false}) {
        // Built anew in each round, so the objects made for the drawn case are gone before the
        // hidden case is set up.
        engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
        auto& herds = engine::GameObject::Create("Herds").AddComponent<Kestrovan::HerdManager>();
        Kestrovan::AnimalRig::Install(table, herds, 10, drawn);
        const Animal* sheep = herds.Template(AnimalType::Sheep);
        ASSERT_NE(sheep, nullptr);
        const auto boxes = sheep->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
        // Without any boxes the loop below would pass without checking a thing.
        ASSERT_FALSE(boxes.empty());
        for (const engine::MeshRenderer* box : boxes) EXPECT_EQ(box->enabled(), drawn);
        for (const engine::GameObject* effect :
             {herds.matingParticleEffect, herds.dayTimeBurningEffect, herds.explosionEffect}) {
            ASSERT_NE(effect, nullptr);
            const auto* particles = effect->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr) << effect->name;
            // Hidden creatures still have their effects and particle systems. Only the particle
            // limit drops to zero, so code that starts an effect finds its object in both cases.
            EXPECT_EQ(particles->maxParticles > 0, drawn) << effect->name;
        }
    }
}

}  // namespace
