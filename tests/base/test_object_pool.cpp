#include "base/ObjectPool.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/PoolableObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Kestrovan::ObjectPool;
using Kestrovan::PoolableObject;

struct Pooled : PoolableObject {
    int id = 0;
};

// Owns the objects the pool hands out and records every callback.
struct PoolFixture : ::testing::Test {
    std::vector<std::unique_ptr<Pooled>> made;
    std::vector<int> released;
    std::vector<int> reused;
    ObjectPool<Pooled> pool;
    int createCalls = 0;

    void SetUp() override {
        pool.Initialise(
            4, [this](Pooled& p) { released.push_back(p.id); },
            [this](Pooled& p) { reused.push_back(p.id); });
    }
    Pooled* Create() {
        ++createCalls;
        made.push_back(std::make_unique<Pooled>());
        made.back()->id = static_cast<int>(made.size()) - 1;
        return made.back().get();
    }
    Pooled* Get() {
        return pool.Get([this] { return Create(); });
    }
    std::vector<int> InUse() const {
        std::vector<int> ids;
        for (Pooled& p : pool) ids.push_back(p.id);
        return ids;
    }
};

TEST_F(PoolFixture, CreatesOnlyWhenNothingIsFree) {
    EXPECT_EQ(Get()->poolIndex, 0);
    EXPECT_EQ(Get()->poolIndex, 1);
    EXPECT_EQ(pool.CountInUse(), 2);

    pool.Release(*made[0]);
    EXPECT_EQ(released, std::vector<int>{0});
    Pooled* again = Get();
    EXPECT_EQ(again, made[0].get());
    EXPECT_EQ(again->poolIndex, 0);
    EXPECT_EQ(reused, std::vector<int>{0});
    EXPECT_EQ(createCalls, 2);

    EXPECT_EQ(Get()->id, 2);
    EXPECT_EQ(createCalls, 3);
    EXPECT_EQ(reused.size(), 1u) << "a new object gets no get callback";
}

TEST_F(PoolFixture, TheFirstReleasedIsHandedOutFirst) {
    for (int i = 0; i < 3; ++i) Get();
    pool.Release(*made[2]);
    pool.Release(*made[0]);
    EXPECT_EQ(Get()->id, 2);
    EXPECT_EQ(Get()->id, 0);
    EXPECT_EQ(createCalls, 3);
}

TEST_F(PoolFixture, ReleaseAllCallsBackOnlyForObjectsInUse) {
    for (int i = 0; i < 3; ++i) Get();
    pool.Release(*made[1]);
    released.clear();
    pool.ReleaseAll();
    EXPECT_EQ(released, (std::vector<int>{0, 2}));
    EXPECT_EQ(pool.CountInUse(), 0);
    for (int expected : {0, 1, 2, 3}) EXPECT_EQ(Get()->id, expected);
    EXPECT_EQ(createCalls, 4);
}

TEST_F(PoolFixture, ArgumentReachesTheCreatorOnlyForNewObjects) {
    std::vector<int> arguments;
    auto create = [&](std::int32_t argument) {
        arguments.push_back(argument);
        return Create();
    };
    Pooled* first = pool.Get(7, create);
    pool.Release(*first);
    EXPECT_EQ(pool.Get(8, create), first);
    pool.Get(9, create);
    EXPECT_EQ(arguments, (std::vector<int>{7, 9}));
}

TEST_F(PoolFixture, ForeignObjectChangesNoFlagButIsCalledBack) {
    Get();
    Pooled stranger;
    stranger.id = 99;
    for (int index : {-1, 5}) {
        stranger.poolIndex = index;
        pool.Release(stranger);
    }
    EXPECT_EQ(released, (std::vector<int>{99, 99}));
    EXPECT_EQ(pool.CountInUse(), 1);
    EXPECT_EQ(Get()->id, 1);
}

TEST_F(PoolFixture, EnumerationSurvivesReleasingTheCurrentObject) {
    for (int i = 0; i < 3; ++i) Get();
    pool.Release(*made[1]);
    EXPECT_EQ(InUse(), (std::vector<int>{0, 2}));

    std::vector<int> walked;
    for (Pooled& p : pool) {
        walked.push_back(p.id);
        pool.Release(p);
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 2}));
    EXPECT_TRUE(InUse().empty());
}

TEST_F(PoolFixture, CreatorReturningNothingLeavesThePoolUnchanged) {
    engine::LogCapture capture;
    EXPECT_EQ(pool.Get([] { return static_cast<Pooled*>(nullptr); }), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "creator returned no object"));
    EXPECT_EQ(pool.CreatedCount(), 0);
    EXPECT_EQ(Get()->poolIndex, 0);
}

TEST(PoolCallbacks, StandardCallbacksHideAndShowTheObject) {
    engine::Engine loop{engine::EngineOptions{.fakeClock = true}};  // frees the objects at the end
    ObjectPool<Pooled> pool;
    pool.Initialise(16, PoolableObject::DeactivateWhenFree, PoolableObject::ActivateWhenReused);
    std::vector<engine::GameObject*> objects;
    auto create = [&] {
        objects.push_back(&engine::GameObject::Create("Pooled"));
        return &objects.back()->AddComponent<Pooled>();
    };
    Pooled* a = pool.Get(create);
    Pooled* b = pool.Get(create);
    pool.Release(*a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());

    a->poolIndex = 42;  // the pool rewrites it when it hands the object out again
    EXPECT_EQ(pool.Get(create), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->poolIndex, 0);
}

}  // namespace
