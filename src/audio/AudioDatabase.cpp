/*
 * Answers requests to play a sound or a member of a sound group, using per-kind pitch and volume
 * tables, and holds the sound and music volume settings. A request is recorded in a ring, resolved
 * to a kind, checked, and handed to the shared source pool with that kind's pitch range and
 * volume. Tables and clips are indexed by the kind's number. Start gives the clips to the pool,
 * finds the music source among the kept objects and applies the stored volumes, which SaveSettings
 * writes back on quit.
 */
#include "audio/AudioDatabase.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "BuildPaths.h"
#include "audio/DontDestroyOnLoad.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "saving/Saving.h"
#include "world/PlayerLink.h"

namespace Kestrovan {
namespace {

constexpr std::size_t KindCount = SoundTable::KindCount;

// A stored volume: missing gives 1, anything else is held in 0 to 1; no number is logged.
float StoredVolume(const Saving& store, std::string_view key) {
    const auto found = store.floatValues.find(key);
    if (found == store.floatValues.end()) return 1.0f;
    // Tested before the clamp because std::clamp returns a NaN unchanged. An infinite value is
    // treated the same way and gives 1.
    if (!std::isfinite(found->second)) {
        engine::Debug::LogWarning(fmt::format("Stored {} is no number; 1 is used", key));
        return 1.0f;
    }
    return std::clamp(found->second, 0.0f, 1.0f);
}

}  // namespace

// Until Apply runs, the tables hold 1 for every kind and the groups have no members, so a group
// request finds nothing to play.
AudioDatabase::AudioDatabase()
    : clips(KindCount),
      minPitchDeviations(KindCount, 1.0f),
      maxPitchDeviations(KindCount, 1.0f),
      volumes(KindCount, 1.0f),
      audioGroups(SoundTable::GroupCount) {}

void AudioDatabase::Apply(const SoundTable& table) {
    minPitchDeviations.assign(table.minPitch.begin(), table.minPitch.end());
    maxPitchDeviations.assign(table.maxPitch.begin(), table.maxPitch.end());
    volumes.assign(table.volume.begin(), table.volume.end());
    audioGroups.assign(SoundTable::GroupCount, {});
    for (std::size_t group = 0; group < SoundTable::GroupCount; ++group)
        audioGroups[group].members = table.groups[group];
}

// Fills the slot of each kind from a file named after it and returns how many loaded. A file that
// gives no clip leaves its slot null, which the lookups below test for. Passing the clips on to
// the pool is left to Start.
std::int32_t AudioDatabase::LoadClips(const std::filesystem::path& folder) {
    const auto begin = std::chrono::steady_clock::now();
    clips.assign(KindCount, nullptr);
    loadedClips = 0;
    // Kind 0 is skipped, so its slot stays null and is not counted.
    for (std::size_t kind = 1; kind < KindCount; ++kind) {
        const auto path = folder / (std::string(SoundKindName(static_cast<SoundKind>(kind))) + ".wav");
        clips[kind] = engine::AudioClip::Load(path);
        if (clips[kind]) ++loadedClips;
    }
    decodeMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return loadedClips;
}

std::filesystem::path AudioDatabase::DefaultClipFolder() {
    return std::filesystem::path(KV_BUILD_DIR) / "art" / "sounds";
}

void AudioDatabase::Start() {
    Instance = this;
    if (previewSource != nullptr) previewSource->SetEnabled(false);
    if (soundEffectPool != nullptr) soundEffectPool->audioClips = clips;
    musicSource = nullptr;
    for (DontDestroyOnLoad* keeper : engine::FindObjectsOfType<DontDestroyOnLoad>(true)) {
        // A copy that met the surviving one is on its way out.
        if (keeper->gameObject().isDestroyPending()) continue;
        // The first remaining keeper that has an audio source supplies the music; keepers without
        // one are passed over.
        if (auto* source = keeper->gameObject().GetComponent<engine::AudioSource>()) {
            musicSource = source;
            break;
        }
    }
    // Must follow the search above, because SetMusicVolume passes the volume on to a source only
    // if one has been found.
    ReadStoredVolumes();
    // Started here rather than on wake, so its first samples already have the stored volume.
    if (musicSource != nullptr && !musicSource->isPlaying()) musicSource->Play();
}

void AudioDatabase::ReadStoredVolumes() {
    const Saving* store = Saving::GlobalData;
    // Each key on its own: a store with only the sound key must not give the music -1.
    SetSoundEffectsVolume(store != nullptr ? StoredVolume(*store, SoundVolumeKey) : 1.0f);
    SetMusicVolume(store != nullptr ? StoredVolume(*store, MusicVolumeKey) : 1.0f);
}

void AudioDatabase::OnDestroy() {
    // The test keeps an older instance from clearing the pointer when another has already
    // registered itself in Start.
    if (Instance == this) Instance = nullptr;
}

void AudioDatabase::OnApplicationQuit() {
    SaveSettings();
}

bool AudioDatabase::ValidKind(SoundKind kind) {
    return kind > SoundKind::None && kind < SoundKind::Last;
}

// One flag serves all causes: after a warning about a sound out of range, a later empty group is
// silent too.
void AudioDatabase::WarnOnce(std::string_view what) {
    if (warnedBadCall) return;
    warnedBadCall = true;
    engine::Debug::LogWarning(fmt::format("Audio: {}; nothing plays", what));
}

void AudioDatabase::PlaySound(SoundKind kind, SoundGroup group, const glm::vec3& position) {
    // A group takes precedence, and kind is then ignored.
    if (group != SoundGroup::None) {
        PlayClipFromGroup(group, position);
    } else {
        PlayClip(kind, position, false);
    }
}

void AudioDatabase::Record(const SoundRequest& request) {
    // Request n goes to slot n modulo the ring's size, so the count must be raised after the
    // write. ServedRequest finds entries by the same rule.
    recentRequests[static_cast<std::size_t>(servedRequests) % RecentRequestCount] = request;
    ++servedRequests;
}

std::optional<SoundRequest> AudioDatabase::ServedRequest(std::int64_t n) const {
    // Refuses numbers not yet served or already overwritten. If the ring held 4 and 10 were
    // served, request 6 is still there (10 - 6 = 4) but 5 is gone.
    if (n < 0 || n >= servedRequests || servedRequests - n > static_cast<std::int64_t>(RecentRequestCount))
        return std::nullopt;
    return recentRequests[static_cast<std::size_t>(n) % RecentRequestCount];
}

void AudioDatabase::PlayClip(SoundKind kind, const glm::vec3& position, bool loop) {
    // Recorded before any check, so requests that end up playing nothing are counted as well.
    Record({false, kind, SoundGroup::None, position});
    PlayKind(kind, position, loop);
}

// Shared end of single and group requests. It does not record, since both callers already have,
// and a group request is thus counted once.
void AudioDatabase::PlayKind(SoundKind kind, const glm::vec3& position, bool loop) {
    if (kind == SoundKind::None) return;
    if (!ValidKind(kind)) {
        WarnOnce(fmt::format("sound {} is out of range", static_cast<std::int32_t>(kind)));
        return;
    }
    if (soundEffectPool == nullptr) return;
    const auto index = static_cast<std::size_t>(kind);
    // The pitch range belongs to the pool, not to the call, so it is set before each play;
    // otherwise the previous kind's range would apply.
    soundEffectPool->randomPitchDeviationMin = minPitchDeviations[index];
    soundEffectPool->randomPitchDeviationMax = maxPitchDeviations[index];
    // The loop argument is -1 for a looping sound and 0 otherwise. A table volume of 0.5 with the
    // setting at 0.8 passes 0.4.
    soundEffectPool->PlayClip(position, static_cast<std::int32_t>(kind), loop ? -1 : 0,
                              volumes[index] * soundEffectsVolume);
}

SoundKind AudioDatabase::GetClipFromGroup(SoundGroup group) {
    const auto index = static_cast<std::size_t>(group);
    // The comparison with None comes first, so a negative group is refused before its converted
    // index is used.
    if (group <= SoundGroup::None || index >= audioGroups.size() || audioGroups[index].members.empty()) {
        WarnOnce(fmt::format("sound group {} has nothing to play", static_cast<std::int32_t>(group)));
        return SoundKind::None;
    }
    const auto& members = audioGroups[index].members;
    // The pool owns the random generator. Without a pool the first member is returned, which
    // exists because empty groups were refused above.
    const std::int32_t chosen =
        soundEffectPool != nullptr
            ? soundEffectPool->random.NextInt(static_cast<std::int32_t>(members.size()))
            : 0;
    return members[static_cast<std::size_t>(chosen)];
}

void AudioDatabase::PlayClipFromGroup(SoundGroup group, const glm::vec3& position) {
    // The kind is recorded as None because the member has not been chosen yet.
    Record({true, SoundKind::None, group, position});
    const SoundKind kind = GetClipFromGroup(group);
    if (kind != SoundKind::None) PlayKind(kind, position, false);
}

// Prefers the player's position, then the main camera's, then the origin, so interface sounds have
// a position even in a scene with no player.
glm::vec3 AudioDatabase::ListenerPosition() const {
    if (const PlayerLink* player = PlayerLink::Current;
        player != nullptr && player->PlayerTransform() != nullptr)
        return player->PlayerTransform()->position();
    if (const engine::Camera* camera = engine::Camera::main()) return camera->transform().position();
    return glm::vec3(0.0f);
}

void AudioDatabase::PlayUIConfirm() {
    PlayClip(SoundKind::UIClick, ListenerPosition(), false);
}

void AudioDatabase::PlayUIBack() {
    PlayClip(SoundKind::UIBack, ListenerPosition(), false);
}

// Moves the first pool source that holds this kind's clip and returns whether one was found. Other
// sources with the same clip stay where they are.
bool AudioDatabase::UpdateClipPosition(SoundKind kind, const glm::vec3& position) {
    if (!ValidKind(kind) || soundEffectPool == nullptr) return false;
    const engine::AudioClip* target = clips[static_cast<std::size_t>(kind)].get();
    // Without this test, a kind whose clip did not load would match a source that has no clip.
    if (target == nullptr) return false;
    for (engine::AudioSource* source : soundEffectPool->audioSources) {
        if (source->clip() == target) {
            source->SetPosition(position);
            return true;
        }
    }
    return false;
}

// Finds its source as UpdateClipPosition does and stops the first match, leaving later ones alone.
void AudioDatabase::StopClip(SoundKind kind) {
    if (kind == SoundKind::None || !ValidKind(kind) || soundEffectPool == nullptr) return;
    const engine::AudioClip* target = clips[static_cast<std::size_t>(kind)].get();
    if (target == nullptr) return;
    for (engine::AudioSource* source : soundEffectPool->audioSources) {
        if (source->clip() == target) {
            source->Stop();
            return;
        }
    }
}

void AudioDatabase::SetSoundEffectsVolume(float value) {
    // A NaN would pass through the clamp and spoil later volume products, so it is ignored and the
    // old setting stays.
    if (std::isnan(value)) return;
    soundEffectsVolume = std::clamp(value, 0.0f, 1.0f);
    if (soundEffectPool != nullptr) soundEffectPool->SetVolume(soundEffectsVolume);
}

void AudioDatabase::SetMusicVolume(float value) {
    if (std::isnan(value)) return;
    musicVolume = std::clamp(value, 0.0f, 1.0f);
    // The setting is kept even with no music source, so it is still saved and reported.
    if (musicSource != nullptr) musicSource->SetVolume(musicVolume);
}

// Writes both settings under the keys ReadStoredVolumes reads. Without a store, nothing is
// written.
void AudioDatabase::SaveSettings() {
    Saving* store = Saving::GlobalData;
    if (store == nullptr) return;
    store->SetFloat(SoundVolumeKey, soundEffectsVolume);
    store->SetFloat(MusicVolumeKey, musicVolume);
}

nlohmann::json AudioDatabase::Report() const {
    // Counts the music along with the pool: 3 playing pool sources and running music give 4.
    // Without a pool, its count and size are reported as 0.
    std::size_t playing = soundEffectPool != nullptr ? soundEffectPool->playingCount() : 0;
    if (musicSource != nullptr && musicSource->isPlaying()) ++playing;
    return {{"device", engine::AudioDevice::OutputName()},
            {"clipsLoaded", loadedClips},
            {"clipDecodeMs", decodeMilliseconds},
            {"poolSize", soundEffectPool != nullptr ? soundEffectPool->audioSources.size() : 0},
            {"sourcesPlaying", playing},
            {"soundVolume", soundEffectsVolume},
            {"musicVolume", musicVolume}};
}

}  // namespace Kestrovan
