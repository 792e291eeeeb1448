#pragma once
// Every sound effect of the game goes through here: the clip, pitch range and volume of each
// SoundKind, the sound groups, the effects and music volumes and their two stored settings.
// Effects play on one AudioPool whose clip index is the SoundKind; music is the source on the
// first DontDestroyOnLoad object that has one. A bad kind or group plays nothing and is logged
// once. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "audio/AudioPool.h"
#include "audio/SoundEffectGroupData.h"
#include "audio/SoundTable.h"
#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Kestrovan {

// One effect asked for: a kind, or a group (kind None) whose member is drawn at play.
struct SoundRequest {
    bool fromGroup = false;
    SoundKind kind = SoundKind::None;
    SoundGroup group = SoundGroup::None;
    glm::vec3 position{0.0f};
};

class AudioDatabase : public engine::Component {
public:
    // How many of the latest effect requests stay readable.
    static constexpr std::size_t RecentRequestCount = 16;

    static constexpr std::string_view SavingKey = "KestrovanAudioSettings";
    static constexpr std::string_view SoundVolumeKey = "KestrovanAudioSettingsSoundVolume";
    static constexpr std::string_view MusicVolumeKey = "KestrovanAudioSettingsMusicVolume";

    static inline AudioDatabase* Instance = nullptr;

    engine::AudioSource* previewSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    OrvendaFramework::AudioPool* soundEffectPool = nullptr;
    // Indexed by SoundKind; entry 0 (None) stays empty.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    std::vector<float> minPitchDeviations;
    std::vector<float> maxPitchDeviations;
    std::vector<float> volumes;
    // Indexed by SoundGroup.
    std::vector<SoundEffectGroupData> audioGroups;

    AudioDatabase();

    // Pitches, volumes and groups from the table.
    void Apply(const SoundTable& table);
    // Decodes <folder>/<SoundKind name>.wav for every kind; a missing or bad file leaves the
    // kind silent (logged). Returns how many were loaded.
    std::int32_t LoadClips(const std::filesystem::path& folder);
    // The generated sounds' folder of this build.
    static std::filesystem::path DefaultClipFolder();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void PlaySound(SoundKind kind, SoundGroup group, const glm::vec3& position);
    void PlayClip(SoundKind kind, const glm::vec3& position, bool loop);
    void PlayClipFromGroup(SoundGroup group, const glm::vec3& position);
    // None (logged once) for None, an empty group or a group out of range.
    SoundKind GetClipFromGroup(SoundGroup group);
    void PlayUIConfirm();
    void PlayUIBack();
    // The first pool source holding the kind's clip, playing or not, moves there.
    bool UpdateClipPosition(SoundKind kind, const glm::vec3& position);
    // The first pool source holding the kind's clip stops; None does nothing.
    void StopClip(SoundKind kind);

    float SoundEffectsVolume() const { return soundEffectsVolume; }
    // Held in 0 to 1 (NaN is ignored); the pool takes it at once.
    void SetSoundEffectsVolume(float value);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value);
    // Sound, then music, into the global store.
    void SaveSettings();

    std::int32_t clipsLoaded() const { return loadedClips; }
    double clipDecodeMilliseconds() const { return decodeMilliseconds; }
    nlohmann::json Report() const;

    // Effect requests taken (PlayClip and PlayClipFromGroup, silent and bad ones included).
    std::int64_t requestsServed() const { return servedRequests; }
    // Request n (0 the first) while it is among the latest RecentRequestCount; else none.
    std::optional<SoundRequest> ServedRequest(std::int64_t n) const;

private:
    void Record(const SoundRequest& request);
    void PlayKind(SoundKind kind, const glm::vec3& position, bool loop);
    static bool ValidKind(SoundKind kind);
    void WarnOnce(std::string_view what);
    glm::vec3 ListenerPosition() const;
    void ReadStoredVolumes();

    float musicVolume = 1.0f;
    float soundEffectsVolume = 1.0f;
    std::int32_t loadedClips = 0;
    double decodeMilliseconds = 0.0;
    bool warnedBadCall = false;
    // A fixed ring, so a play still allocates nothing.
    std::array<SoundRequest, RecentRequestCount> recentRequests{};
    std::int64_t servedRequests = 0;
};

}  // namespace Kestrovan
