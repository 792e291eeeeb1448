// Herds and the creature pools: requests built on the main thread from the chunk's seed, the
// record a chunk keeps of them, the bad requests a save or a worker can hand in, release and
// reuse, and requests queued from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "engine/core/Debug.h"
#include "saving/ChunkHerds.h"
#include "tests/creatures/CreatureWorld.h"

namespace {

using creaturestest::CreatureWorld;
using Kestrovan::Animal;
using Kestrovan::AnimalType;
using Kestrovan::Chunk;
using Kestrovan::ChunkHerds;
using Kestrovan::Herd;
using Kestrovan::HerdManager;

// Places are taken relative to the chunk's origin, so herds of different chunks can be compared by
// their layout alone.
std::vector<glm::vec3> MemberPlaces(const Herd& herd) {
    std::vector<glm::vec3> places;
    for (const Animal* member : herd.members)
        places.push_back(member->transform().position() - herd.chunk->Origin());
    return places;
}

// The herd reference is still read after ClearHerds. That works because the herd goes back to its
// pool as a hidden object and is not destroyed.
TEST(Herds, ARequestBuildsAHiddenHerdThatWakesOnceAndIsClearedBackToThePools) {
    CreatureWorld w;
    Chunk& chunk = w.AddChunk(5, 5);
    Herd& herd = w.BuildHerd(chunk, AnimalType::Sheep, 3);
    ASSERT_EQ(herd.members.size(), 3u);
    EXPECT_EQ(herd.chunk, &chunk);
    EXPECT_EQ(herd.localPosition, Kestrovan::BlockPosition(8, 61, 8));
    EXPECT_EQ(herd.transform().parent(), &chunk.transform());
    for (const Animal* member : herd.members) {
        EXPECT_FALSE(member->gameObject().activeSelf());
        EXPECT_EQ(member->herd, &herd);
        EXPECT_EQ(member->transform().parent(), &chunk.transform());
    }
    EXPECT_EQ(w.herds->Alive(AnimalType::Sheep), 3);

    // Building leaves the members inactive. This separate call is what shows them, so a built herd
    // stays out of sight until its chunk is enabled.
    ChunkHerds::Current.load()->EnableAnimals(chunk);
    for (const Animal* member : herd.members) EXPECT_TRUE(member->gameObject().activeSelf());
    // Shown once: a member hidden since stays hidden on the chunk's next update.
    herd.members[0]->gameObject().SetActive(false);
    ChunkHerds::Current.load()->EnableAnimals(chunk);
    EXPECT_FALSE(herd.members[0]->gameObject().activeSelf());

    ChunkHerds::Current.load()->ClearHerds(chunk);
    EXPECT_TRUE(chunk.herds.empty());
    EXPECT_EQ(w.herds->Alive(AnimalType::Sheep), 0);
    EXPECT_EQ(w.herds->Counts(AnimalType::Sheep).herdsCleared, 1);
    EXPECT_EQ(w.herds->Counts(AnimalType::Sheep).despawned, 3);
    EXPECT_EQ(herd.chunk, nullptr);
    EXPECT_FALSE(herd.gameObject().activeSelf());

    // The next chunk's herd takes the same objects: nothing new is made.
    Chunk& other = w.AddChunk(7, 5);
    w.BuildHerd(other, AnimalType::Sheep, 3);
    EXPECT_EQ(w.herds->Created(AnimalType::Sheep), 3);
    EXPECT_EQ(w.herds->herdsPool.CreatedCount(), 1);
    EXPECT_EQ(w.herds->Alive(AnimalType::Sheep), 3);
    EXPECT_EQ(w.herds->inUse, 3);
    // The peak stays at 3 because the first three sheep went back before the next three were
    // taken. Had they been kept, both this and the count in use would be 6.
    EXPECT_EQ(w.herds->peakInUse, 3);
}

TEST(Herds, AChunksHerdsComeOutTheSameFromItsSeedAndTwoHerdsShareIt) {
    CreatureWorld w;
    Chunk& chunk = w.AddChunk(5, 5);
    Herd& first = w.BuildHerd(chunk, AnimalType::Cow, 4);
    Herd& second = w.BuildHerd(chunk, AnimalType::Cow, 4);
    // One seed per chunk: the second herd's members repeat the first one's offsets.
    EXPECT_EQ(MemberPlaces(first), MemberPlaces(second));
    const std::vector<glm::vec3> before = MemberPlaces(first);
    // A copy of the layout value, taken before the herd is cleared, so the rebuild below is
    // compared with the earlier state and not with itself.
    const auto layout = w.herds->herdLayout;

    ChunkHerds::Current.load()->ClearHerds(chunk);
    Herd& again = w.BuildHerd(chunk, AnimalType::Cow, 4);
    EXPECT_EQ(MemberPlaces(again), before);
    EXPECT_EQ(w.herds->herdLayout, layout);
    // A rebuild that drew different places for the same chunk would be the mismatch this counts,
    // so a repeat from the same seed must leave it at 0.
    EXPECT_EQ(w.herds->layoutMismatches, 0);

    // Another chunk draws its own.
    Chunk& other = w.AddChunk(6, 9);
    EXPECT_NE(MemberPlaces(w.BuildHerd(other, AnimalType::Cow, 4)), before);
}

// Signed overflow is undefined in C++, while unsigned arithmetic wraps modulo 2^32, so the
// expected value is worked out in unsigned numbers. The first case stays small: 42 * 16 + 42 * -32
// is -672, and times 1447577 that is -972771744. The second already passes 32 bits at the first
// product.
TEST(Herds, TheSeedWrapsIn32Bits) {
    struct Case {
        std::int32_t seed, x, z, herdSeed;
    };
    for (const Case c :
         {Case{42, 16, -32, 1447577}, Case{std::numeric_limits<std::int32_t>::max(), 160000, 16, 1447577},
          Case{-7, std::numeric_limits<std::int32_t>::min(), 48, 1447577}}) {
        const auto s = static_cast<std::uint32_t>(c.seed);
        const std::uint32_t expected =
            (s * static_cast<std::uint32_t>(c.x) + s * static_cast<std::uint32_t>(c.z)) *
            static_cast<std::uint32_t>(c.herdSeed);
        EXPECT_EQ(static_cast<std::uint32_t>(HerdManager::HerdSeedFor(c.seed, c.x, c.z, c.herdSeed)),
                  expected);
    }
}

TEST(Herds, BadRequestsAreDroppedOrCutAndTheRestAreBuilt) {
    CreatureWorld w;
    Chunk& chunk = w.AddChunk(5, 5);
    // The capture has to exist before the first request is built, because the warnings checked at
    // the end are logged during the loop.
    engine::LogCapture log;
    struct Case {
        AnimalType kind;
        std::int32_t count, x, z;
        bool built;
        std::size_t members;
    };
    const Case cases[] = {
        {AnimalType::Wait, 3, 8, 8, false, 0},  // a queue marker
        {AnimalType::Pause, 3, 8, 8, false, 0},
        {static_cast<AnimalType>(57), 3, 8, 8, false, 0},  // past every kind
        {AnimalType::Harpy, 3, 8, 8, false, 0},            // a kind without a template
        {AnimalType::Sheep, 0, 8, 8, true, 0},             // no members
        {AnimalType::Sheep, -4, 8, 8, true, 0},
        {AnimalType::Sheep, std::numeric_limits<std::int32_t>::max(), 8, 8, true, HerdManager::MaxHerdSize},
        {AnimalType::Pig, 2, 900, -900, true, 2},  // a stored place outside the chunk
    };
    for (const Case& c : cases) {
        // All cases share one chunk and its herds pile up, so each case compares with the count
        // just before it. A refused request must leave that count as it was.
        const std::size_t before = chunk.herds.size();
        w.herds->Generate(c.x, 61, c.z, chunk, c.kind, c.count);
        w.herds->BuildPendingHerds();
        ASSERT_EQ(chunk.herds.size(), before + (c.built ? 1 : 0))
            << static_cast<int>(c.kind) << " " << c.count;
        if (!c.built) continue;
        const Herd& herd = *chunk.herds.back();
        EXPECT_EQ(herd.members.size(), c.members);
        // The pig's request asks for x 900 and z -900, yet the herd must end up on a column of the
        // chunk, from 0 to 15 on both axes.
        EXPECT_GE(herd.localPosition.x(), 0);
        EXPECT_LE(herd.localPosition.x(), 15);
        EXPECT_GE(herd.localPosition.z(), 0);
        EXPECT_LE(herd.localPosition.z(), 15);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no creature template"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "was cut to 64 members"));
    // Herds without members are not stored.
    const auto stored = ChunkHerds::Current.load()->CollectHerds(chunk);
    // Four of the eight requests build a herd: three of sheep and one of pigs. Two of the sheep
    // herds are empty, which leaves the cut one and the pigs, in the order they were built.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].memberCount, HerdManager::MaxHerdSize);
    EXPECT_EQ(stored[1].animalKind, static_cast<std::int32_t>(AnimalType::Pig));
}

TEST(Herds, ARequestForAChunkThatWentOrMovedIsDropped) {
    CreatureWorld w;
    Chunk& gone = w.AddChunk(5, 5);
    Chunk& moved = w.AddChunk(6, 5);
    // Generate only queues. Nothing is built until BuildPendingHerds, which leaves room for both
    // chunks to change in between.
    w.herds->Generate(8, 61, 8, gone, AnimalType::Sheep, 2);
    w.herds->Generate(8, 61, 8, moved, AnimalType::Sheep, 2);
    gone.needsRemoved = true;
    // The chunk is taken off the register before it gets its new place at (9, 9). The object
    // itself lives on, so a check that the chunk still exists would not catch this case; its place
    // has to be compared too.
    w.world.manager().UnregisterChunk(moved);
    const auto [region, index] = KestrovanTest::ChunkWorld::Address(Kestrovan::BlockPosition(9, 0, 9));
    moved.Place(region, index, 0);
    w.herds->BuildPendingHerds();
    EXPECT_TRUE(gone.herds.empty());
    EXPECT_TRUE(moved.herds.empty());
    // One request is dropped for the chunk marked for removal and one for the chunk that moved,
    // and neither may take a sheep from the pool.
    EXPECT_EQ(w.herds->staleRequests, 2);
    EXPECT_EQ(w.herds->Alive(AnimalType::Sheep), 0);
}

TEST(Herds, AHerdOfThreeThatGrewByABirthReloadsAsFourAtItsBlock) {
    CreatureWorld w;
    Chunk& chunk = w.AddChunk(5, 5);
    Herd& herd = w.BuildHerd(chunk, AnimalType::Sheep, 3, 4, 11);
    Animal* infant = w.herds->SpawnInfant(AnimalType::Sheep);
    ASSERT_NE(infant, nullptr);
    // SpawnInfant only supplies the animal. It counts toward the herd's record once it is added as
    // a member.
    herd.AddNewMember(*infant);
    const auto stored = ChunkHerds::Current.load()->CollectHerds(chunk);
    ASSERT_EQ(stored.size(), 1u);
    // The entry holds kind 1, four members and the block (4, 61, 11). The count comes from the
    // members present now, not from the three first asked for.
    EXPECT_EQ(stored[0], (Kestrovan::ChunkRecords::HerdEntry{1, 4, 4, 61, 11}));

    ChunkHerds::Current.load()->ClearHerds(chunk);
    EXPECT_EQ(w.herds->Alive(AnimalType::Sheep), 0);
    ChunkHerds::Current.load()->GenerateHerd(chunk, stored[0]);
    w.herds->BuildPendingHerds();
    ASSERT_EQ(chunk.herds.size(), 1u);
    EXPECT_EQ(chunk.herds[0]->members.size(), 4u);
    EXPECT_EQ(chunk.herds[0]->localPosition, Kestrovan::BlockPosition(4, 61, 11));
    // Three sheep were made for the herd and one for the infant. The reload takes those four back
    // from the pool, so no fifth is made.
    EXPECT_EQ(w.herds->Created(AnimalType::Sheep), 4);
}

TEST(Herds, SpawnEnemyIsTheOnlyFactoryAndAnswersNoneForAKindWithoutTemplate) {
    CreatureWorld w;
    Animal* zombie = w.herds->SpawnEnemy(AnimalType::Zombie);
    ASSERT_NE(zombie, nullptr);
    // Unlike the members of a new herd, an enemy is active as soon as it is spawned, and it
    // belongs to no herd.
    EXPECT_TRUE(zombie->gameObject().activeSelf());
    EXPECT_TRUE(zombie->alive());
    EXPECT_EQ(zombie->herd, nullptr);
    EXPECT_EQ(w.herds->Counts(AnimalType::Zombie).spawned, 1);
    engine::LogCapture log;
    // Both a real kind without a template and a queue marker must give null, so callers have to
    // check the result before using it.
    EXPECT_EQ(w.herds->SpawnEnemy(AnimalType::Naga), nullptr);
    EXPECT_EQ(w.herds->SpawnEnemy(AnimalType::Wait), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No creature template"));

    zombie->ReturnToPool();
    EXPECT_FALSE(zombie->alive());
    EXPECT_EQ(w.herds->Alive(AnimalType::Zombie), 0);
    // The returned zombie is handed out again, so a pointer kept after ReturnToPool may later
    // refer to an enemy spawned for someone else.
    EXPECT_EQ(w.herds->SpawnEnemy(AnimalType::Zombie), zombie);
}

TEST(Herds, RequestsFromManyThreadsAreAllBuilt) {
    CreatureWorld w;
    Chunk& chunk = w.AddChunk(5, 5);
    constexpr int Producers = 4;
    constexpr int PerProducer = 50;
    // The count is atomic because the producers raise it while the main thread reads it. Each
    // raises it only after its last request is queued.
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < Producers; ++p) {
        // The producer's number is copied because the loop goes on changing p while the thread
        // runs. The rest is shared by reference, which holds because every thread is joined before
        // the test ends.
        threads.emplace_back([&, p] {
            for (int i = 0; i < PerProducer; ++i)
                w.herds->Generate(i % 16, 61, p, chunk, AnimalType::Sheep, 0);
            ++finished;
        });
    }
    // The main thread builds while they queue: nothing is lost between a build and its clear.
    while (finished.load() < Producers) w.herds->BuildPendingHerds();
    for (auto& t : threads) t.join();
    // A producer can queue its last request and report itself finished after the loop's latest
    // build but before its next check. This build, made once all threads have ended, picks up such
    // leftovers.
    w.herds->BuildPendingHerds();
    // Four producers with 50 requests each give 200 herds. They ask for 0 members, so the count
    // tests the queue without taking any sheep.
    EXPECT_EQ(chunk.herds.size(), static_cast<std::size_t>(Producers * PerProducer));
    EXPECT_EQ(w.herds->Counts(AnimalType::Sheep).herdsBuilt, Producers * PerProducer);
}

}  // namespace
