// The exploder's fuse and blast, and feeding, pairing, breeding and growing up.
#include <gtest/gtest.h>

#include "creatures/ExplodingEnemy.h"
#include "gameplay/Explosions.h"
#include "tests/creatures/CreatureWorld.h"

namespace {

using Kestrovan::Animal;
using Kestrovan::AnimalState;
using Kestrovan::AnimalType;
using Kestrovan::ExplodingEnemy;
using Kestrovan::HeldItem;
using Kestrovan::ItemGroup;

struct Scene : creaturestest::OneChunkScene {
    // The enemy comes out of the herd manager's pool, so its death shows up in Counts, and a
    // second call after a death can hand back the same object, which the fuse test relies on.
    ExplodingEnemy& Exploder() {
        auto* enemy = dynamic_cast<ExplodingEnemy*>(w.herds->SpawnEnemy(AnimalType::ExplodingEnemy));
        EXPECT_NE(enemy, nullptr);
        enemy->transform().SetPosition(Ground(8.0f, 8.0f));
        return *enemy;
    }
};

// Only the group is set. The breeding tests tell accepted feed from refused feed by it alone.
HeldItem Item(ItemGroup group) {
    HeldItem item;
    item.group = group;
    return item;
}

// With the draw fixed at 1 and damage running from 4 to 12, the player loses 12 at the centre and
// 8 at half the range. At the range itself the loss is 0, not 4, so the edge already counts as out
// of reach.
TEST(Exploder, ThePlayerIsHurtAndPushedByTrueDistanceUpToTheRange) {
    struct Case {
        float share;  // of explosionRange
        float health;
    };
    for (const Case c :
         {Case{0.0f, 100.0f - 12.0f}, Case{0.5f, 100.0f - 8.0f}, Case{1.0f, 100.0f}, Case{1.5f, 100.0f}}) {
        // Each case needs a scene of its own: the blast digs into the ground, kills the enemy and
        // lowers the player's health, and the kill count of 1 below holds only for a fresh
        // manager.
        Scene s;
        ExplodingEnemy& enemy = s.Exploder();
        enemy.minAttackingDamage = 4.0f;
        enemy.maxAttackingDamage = 12.0f;
        const glm::vec3 p = enemy.transform().position();
        s.w.PlacePlayer(p + glm::vec3(0.0f, 0.0f, c.share * enemy.explosionRange));
        // These hooks belong to the type, not to the scene, so they would outlive this case. They
        // are set just before the blast and cleared right after it, so that no later test runs
        // with fixed draws.
        Kestrovan::Explosions::coin = [] { return false; };
        Kestrovan::Explosions::draw = [] { return 1.0f; };
        enemy.Explode(p);
        Kestrovan::Explosions::coin = nullptr;
        Kestrovan::Explosions::draw = nullptr;
        EXPECT_FLOAT_EQ(s.w.player->health, c.health) << c.share;
        // The crater: squared offsets below the range from the blast's block (3 blocks for 9) are gone.
        const Kestrovan::BlockPosition under = s.chunk.PositionToBlockIndex(p - glm::vec3(0.0f, 0.5f, 0.0f));
        EXPECT_EQ(s.chunk.GetBlockTypeSimple(under), Kestrovan::BlockType::Air);
        EXPECT_EQ(s.chunk.GetBlockTypeSimple(Kestrovan::BlockPosition(under.x(), under.y() - 1, under.z())),
                  Kestrovan::BlockType::Air);
        // Three blocks down gives a squared offset of 9, which is no longer below the limit, so
        // this is the first row under the blast that keeps its stone.
        EXPECT_EQ(s.chunk.GetBlockTypeSimple(Kestrovan::BlockPosition(under.x(), under.y() - 3, under.z())),
                  Kestrovan::BlockType::Stone);
        EXPECT_FALSE(enemy.alive()) << "it dies in its own blast";
        EXPECT_EQ(s.w.herds->Counts(AnimalType::ExplodingEnemy).killed, 1);
    }
}

TEST(Exploder, TheFuseBurnsOnceFollowsThePlayerAndGoesOutWhenTheEnemyGoes) {
    Scene s;
    ExplodingEnemy& enemy = s.Exploder();
    // The template supplies the untouched attack range to compare with after reuse, since the fuse
    // sets the enemy's own range to 0.
    const Animal& original = *s.w.herds->Template(AnimalType::ExplodingEnemy);
    // An aggressive state, a timer that has run out and a player one block away are set by hand,
    // so that the very next step attacks.
    enemy.state = AnimalState::Aggressive;
    enemy.attackTimer = -1.0f;
    s.w.PlacePlayer(enemy.transform().position() + glm::vec3(1.0f, 0.0f, 0.0f));
    enemy.Step(0.01f);
    EXPECT_TRUE(enemy.exploding);
    EXPECT_FLOAT_EQ(enemy.attackRange, 0.0f);
    EXPECT_FLOAT_EQ(enemy.attackTimer, 100.0f);
    EXPECT_EQ(enemy.RunningCoroutineCount(), 1);
    EXPECT_FLOAT_EQ(s.w.player->health, 100.0f) << "no strike, only the fuse";
    enemy.Step(0.01f);
    EXPECT_EQ(enemy.RunningCoroutineCount(), 1) << "a second attack changes nothing";

    // Killed during the fuse: nothing explodes, and reuse arms it again.
    enemy.TakeDamage(1000.0f, glm::vec3(0.0f));
    EXPECT_EQ(enemy.RunningCoroutineCount(), 0);
    // These frames give a fuse that survived its enemy time to go off. Full health afterwards
    // shows that the death really stopped it.
    s.w.engine.RunFrames(200);
    EXPECT_FLOAT_EQ(s.w.player->health, 100.0f);
    ExplodingEnemy& again = s.Exploder();
    // The checks below mean something only on the same object: a newly made enemy would have its
    // starting values without any reset.
    ASSERT_EQ(&again, &enemy);
    EXPECT_FALSE(again.exploding);
    EXPECT_FLOAT_EQ(again.attackRange, original.attackRange);
    EXPECT_FLOAT_EQ(again.attackTimer, 0.0f);
}

TEST(Breeding, TheWrongItemAnEmptyHandACooldownOrASearchUnderWayLeaveTheItem) {
    Scene s;
    Kestrovan::Herd& herd = s.w.BuildHerd(s.chunk, AnimalType::Sheep, 2);
    Animal& sheep = *herd.members[0];
    EXPECT_FALSE(sheep.StartLookingForMate(std::nullopt));
    EXPECT_FALSE(sheep.StartLookingForMate(Item(ItemGroup::Fruits)));
    sheep.breedingCooldown = 0.1f;
    // Seeds are the right item here, so only the remaining cooldown of 0.1 can cause this refusal.
    // The same call succeeds once the cooldown is 0.
    EXPECT_FALSE(sheep.StartLookingForMate(Item(ItemGroup::Seeds)));
    sheep.breedingCooldown = 0.0f;
    EXPECT_TRUE(sheep.StartLookingForMate(Item(ItemGroup::Seeds)));
    EXPECT_EQ(sheep.state, AnimalState::ReadyToMate);
    EXPECT_NE(sheep.matingEffect, nullptr);
    EXPECT_FALSE(sheep.StartLookingForMate(Item(ItemGroup::Seeds)));

    // No partner comes: the search ends, and the effect goes back.
    s.w.Step(0.5f, static_cast<int>(sheep.timeToFindMate / 0.5f) + 2);
    EXPECT_EQ(sheep.state, AnimalState::Idle);
    EXPECT_EQ(sheep.matingEffect, nullptr);
    EXPECT_EQ(s.w.herds->breedingEffectsPool.CountInUse(), 0);
}

TEST(Breeding, APairBreedsOnceAndThenAgainAndEveryInfantHoldsAPoolSlotOfItsOwn) {
    Scene s;
    Kestrovan::Herd& herd = s.w.BuildHerd(s.chunk, AnimalType::Sheep, 2);
    Animal& a = *herd.members[0];
    Animal& b = *herd.members[1];
    for (Animal* member : herd.members) {
        // Without twins a birth adds exactly one member, so the member count tells how many of the
        // pair gave birth.
        member->chanceForTwins = 0.0f;
        member->breedingDelay = 30.0f;
    }
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(a.StartLookingForMate(Item(ItemGroup::Seeds))) << round;
        ASSERT_TRUE(b.StartLookingForMate(Item(ItemGroup::Seeds))) << round;
        s.w.Step(0.01f);
        ASSERT_EQ(a.state, AnimalState::Mating) << round;
        ASSERT_EQ(b.breedingPartner, &a);
        // Contact is set by hand, so the test does not depend on the two walking up to each other.
        a.touchingPartner = b.touchingPartner = true;
        s.w.Step(0.5f, static_cast<int>(a.matingTime / 0.5f) + 2);
        // The herd must hold 3 members after the first round and 4 after the second. If both
        // partners gave birth, it would already hold 4 after the first.
        EXPECT_EQ(herd.members.size(), 2u + round) << "one of the pair breeds, once";
        EXPECT_EQ(a.breedingPartner, nullptr);
        EXPECT_EQ(b.breedingPartner, nullptr);
        EXPECT_FALSE(a.touchingPartner);
        EXPECT_GT(a.breedingCooldown, 0.0f);
        EXPECT_GT(b.breedingCooldown, 0.0f);
        // A cooldown above 0 makes StartLookingForMate refuse the seeds, so the second round could
        // not start without this reset.
        a.breedingCooldown = b.breedingCooldown = 0.0f;  // past the cooldown
    }
    EXPECT_EQ(s.w.herds->Counts(AnimalType::Sheep).bred, 2);
    EXPECT_EQ(s.w.herds->Alive(AnimalType::Sheep), 4);

    // Infants are small, grow up, and their slots are their own: a dead infant frees only its own.
    Animal& infant = *herd.members[2];
    EXPECT_TRUE(infant.isInfant);
    EXPECT_FLOAT_EQ(infant.transform().localScale().x, a.startingSize);
    infant.TakeDamage(1000.0f, glm::vec3(0.0f));
    EXPECT_EQ(s.w.herds->Alive(AnimalType::Sheep), 3);
    EXPECT_TRUE(a.alive());
    EXPECT_TRUE(b.alive());
    // The dead infant has left the list, so place 2 now holds the infant of the second round.
    Animal& older = *herd.members[2];
    older.timeUntilAdult = 1.0f;
    // Two steps of 0.6 s add up to 1.2 s and pass the 1 s left until adulthood; a single step
    // would not.
    s.w.Step(0.6f, 2);
    EXPECT_FALSE(older.isInfant);
    EXPECT_FLOAT_EQ(older.transform().localScale().x, 1.0f);
}

TEST(Breeding, TwinsComeAtChanceOneAndAMateIsFoundInANeighbourChunk) {
    Scene s;
    Kestrovan::Chunk& left = s.w.AddChunk(4, 5);
    // Each herd has a single cow, so neither can find a partner among its own members.
    Kestrovan::Herd& here = s.w.BuildHerd(s.chunk, AnimalType::Cow, 1, 1, 8);
    Kestrovan::Herd& there = s.w.BuildHerd(left, AnimalType::Cow, 1, 14, 8);
    Animal& a = *here.members[0];
    Animal& b = *there.members[0];
    a.chanceForTwins = 1.0f;
    // The cow next door is fed first, so it is already looking when the search from this side
    // reaches it.
    ASSERT_TRUE(b.StartLookingForMate(Item(ItemGroup::Seeds)));
    ASSERT_TRUE(a.StartLookingForMate(Item(ItemGroup::Seeds)));
    // The herd's own search finds nobody, the neighbours' does; the herd still answers false.
    EXPECT_FALSE(here.FindMatingPartner(a, true));
    EXPECT_EQ(a.breedingPartner, &b);
    EXPECT_EQ(b.breedingPartner, &a);
    a.touchingPartner = true;
    b.touchingPartner = true;
    b.stateTimer = -100.0f;  // a breeds first
    s.w.Step(0.5f, static_cast<int>(a.matingTime / 0.5f) + 2);
    // Both twins join the herd of the parent that gave birth: 1 + 2 makes 3 here, while the other
    // herd keeps its single cow.
    EXPECT_EQ(here.members.size(), 3u);
    EXPECT_EQ(there.members.size(), 1u);
}

}  // namespace
