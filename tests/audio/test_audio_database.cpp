// The database's groups, kinds, stored volumes and the sound table's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "AudioTestSupport.h"
#include "audio/AudioDatabase.h"
#include "audio/DontDestroyOnLoad.h"
#include "audio/SoundTable.h"
#include "engine/core/Debug.h"
#include "saving/Saving.h"

namespace KestrovanTest {
namespace {

using Kestrovan::AudioDatabase;
using Kestrovan::Saving;
using Kestrovan::SoundGroup;
using Kestrovan::SoundKind;
using Kestrovan::SoundTable;

// Each test gets a private in-memory store in place of Saving::GlobalData, and then a database on
// top of the pool of PoolTest. The tests call MakeDatabase themselves, so they can fill the store
// first or build a second database over the same store.
class DatabaseTest : public PoolTest {
protected:
    Saving global;
    // Put back in the destructor. Without that the static pointer would still refer to `global`
    // after this fixture is gone.
    Saving* previousGlobal = Saving::GlobalData;
    AudioDatabase* database = nullptr;

    DatabaseTest() {
        global.isGlobalData = true;
        global.inMemory = true;  // never the user's own store
        Saving::GlobalData = &global;
    }
    ~DatabaseTest() override { Saving::GlobalData = previousGlobal; }

    // The pool gets four sources and no clips of its own, since the clips come from the database.
    // Each call overwrites `pool` and `database`, so a test that builds a second one destroys the
    // first object before calling again.
    void MakeDatabase(const nlohmann::json& table) {
        MakePool(4, {});
        database = &pool->gameObject().AddComponent<AudioDatabase>();
        database->soundEffectPool = pool;
        database->Apply(SoundTable::Parse(table, "test"));
        // Every kind from 1 up gets its own one-second clip, so a test can tell which kind a
        // source holds by comparing clip pointers with ClipOf. Index 0 is left as it is.
        for (std::size_t kind = 1; kind < SoundTable::KindCount; ++kind)
            database->clips[kind] =
                ClipOfSeconds(1.0f, std::string(Kestrovan::SoundKindName(SoundKind(kind))));
        // Tests read the music source and the stored volumes as soon as this returns, so start-up
        // has to be finished within this one frame.
        engine.Step(Frame);
    }

    const engine::AudioClip* ClipOf(SoundKind kind) {
        return database->clips[static_cast<std::size_t>(kind)].get();
    }
};

// One group with two members, where the draw can go either way, and one with a single member.
const nlohmann::json Groups = {
    {"groups", {{"ZombieGroans", {"ZombieGroan", "ZombieSoftGroan"}}, {"WalkingOnGrass", {"WalkOnGrass"}}}}};

TEST_F(DatabaseTest, PlaySoundPlaysTheKindWithoutAGroupAndAMemberOnceWithOne) {
    MakeDatabase(Groups);
    database->PlaySound(SoundKind::Cow, SoundGroup::None, glm::vec3(1.0f));
    EXPECT_EQ(Source(0).clip(), ClipOf(SoundKind::Cow));
    // No frame runs between the plays, so the Cow clip still holds source 0 and each group request
    // moves on to the next free source, 1 to 3.
    for (int i = 1; i < 4; ++i)
        database->PlaySound(SoundKind::Cow, SoundGroup::ZombieGroans, glm::vec3(1.0f));
    for (int i = 1; i < 4; ++i) {
        // The member is drawn from the group, so either clip is right. The Cow passed along must
        // not appear, because a group takes precedence over the kind.
        EXPECT_TRUE(Source(i).clip() == ClipOf(SoundKind::ZombieGroan) ||
                    Source(i).clip() == ClipOf(SoundKind::ZombieSoftGroan));
        EXPECT_FALSE(Source(i).loop());
    }
}

TEST_F(DatabaseTest, BadKindsAndGroupsPlayNothingAndLogOnce) {
    // WalkingOnGrass left out of the table: an empty group.
    MakeDatabase({{"groups", {{"ZombieGroans", {"ZombieGroan"}}}}});
    // Capturing starts after the setup, so only messages from the calls below are counted.
    engine::LogCapture log;
    EXPECT_EQ(database->GetClipFromGroup(SoundGroup::None), SoundKind::None);
    EXPECT_EQ(database->GetClipFromGroup(SoundGroup::WalkingOnGrass), SoundKind::None);
    EXPECT_EQ(database->GetClipFromGroup(SoundGroup::Last), SoundKind::None);
    // Values cast from outside the enumerators are covered at both ends: -3 here, and 400 for a
    // kind below.
    EXPECT_EQ(database->GetClipFromGroup(static_cast<SoundGroup>(-3)), SoundKind::None);
    database->PlayClip(SoundKind::Last, glm::vec3(0.0f), false);
    database->PlayClip(static_cast<SoundKind>(400), glm::vec3(0.0f), false);
    database->PlayClipFromGroup(SoundGroup::WalkingOnGrass, glm::vec3(0.0f));
    database->StopClip(SoundKind::Last);
    EXPECT_FALSE(database->UpdateClipPosition(SoundKind::Last, glm::vec3(0.0f)));
    EXPECT_EQ(pool->playingCount(), 0u);
    // The bad kinds and groups above share one warning, so a request repeated every frame does not
    // flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "nothing plays"), 1u);
    // A valid group still works after the bad requests. With a single member the draw has only one
    // possible result.
    EXPECT_EQ(database->GetClipFromGroup(SoundGroup::ZombieGroans), SoundKind::ZombieGroan);
}

TEST_F(DatabaseTest, ALoopingRainClipPlaysUntilStoppedAndFollowsThePlayer) {
    MakeDatabase(Groups);
    // The same looping request made twice takes two sources, 0 and 1. The stop at the end relies
    // on both holding the clip.
    database->PlayClip(SoundKind::RainingOutside, glm::vec3(0.0f), true);
    database->PlayClip(SoundKind::RainingOutside, glm::vec3(0.0f), true);
    // Three seconds is three times the clip's length, so a source that still plays can only be
    // looping.
    Run(3.0);
    EXPECT_TRUE(Source(0).isPlaying());
    EXPECT_TRUE(database->UpdateClipPosition(SoundKind::RainingOutside, glm::vec3(5.0f, 6.0f, 7.0f)));
    EXPECT_FLOAT_EQ(Source(0).transform().position().y, 6.0f);
    // No source holds the Sheep clip, so there is nothing to move and the call reports false.
    EXPECT_FALSE(database->UpdateClipPosition(SoundKind::Sheep, glm::vec3(0.0f)));
    // Only the first source holding the clip stops.
    database->StopClip(SoundKind::RainingOutside);
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_TRUE(Source(1).isPlaying());
}

TEST_F(DatabaseTest, EffectsPlayAtTheKindsVolumeTimesTheEffectsVolume) {
    // Both ends of the pitch range are 1.5, which makes the drawn pitch exact.
    MakeDatabase({{"clips", {{"Sheep", {{"volume", 0.5}, {"pitch", {1.5, 1.5}}}}}}});
    database->SetSoundEffectsVolume(0.5f);
    database->PlayClip(SoundKind::Sheep, glm::vec3(0.0f), false);
    // The table's 0.5 times the effects volume of 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(Source(0).volume(), 0.25f);
    EXPECT_FLOAT_EQ(Source(0).pitch(), 1.5f);
}

TEST_F(DatabaseTest, StoredVolumesAreReadThroughZeroToOneAndMissingOnesGiveOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::optional<float> sound, music;
        float expectSound, expectMusic;
    };
    // Stored values end up in 0 to 1: -1 becomes 0 and 5 becomes 1. NaN counts as missing and
    // gives 1, while a stored 0 is a real choice and stays 0.
    const Case cases[] = {
        {"none stored", std::nullopt, std::nullopt, 1.0f, 1.0f},
        {"both stored", 0.2f, 0.7f, 0.2f, 0.7f},
        {"music missing", 0.3f, std::nullopt, 0.3f, 1.0f},
        {"sound missing", std::nullopt, 0.0f, 1.0f, 0.0f},
        {"negative and large", -1.0f, 5.0f, 0.0f, 1.0f},
        {"not numbers", nan, nan, 1.0f, 1.0f},
    };
    // The music player: the first kept-alive object with a source.
    auto& musicObject = engine::GameObject::Create("Music");
    // Made once outside the loop, so each new database has to find the same music source again.
    musicObject.AddComponent<Kestrovan::DontDestroyOnLoad>();
    auto& music = musicObject.AddComponent<engine::AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a value stored by the previous case would still be there in a case that
        // expects it to be missing.
        global.floatValues.clear();
        if (c.sound) global.floatValues[std::string(AudioDatabase::SoundVolumeKey)] = *c.sound;
        if (c.music) global.floatValues[std::string(AudioDatabase::MusicVolumeKey)] = *c.music;
        MakeDatabase(Groups);
        EXPECT_EQ(database->musicSource, &music);
        EXPECT_FLOAT_EQ(database->SoundEffectsVolume(), c.expectSound);
        EXPECT_FLOAT_EQ(database->MusicVolume(), c.expectMusic);
        // The volumes must also reach the pool and the music source, not just the database's
        // getters.
        EXPECT_FLOAT_EQ(pool->Volume(), c.expectSound);
        EXPECT_FLOAT_EQ(music.volume(), c.expectMusic);
        // The old pool goes, together with the database on the same object, and a frame runs
        // before the next pass builds another.
        engine::Destroy(pool->gameObject());
        engine.Step(Frame);
    }
}

TEST_F(DatabaseTest, SavedVolumesComeBackOnTheNextStart) {
    MakeDatabase(Groups);
    database->SetSoundEffectsVolume(0.25f);
    // Zero is the telling value here: if loading took it for a missing entry, the music would come
    // back at 1.
    database->SetMusicVolume(0.0f);
    database->SaveSettings();
    EXPECT_FLOAT_EQ(global.GetFloat(AudioDatabase::SoundVolumeKey), 0.25f);
    EXPECT_FLOAT_EQ(global.GetFloat(AudioDatabase::MusicVolumeKey), 0.0f);
    // Only the store outlives this, so the second database can get the volumes from nowhere else.
    engine::Destroy(pool->gameObject());
    engine.Step(Frame);
    MakeDatabase(Groups);
    EXPECT_FLOAT_EQ(database->SoundEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(database->MusicVolume(), 0.0f);
}

TEST(SoundTable, BadEntriesFallBackAndAreLogged) {
    engine::LogCapture log;
    const SoundTable table = SoundTable::Parse(
        {{"poolSize", 99},
         {"clips",
          {{"Cow", {{"pitch", {1.2, 0.8}}, {"volume", 0.5}}},
           {"Sheep", {{"pitch", {0.9, 1.1}}, {"volume", 7}}},
           {"None", {{"volume", 0.5}}},
           {"Nonsense", {{"volume", 0.5}}}}},
         {"groups",
          {{"ZombieGroans", {"ZombieGroan", "None", "Last", "Nothing", 3}}, {"WalkingOnGrass", {}}}}},
        "sounds.json");
    // 99 is not accepted and the size becomes 16.
    EXPECT_EQ(table.poolSize, 16);
    // Cow's pitch is backwards: 1 to 1; its volume stands.
    EXPECT_EQ(table.minPitch[static_cast<std::size_t>(SoundKind::Cow)], 1.0f);
    EXPECT_EQ(table.maxPitch[static_cast<std::size_t>(SoundKind::Cow)], 1.0f);
    EXPECT_EQ(table.volume[static_cast<std::size_t>(SoundKind::Cow)], 0.5f);
    EXPECT_FLOAT_EQ(table.minPitch[static_cast<std::size_t>(SoundKind::Sheep)], 0.9f);
    // Sheep's volume of 7 ends as 1, while the good pitch range beside it is kept. One bad field
    // does not discard the entry.
    EXPECT_EQ(table.volume[static_cast<std::size_t>(SoundKind::Sheep)], 1.0f);
    // Of the five members only ZombieGroan is kept. None and Last are no playable kinds, Nothing
    // is an unknown name and 3 is not a string.
    EXPECT_EQ(table.groups[static_cast<std::size_t>(SoundGroup::ZombieGroans)],
              std::vector<SoundKind>{SoundKind::ZombieGroan});
    EXPECT_TRUE(table.groups[static_cast<std::size_t>(SoundGroup::WalkingOnGrass)].empty());
    // poolSize, Cow's pitch, Sheep's volume, None, Nonsense, four bad members, the empty group.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 10u);
}

TEST(SoundTable, TheShippedTableIsCleanAndCoversEveryKind) {
    // Must exist before Load, since the warnings being counted are logged while the table is read.
    engine::LogCapture log;
    const SoundTable table = SoundTable::Load(SoundTable::DefaultPath());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(table.poolSize, 16);
    // An empty group yields SoundKind::None, so requests for it would be silent in the game.
    for (std::size_t group = 1; group < SoundTable::GroupCount; ++group)
        EXPECT_FALSE(table.groups[group].empty());
}

// The record keeps what was asked (the group, not the member drawn), silent requests included,
// and only the latest RecentRequestCount of them.
TEST_F(DatabaseTest, ServedRequestsRecordWhatWasAskedAndForgetTheOldest) {
    MakeDatabase(Groups);
    database->PlaySound(SoundKind::Cow, SoundGroup::ZombieGroans, glm::vec3(1.0f, 2.0f, 3.0f));
    database->PlayClip(SoundKind::None, glm::vec3(4.0f), false);
    database->PlayClipFromGroup(SoundGroup::None, glm::vec3(5.0f));
    // The checks below look inside the returned optionals, so the test stops here if the count is
    // wrong.
    ASSERT_EQ(database->requestsServed(), 3);
    const auto group = database->ServedRequest(0);
    ASSERT_TRUE(group.has_value());
    EXPECT_TRUE(group->fromGroup);
    EXPECT_EQ(group->group, SoundGroup::ZombieGroans);
    // Cow was passed as well, but the group decided what played, so the kind is recorded as None.
    EXPECT_EQ(group->kind, SoundKind::None);
    EXPECT_EQ(group->position, glm::vec3(1.0f, 2.0f, 3.0f));
    // Requests 1 and 2 both played nothing. They still have records, and fromGroup tells which of
    // the two calls was made.
    EXPECT_FALSE(database->ServedRequest(1)->fromGroup);
    EXPECT_TRUE(database->ServedRequest(2)->fromGroup);
    // Three requests have the numbers 0 to 2, so 3 has not been served yet and -1 never can be.
    EXPECT_FALSE(database->ServedRequest(3).has_value());
    EXPECT_FALSE(database->ServedRequest(-1).has_value());

    // After Count more requests the total is 3 + Count. The record keeps the last Count of them,
    // so number 3 is the oldest still held and number 2 is gone.
    constexpr auto Count = static_cast<std::int64_t>(AudioDatabase::RecentRequestCount);
    for (std::int64_t i = 0; i < Count; ++i) database->PlayClip(SoundKind::Cow, glm::vec3(float(i)), false);
    EXPECT_FALSE(database->ServedRequest(2).has_value());
    ASSERT_TRUE(database->ServedRequest(3).has_value());
    EXPECT_EQ(database->ServedRequest(3)->kind, SoundKind::Cow);
    // The newest request has the number 3 + Count - 1 and came from the last pass of the loop,
    // where i was Count - 1.
    EXPECT_EQ(database->ServedRequest(3 + Count - 1)->position, glm::vec3(float(Count - 1)));
}

}  // namespace
}  // namespace KestrovanTest
