/*
 * Creates the scene's sound, advertising and cross-promotion objects, and at the end of a run
 * gathers their figures. The sound table is loaded first, because it names the music and sets the
 * number of channels and the database's settings. The report half takes its data from the
 * services' static access points, so it needs nothing handed over from the build.
 */
#include "scenes/AudioWiring.h"

#include <string>

#include "audio/AudioDatabase.h"
#include "audio/AudioPool.h"
#include "audio/DontDestroyOnLoad.h"
#include "audio/SoundTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/AdvertisingLayer.h"
#include "scenes/RunReport.h"
#include "services/AdsSettings.h"
#include "services/CrossPromotion.h"
#include "services/myAds.h"

namespace Kestrovan {
namespace {

// The music's object id: the one that survives a scene load keeps playing.
constexpr std::int32_t MusicObjectId = 1;

void BuildMusic(const SoundTable& table) {
    auto& music = engine::GameObject::Create("Music");
    music.AddComponent<DontDestroyOnLoad>().id = MusicObjectId;
    auto& source = music.AddComponent<engine::AudioSource>();
    // The table holds the name without folder or extension: "theme" becomes "theme.wav" in the
    // default clip folder.
    source.SetClip(engine::AudioClip::Load(AudioDatabase::DefaultClipFolder() / (table.music + ".wav")));
    source.spatial = false;
    source.SetLoop(true);
    // The audio database starts it once the stored music volume is set.
    source.playOnAwake = false;
}

}  // namespace

void BuildAudioAndServices() {
    const SoundTable table = SoundTable::Load(SoundTable::DefaultPath());
    BuildMusic(table);

    auto& audio = engine::GameObject::Create("Audio");
    auto& pool = audio.AddComponent<OrvendaFramework::AudioPool>();
    // Takes one number from the global generator, so the pool's own draws no longer disturb that
    // sequence, but this call moves it on by one.
    pool.random.SetSeed(engine::Random::Global().NextInt());
    for (std::int32_t i = 0; i < table.poolSize; ++i) {
        // Each channel is a child of the Audio object. A pool size of 0 gives no channels.
        auto& channel = engine::GameObject::Create("Sound " + std::to_string(i), &audio.transform());
        pool.audioSources.push_back(&channel.AddComponent<engine::AudioSource>());
    }
    auto& database = audio.AddComponent<AudioDatabase>();
    database.soundEffectPool = &pool;
    database.Apply(table);
    database.LoadClips(AudioDatabase::DefaultClipFolder());

    engine::GameObject::Create("Advertising").AddComponent<myAds>().AppKey = AdsSettings::Default().appKey;
    engine::GameObject::Create("Cross Promotion").AddComponent<CrossPromotion>();
}

void ReportAudioAndServices(std::int64_t webRequests) {
    // The section is written even without a database, as a device of "none", so a reader finds the
    // "audio" key either way.
    RunReport::Set("audio", AudioDatabase::Instance != nullptr ? AudioDatabase::Instance->Report()
                                                               : nlohmann::json{{"device", "none"}});
    const engine::AdsProvider& ads = engine::AdvertisingLayer::Provider();
    nlohmann::json adsReport = {{"provider", ads.name()},
                                {"initialised", ads.initialised()},
                                {"testMode", ads.testMode()},
                                {"consent", ads.consent()},
                                {"showRequests", ads.showRequests()}};
    // The cast gives null for any other provider, and "calls" is then left out.
    if (const auto* local = dynamic_cast<const engine::LocalAdsProvider*>(&ads))
        adsReport["calls"] = local->calls();
    RunReport::Set("ads", adsReport);
    nlohmann::json promotion = CrossPromotion::Report();
    promotion["requests"] = webRequests;
    RunReport::Set("crossPromotion", promotion);
}

}  // namespace Kestrovan
