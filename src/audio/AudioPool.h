#pragma once
// A fixed set of sources that plays clips by index: each play takes the first free source; when
// all are busy the request waits in a one-entry queue (the latest wins) for source 0. Source 0
// also carries repeats and the slow-down fade. No source or object is made per sound and a play
// allocates nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace OrvendaFramework {

class AudioPool : public engine::Component {
public:
    // The channels, in order: the first free wins and source 0 is the queue's channel.
    std::vector<engine::AudioSource*> audioSources;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
    float randomPitchDeviationMin = 1.0f;
    float randomPitchDeviationMax = 1.0f;
    bool playOnAwake = false;
    // Keeps the queue filled with random clips: source 0 becomes a playlist.
    bool queueInfinitly = false;

    bool hasStartedPlaying = false;
    bool clipQueued = false;
    std::int32_t queuedClip = 0;
    // -1 loops; 0 and 1 play once; n > 1 plays n times on source 0.
    std::int32_t queuedRepeats = 0;
    // The queued request's own place, volume and pitch range, used when source 0 serves it.
    engine::Vector3 queuedPosition{0.0f};
    float queuedVolume = -1.0f;
    float queuedPitchMin = 1.0f;
    float queuedPitchMax = 1.0f;
    std::int32_t remainingRepeats = 0;
    bool fadingOut = false;
    // Used when a play asks for a volume of -1 or less.
    float volume = 1.0f;

    engine::Random random{0};

    void Start() override;
    void Update() override;

    void PlayClip(const engine::Vector3& position, std::int32_t clip, std::int32_t repeats, float playVolume);
    void PlayClip(std::int32_t clip, std::int32_t repeats, float playVolume);
    void PlayClip(std::int32_t clip, bool loop);
    void PlayClipNow(std::int32_t clip, bool loop);
    void PlayFromPool(bool interrupt);
    void QueueClip(std::int32_t clip);
    void QueueClip(std::int32_t clip, bool loop);
    void QueueClip(std::int32_t clip, std::int32_t repeats);
    // Every playing source holding the clip.
    void StopClip(std::int32_t clip);
    void StopAllClips();
    // Empties the queue and slows source 0 down to a pause.
    void StopAndFade();
    void AdjustPitch(float pitch);
    // Source 0's volume.
    float Volume() const;
    // The default volume and every source's volume.
    void SetVolume(float value);

    // The clip at the index, or null (logged once) for an index out of range or an empty entry.
    const std::shared_ptr<const engine::AudioClip>* ClipAt(std::int32_t clip);
    std::size_t playingCount() const;

private:
    float DrawPitch(float min, float max);
    void Enqueue(std::int32_t clip, std::int32_t repeats, const engine::Vector3& position, float playVolume);
    void Step(float deltaTime);

    bool warnedBadClip = false;
};

}  // namespace OrvendaFramework
