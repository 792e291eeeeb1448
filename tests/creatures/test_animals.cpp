// The creature's behaviour against a still player: squared ranges, the edge of death, fleeing
// and chasing, one curve sample for the attack's interval and push, a fresh start from the
// template on every reuse, one return per life, and nothing done after death.
#include <gtest/gtest.h>

#include "creatures/AnimalSpawnValues.h"
#include "creatures/ExplodingEnemy.h"
#include "lighting/LightingManager.h"
#include "tests/creatures/CreatureWorld.h"

namespace {

using creaturestest::CreatureWorld;
using Kestrovan::Animal;
using Kestrovan::AnimalState;
using Kestrovan::AnimalType;

// Each read of the custom value gives the next of a fixed list, then 1.
class FixedValues : public Kestrovan::AnimalSpawnValues {
public:
    // Spawning reads its multipliers through the static Current, so this object has to be
    // constructed before the creature it should affect. The destructor sets Current to null and
    // does not restore an earlier one, so use one at a time.
    explicit FixedValues(std::vector<float> v) : values(std::move(v)) { Current = this; }
    ~FixedValues() { Current = nullptr; }
    float CustomValue() override { return next < values.size() ? values[next++] : 1.0f; }
    std::vector<float> values;
    std::size_t next = 0;
};

// Members are built in the order declared, and the chunk is created through the world, so w has to
// come first.
struct Scene {
    CreatureWorld w;
    Kestrovan::Chunk& chunk = w.AddChunk(5, 5);
    // A spawned creature standing on the ground at (x, z) of the chunk.
    Animal& Spawn(AnimalType kind, float x = 8.0f, float z = 8.0f) {
        Animal* animal = w.herds->SpawnEnemy(kind);
        EXPECT_NE(animal, nullptr);
        animal->transform().SetPosition(chunk.Origin() + glm::vec3(x, CreatureWorld::GroundRow + 0.5f, z));
        // No contact has been reported yet, so the ground flag is set by hand; otherwise the
        // creature would start out as falling.
        animal->grounded = true;
        return *animal;
    }
};

TEST(Animals, AnAggressiveOneTurnsOnThePlayerInsideTheSquaredRangeOnly) {
    Scene s;
    Animal& zombie = s.Spawn(AnimalType::Zombie);
    // The range is compared with the squared distance, so 100 means 10 units. At 10.5 the square
    // is 110.25 and at 10 it is exactly 100, both outside; at 9.9 it is 98.01 and the zombie
    // turns.
    zombie.aggroRange = 100.0f;
    for (const auto& [distance, turns] :
         {std::pair{10.5f, false}, std::pair{10.0f, false}, std::pair{9.9f, true}}) {
        // Reset each round, so that an earlier result cannot carry over.
        zombie.state = AnimalState::Idle;
        s.w.PlacePlayer(zombie.transform().position() + glm::vec3(distance, 0.0f, 0.0f));
        zombie.Step(0.01f);
        EXPECT_EQ(zombie.state == AnimalState::Aggressive, turns) << distance;
    }
}

TEST(Animals, HealthOfExactlyZeroLivesAndAHitMakesItFleeOrChase) {
    Scene s;
    Animal& sheep = s.Spawn(AnimalType::Sheep);
    s.w.PlacePlayer(sheep.transform().position() + glm::vec3(-3.0f, 0.0f, 0.0f));
    // Damage equal to the health leaves exactly 0, and death needs a value below that. The push
    // vector becomes the knock-back velocity unchanged.
    sheep.TakeDamage(sheep.health, glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_TRUE(sheep.alive());
    EXPECT_FLOAT_EQ(sheep.health, 0.0f);
    EXPECT_EQ(sheep.state, AnimalState::UnderAttack);
    EXPECT_EQ(sheep.knockBackVelocity, glm::vec3(0.0f, 0.0f, 2.0f));
    s.w.Step(0.1f, 5);
    // Away from the player at running speed.
    EXPECT_GT(sheep.targetVelocity.x, 0.0f);
    // Only the horizontal part is measured, since the direction's height plays no part in running.
    EXPECT_NEAR(glm::length(glm::vec2(sheep.moveDirection.x, sheep.moveDirection.z)), 1.0f, 1e-4f);
    EXPECT_EQ(sheep.state, AnimalState::UnderAttack);

    // The same kind of hit on an aggressive creature makes it chase instead of flee. It also stays
    // alive as the one creature still counted in use at the end.
    Animal& zombie = s.Spawn(AnimalType::Zombie, 4.0f, 4.0f);
    zombie.TakeDamage(1.0f, glm::vec3(0.0f));
    EXPECT_EQ(zombie.state, AnimalState::Aggressive);

    // From 0 the health falls to -0.01, just enough to die.
    sheep.TakeDamage(0.01f, glm::vec3(0.0f));
    EXPECT_FALSE(sheep.alive());
    EXPECT_EQ(s.w.herds->Counts(AnimalType::Sheep).killed, 1);
    EXPECT_EQ(s.w.herds->Alive(AnimalType::Sheep), 0);
    // A second death of the same creature returns nothing again.
    sheep.TakeDamage(100.0f, glm::vec3(0.0f));
    // Calls the registration directly as well, so the guard against a second count is tested by
    // both routes. Without it the kill count would rise above 1 and the creature would go back to
    // its pool twice.
    sheep.RegisterAnimalKilled();
    EXPECT_EQ(s.w.herds->Counts(AnimalType::Sheep).killed, 1);
    EXPECT_EQ(s.w.herds->Alive(AnimalType::Zombie), 1);
    EXPECT_EQ(s.w.herds->inUse, 1);
}

TEST(Animals, TheAttackIntervalAndPushComeFromOneSample) {
    for (const float sample : {0.0f, 1.0f}) {
        Scene s;
        Animal& zombie = s.Spawn(AnimalType::Zombie);
        // Constant curves give the same value wherever they are sampled, which makes a random
        // attack predictable. Sample 0 selects the minimum interval of 0.5 and sample 1 the
        // maximum of 2.
        zombie.attackSpeedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, sample);
        zombie.attackDamageCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        zombie.minAttackSpeed = 0.5f;
        zombie.maxAttackingSpeed = 2.0f;
        zombie.minAttackingDamage = 3.0f;
        zombie.maxAttackingDamage = 5.0f;
        zombie.state = AnimalState::Aggressive;
        // A timer below zero means a strike is due in the next step.
        zombie.attackTimer = -1.0f;
        s.w.PlacePlayer(zombie.transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
        zombie.Step(0.01f);
        EXPECT_FLOAT_EQ(zombie.attackTimer, sample == 0.0f ? 0.5f : 2.0f);
        // The damage curve is fixed at 1, so the hit takes the maximum of 5 from the player's 100,
        // whatever the interval sample.
        EXPECT_FLOAT_EQ(s.w.player->health, 95.0f);
    }
}

TEST(Animals, AReusedEnemyStartsFromItsTemplateNotFromItsLastLife) {
    Scene s;
    const Animal& original = *s.w.herds->Template(AnimalType::Zombie);
    // Five values for each of two lives: 2 for the health, then two 3s for the damage and two 4s
    // for the speed. One read more or fewer in the first life would shift the second life's
    // multipliers and fail the checks below.
    FixedValues values({2.0f, 3.0f, 3.0f, 4.0f, 4.0f, 2.0f, 3.0f, 3.0f, 4.0f, 4.0f});
    Animal& zombie = s.Spawn(AnimalType::Zombie);
    EXPECT_FLOAT_EQ(zombie.maxHealth, original.maxHealth * 2.0f);
    EXPECT_FLOAT_EQ(zombie.health, zombie.maxHealth);
    EXPECT_FLOAT_EQ(zombie.maxAttackingDamage, original.maxAttackingDamage * 3.0f);
    EXPECT_FLOAT_EQ(zombie.maxAttackingSpeed, original.maxAttackingSpeed * 4.0f);
    zombie.state = AnimalState::Aggressive;
    zombie.knockBackTimeLeft = 1.0f;
    zombie.burning = true;
    zombie.ReturnToPool();
    // The return itself clears these, so nothing from the old life remains while the creature
    // waits in the pool.
    EXPECT_FLOAT_EQ(zombie.knockBackTimeLeft, 0.0f);
    EXPECT_FALSE(zombie.burning);

    Animal& again = s.Spawn(AnimalType::Zombie);
    // The rest is only meaningful if the pool hands back the same object, so a different one ends
    // the test.
    ASSERT_EQ(&again, &zombie);
    // Multiplying the value left from the last life would give 9 times the template's damage
    // instead of 3.
    EXPECT_FLOAT_EQ(again.maxAttackingDamage, original.maxAttackingDamage * 3.0f) << "scaled once, not twice";
    EXPECT_FLOAT_EQ(again.maxHealth, original.maxHealth * 2.0f);
    EXPECT_EQ(again.state, AnimalState::Idle);
    // No spawner: every value is 1.
    values.values.clear();
    // Goes back before the next spawn, so that the creature with scaled values is there to be
    // reused.
    again.ReturnToPool();
    Kestrovan::AnimalSpawnValues::Current = nullptr;
    EXPECT_FLOAT_EQ(s.Spawn(AnimalType::Zombie).maxAttackingDamage, original.maxAttackingDamage);
}

TEST(Animals, ADeadCreatureDoesNothingMoreThatFrame) {
    Scene s;
    Animal& zombie = s.Spawn(AnimalType::Zombie);
    zombie.state = AnimalState::Aggressive;
    zombie.attackTimer = -1.0f;
    s.w.PlacePlayer(zombie.transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
    // It burns to death in the frame it would strike.
    s.w.herds->burningTickTime = 0.001f;
    // The step of 0.01 is longer than the tick time of 0.001, so a burning tick falls due within
    // it, and 1000 damage kills at once.
    s.w.herds->burningDamagePerTick = 1000.0f;
    // Burning needs daylight at the creature's own block, so that block gets full light and the
    // lighting manager below is set to day.
    s.chunk.lightValues.Set(static_cast<std::size_t>(Kestrovan::Chunk::ConvertBlockIndex(
                                s.chunk.PositionToBlockIndex(zombie.transform().position()))),
                            Kestrovan::LightingManager::MaxLight);
    auto& lighting = engine::GameObject::Create("Lighting").AddComponent<Kestrovan::LightingManager>();
    lighting.isDayTime = true;
    zombie.Step(0.01f);
    EXPECT_FALSE(zombie.alive());
    // The timer was due and the player one unit away, so full health shows that the strike was
    // skipped after the death.
    EXPECT_FLOAT_EQ(s.w.player->health, 100.0f);
}

TEST(Animals, ABlockedCreatureJumpsOnlyWhenTheBlockAboveTheOneAheadIsFree) {
    for (const bool wall : {false, true}) {
        Scene s;
        Animal& cow = s.Spawn(AnimalType::Cow);
        cow.transform().SetForward(glm::vec3(1.0f, 0.0f, 0.0f));
        // The creature stands at 60.5, so half a unit up and one forward gives the block in row
        // 61, directly in front of its feet.
        const Kestrovan::BlockPosition ahead =
            s.chunk.PositionToBlockIndex(cow.transform().position() + glm::vec3(1.0f, 0.5f, 0.0f));
        s.chunk.SetBlockSimple(ahead, Kestrovan::BlockType::Stone, true);
        // A second stone on top makes the obstacle two blocks high, too high to jump.
        if (wall)
            s.chunk.SetBlockSimple(Kestrovan::BlockPosition(ahead.x(), ahead.y() + 1, ahead.z()),
                                   Kestrovan::BlockType::Stone, true);
        engine::Collision hit;
        auto& block = engine::GameObject::Create("Wall");
        // The layer marks the object as part of the world, so the contact counts as an obstacle
        // and not as another creature.
        block.layer = Kestrovan::Chunk::worldLayer;
        hit.gameObject = &block;
        // This normal points back against the cow's heading and sets blocked; the next one points
        // up and stands for the floor.
        hit.contacts.push_back({glm::vec3(0.0f), glm::vec3(-1.0f, 0.0f, 0.0f)});
        hit.contacts.push_back({glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)});
        cow.HandleCollision(hit);
        EXPECT_TRUE(cow.blocked);
        EXPECT_TRUE(cow.grounded);
        cow.Step(0.01f);
        EXPECT_EQ(cow.jumping, !wall) << wall;
        // The step uses up the flag whether or not the cow jumped, so a new contact is needed to
        // set it again.
        EXPECT_FALSE(cow.blocked);
    }
}

TEST(Animals, TwoCreaturesBumpingArePushedAlongTheNegativeNormal) {
    Scene s;
    Animal& a = s.Spawn(AnimalType::Sheep);
    Animal& b = s.Spawn(AnimalType::Sheep, 9.0f, 8.0f);
    engine::Collision bump;
    // The other object is a creature, so the contact leads to a push. The normal of -1 along x
    // becomes a velocity of +1, and the knock-back timer starts at its full length.
    bump.gameObject = &b.gameObject();
    bump.contacts.push_back({glm::vec3(0.0f), glm::vec3(-1.0f, 0.0f, 0.0f)});
    a.HandleCollision(bump);
    EXPECT_EQ(a.knockBackVelocity, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(a.knockBackTimeLeft, a.knockBackTime);
}

TEST(Animals, ACreatureFallingIntoAnUnbuiltChunkWaitsAndIsPutOnItsGround) {
    Scene s;
    Animal& pig = s.Spawn(AnimalType::Pig);
    // The stone is still there; the flag alone makes the chunk count as not ready.
    s.chunk.beenBuilt = false;
    pig.velocity.y = -1.0f;
    pig.grounded = false;
    pig.Step(0.01f);
    EXPECT_TRUE(pig.waitingForGround);
    // Taken once waiting has begun. The four frames after it include physics steps, which must not
    // let the pig sink.
    const float y = pig.transform().position().y;
    s.w.Step(0.05f, 4);
    EXPECT_FLOAT_EQ(pig.transform().position().y, y) << "held while it waits";
    s.chunk.beenBuilt = true;
    // The ground is looked for at intervals, so the next check is moved to now instead of stepping
    // until it is due.
    pig.nextGroundCheckTime = 0.0;
    pig.Step(0.01f);
    EXPECT_FALSE(pig.waitingForGround);
    // Put down at 61, half a unit above the standing height of 60.5, so it does not start inside
    // the ground.
    EXPECT_FLOAT_EQ(pig.transform().position().y, CreatureWorld::GroundRow + 1.0f);
    EXPECT_EQ(s.w.herds->OffGround(AnimalType::Pig), 0);
}

}  // namespace
