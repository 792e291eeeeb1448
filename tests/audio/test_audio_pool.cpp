// The pool's play, queue, repeats, fade and the choice of source.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/core/Debug.h"

namespace KestrovanTest {
namespace {

using engine::Vector3;

// With no frame between them, the first two plays fill sources 0 and 1 in order, and the later two
// have only the single queue slot to go to.
TEST_F(PoolTest, PlaysOnTheFirstFreeSourceAndQueuesOnlyTheLatestRequestWhenAllAreBusy) {
    MakePool(2, {1.0f, 1.0f, 2.0f, 3.0f});
    engine.Step(Frame);
    pool->PlayClip(Vector3(1, 0, 0), 0, 0, 0.5f);
    pool->PlayClip(Vector3(2, 0, 0), 1, 0, 0.5f);
    EXPECT_EQ(Source(0).clip(), Clip(0));
    EXPECT_EQ(Source(1).clip(), Clip(1));
    // Both busy: the second of two requests replaces the first in the queue.
    pool->PlayClip(Vector3(3, 0, 0), 2, 0, 0.25f);
    pool->PlayClip(Vector3(4, 0, 0), 3, 0, 0.75f);
    EXPECT_TRUE(pool->clipQueued);
    EXPECT_EQ(pool->queuedClip, 3);

    // Clips 0 and 1 last 1 s, so by 1.3 s source 0 has ended and taken the queued clip, which
    // lasts 3 s and is still playing.
    Run(1.3);
    // Source 0 fell silent and served the queue with the request's own place and volume.
    EXPECT_EQ(Source(0).clip(), Clip(3));
    EXPECT_TRUE(Source(0).isPlaying());
    EXPECT_FLOAT_EQ(Source(0).transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.75f);
    EXPECT_FALSE(pool->clipQueued);
}

TEST_F(PoolTest, TheQueueWaitsUntilSourceZeroHasBeenSeenPlaying) {
    MakePool(1, {0.5f, 0.5f});
    // No clip is queued by the test itself. With this flag set the pool fills the queue on its
    // own.
    pool->queueInfinitly = true;
    Run(1.0);
    // Queued at the start, but nothing has played on source 0 yet.
    EXPECT_TRUE(pool->clipQueued);
    EXPECT_FALSE(Source(0).isPlaying());
    pool->PlayClip(0, false);
    // Twice the length of the first clip, so a source that still plays shows that the queue was
    // served.
    Run(1.0);
    EXPECT_TRUE(Source(0).isPlaying());
    // A playlist: the queue is filled again after each serve.
    EXPECT_TRUE(pool->clipQueued);
}

TEST_F(PoolTest, RepeatCountsAndTheLoopFlagFollowEachPlay) {
    struct Case {
        std::int32_t repeats;
        double runFor;
        bool playingAfter;
        bool looping;
    };
    // Clip of 1 s: n > 1 plays n times, 0 and 1 once, a negative count loops.
    const Case cases[] = {{0, 1.3, false, false},
                          {1, 1.3, false, false},
                          {3, 2.6, true, false},
                          {3, 3.6, false, false},
                          {-1, 5.0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "repeats " << c.repeats << " after " << c.runFor << " s");
        MakePool(1, {1.0f});
        engine.Step(Frame);
        // A volume of -1 stands for the pool's default.
        pool->PlayClip(Vector3(0.0f), 0, c.repeats, -1.0f);
        // The times fall between whole seconds: three plays of a 1 s clip still sound at 2.6 s and
        // are over by 3.6 s.
        Run(c.runFor);
        EXPECT_EQ(Source(0).isPlaying(), c.playingAfter);
        EXPECT_EQ(Source(0).loop(), c.looping);
        engine::Destroy(pool->gameObject());
        engine.Step(Frame);
    }
}

TEST_F(PoolTest, APlayAfterALoopDoesNotLoop) {
    MakePool(1, {1.0f, 1.0f});
    engine.Step(Frame);
    pool->PlayClip(Vector3(0.0f), 0, -1, -1.0f);
    // Frees the source, so the next play lands on the very source that was set to loop.
    Source(0).Stop();
    pool->PlayClip(Vector3(0.0f), 1, 0, -1.0f);
    EXPECT_FALSE(Source(0).loop());
    Run(1.5);
    EXPECT_FALSE(Source(0).isPlaying());
}

TEST_F(PoolTest, VolumeMinusOneUsesThePoolDefaultAndZeroIsSilent) {
    MakePool(2, {1.0f});
    pool->SetVolume(0.4f);
    engine.Step(Frame);
    pool->PlayClip(Vector3(0.0f), 0, 0, -1.0f);
    pool->PlayClip(Vector3(0.0f), 0, 0, 0.0f);
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.4f);
    // Zero is a real volume and does not mean the default. The source still plays and stays taken.
    EXPECT_FLOAT_EQ(Source(1).volume(), 0.0f);
    EXPECT_TRUE(Source(1).isPlaying());
}

TEST_F(PoolTest, PitchIsExactlyOneForAFixedRangeAndDrawnAnewForARange) {
    MakePool(4, {1.0f});
    engine.Step(Frame);
    pool->PlayClip(Vector3(0.0f), 0, 0, -1.0f);
    // With the default range the pitch is exactly 1, so no tolerance is needed.
    EXPECT_EQ(Source(0).pitch(), 1.0f);
    pool->randomPitchDeviationMin = 0.9f;
    pool->randomPitchDeviationMax = 1.1f;
    for (int i = 1; i < 4; ++i) pool->PlayClip(Vector3(0.0f), 0, 0, -1.0f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(Source(i).pitch(), 0.9f);
        EXPECT_LE(Source(i).pitch(), 1.1f);
    }
    // Two equal draws may happen by chance, so only three identical pitches fail.
    EXPECT_FALSE(Source(1).pitch() == Source(2).pitch() && Source(2).pitch() == Source(3).pitch());
}

TEST_F(PoolTest, PlayFromPoolTakesAFreeSourceOrTheFurthestOneWithTiesToTheEarlier) {
    MakePool(3, {5.0f});
    engine.Step(Frame);
    // Sources 1 and 2 start together, source 0 later: 1 and 2 tie on playback time.
    Source(1).SetClip(pool->audioClips[0]);
    Source(2).SetClip(pool->audioClips[0]);
    Source(1).Play();
    Source(2).Play();
    Run(1.0);
    Source(0).SetClip(pool->audioClips[0]);
    Source(0).Play();
    Run(0.5);
    const float before1 = Source(1).time();
    const float before2 = Source(2).time();
    // Sources 1 and 2 are both about 1.5 s in and source 0 about 0.5 s. Unless the first two match
    // exactly, the tie rule is not tested.
    ASSERT_EQ(before1, before2);

    // All three clips last 5 s, so no source is free. With false nothing is interrupted, and with
    // true a busy source is taken over.
    pool->PlayFromPool(false);
    EXPECT_EQ(Source(1).time(), before1);
    pool->PlayFromPool(true);
    // The earlier of the two furthest sources restarted.
    EXPECT_LT(Source(1).time(), before1);
    EXPECT_EQ(Source(2).time(), before2);
}

TEST_F(PoolTest, StopAndFadeSlowsSourceZeroToAPauseWithoutANegativePitch) {
    MakePool(1, {10.0f, 1.0f});
    engine.Step(Frame);
    pool->PlayClip(Vector3(0.0f), 0, 0, -1.0f);
    // Queued only so that StopAndFade has something to clear. If it stayed, clip 1 could start
    // once source 0 fell silent.
    pool->QueueClip(1);
    pool->StopAndFade();
    EXPECT_FALSE(pool->clipQueued);
    Run(0.5);
    // The pitch falls by about 1 a second, so half a second leaves about 0.5. The tolerance is a
    // little over one frame's step of 0.1.
    EXPECT_NEAR(Source(0).pitch(), 0.5f, 0.11f);
    EXPECT_TRUE(pool->fadingOut);
    Run(1.0);
    EXPECT_FALSE(pool->fadingOut);
    EXPECT_FALSE(Source(0).isPlaying());
    // The fade ends in a pause while the pitch is still above zero.
    EXPECT_GT(Source(0).pitch(), 0.0f);
}

TEST_F(PoolTest, StopClipStopsEverySourceHoldingItAndBadIndicesPlayNothingLoggedOnce) {
    MakePool(3, {2.0f, 2.0f});
    engine.Step(Frame);
    // Clip 0 goes to sources 0 and 1 and clip 1 to source 2, so stopping clip 0 must silence two
    // sources and spare the third.
    pool->PlayClip(Vector3(0.0f), 0, 0, -1.0f);
    pool->PlayClip(Vector3(0.0f), 0, 0, -1.0f);
    pool->PlayClip(Vector3(0.0f), 1, 0, -1.0f);
    pool->StopClip(0);
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_FALSE(Source(1).isPlaying());
    EXPECT_TRUE(Source(2).isPlaying());

    engine::LogCapture log;
    // With two clips, 2 is the first index past the end. The negative index and the queued 7 share
    // its single message.
    pool->PlayClip(Vector3(0.0f), 2, 0, -1.0f);
    pool->PlayClip(Vector3(0.0f), -1, 0, -1.0f);
    pool->QueueClip(7);
    // Longer than the 2 s clip still playing on source 2, so a count of zero afterwards means that
    // none of the bad requests started anything.
    Run(3.0);
    EXPECT_EQ(pool->playingCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no clip"), 1u);
}

}  // namespace
}  // namespace KestrovanTest
