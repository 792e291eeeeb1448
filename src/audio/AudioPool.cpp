/*
 * Plays clips by index on a fixed list of sources. A PlayClip request goes to the first idle
 * source or, when none is idle, into the single queue slot, where a later one overwrites it. Step,
 * run by Update each frame, watches source 0 alone: when that source ends it first uses up the
 * repeats, then serves the queue, and last applies the fade. The pitch range and default volume
 * are shared by the whole pool, so a caller that changes the range must do so before the play call
 * that needs it.
 */
#include "audio/AudioPool.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace OrvendaFramework {

void AudioPool::Start() {
    if (audioSources.empty()) {
        engine::Debug::LogWarning(fmt::format("The audio pool on {} is not set", gameObject().name));
        return;
    }
    if (playOnAwake) PlayFromPool(false);
    // A looping source 0 would not finish by itself, so the repeats and the queue in Step would
    // never get their turn.
    audioSources[0]->SetLoop(false);
    if (queueInfinitly && !audioClips.empty())
        QueueClip(random.NextInt(static_cast<std::int32_t>(audioClips.size())), 0);
}

void AudioPool::Update() {
    Step(engine::Time::deltaTime);
}

void AudioPool::Step(float deltaTime) {
    if (audioSources.empty()) return;
    engine::AudioSource& first = *audioSources[0];
    // The flag remembers that source 0 was seen playing, so an ended clip can be told from one
    // never started. It stays set once the queue is empty, so a clip queued later starts at the
    // next Step; before source 0 first plays, a queued clip waits.
    if (first.isPlaying() || hasStartedPlaying) {
        hasStartedPlaying = true;
        if (!first.isPlaying()) {
            // With a count of 3, the first end lowers it to 2 and replays, the second lowers it to
            // 1 and replays, and the third falls through to the queue: three plays in all.
            if (remainingRepeats > 1) {
                --remainingRepeats;
                first.Play();
                hasStartedPlaying = false;
                return;
            }
            if (clipQueued) {
                if (const auto* clip = ClipAt(queuedClip)) {
                    first.SetLoop(queuedRepeats < 0);
                    first.SetClip(*clip);
                    first.SetPosition(queuedPosition);
                    first.SetVolume(queuedVolume > -1.0f ? queuedVolume : volume);
                    first.Play();
                    first.SetPitch(DrawPitch(queuedPitchMin, queuedPitchMax));
                }
                // Runs even when the queued index had no clip, so a bad entry is dropped, or
                // replaced by a random one, instead of being tried again each frame.
                if (queueInfinitly && !audioClips.empty()) {
                    queuedClip = random.NextInt(static_cast<std::int32_t>(audioClips.size()));
                } else {
                    clipQueued = false;
                }
            }
        }
    }
    if (fadingOut) {
        // Slows by one pitch unit a second; the source itself never takes a pitch of 0 or less.
        const float pitch = first.pitch() - deltaTime;
        // From pitch 1, steps of 0.25 s give 0.75, 0.5 and 0.25; the fourth pauses the source and
        // leaves its pitch at 0.25.
        if (pitch <= 0.0f) {
            fadingOut = false;
            first.Pause();
        } else {
            first.SetPitch(pitch);
        }
    }
}

const std::shared_ptr<const engine::AudioClip>* AudioPool::ClipAt(std::int32_t clip) {
    if (clip >= 0 && static_cast<std::size_t>(clip) < audioClips.size() &&
        audioClips[static_cast<std::size_t>(clip)])
        return &audioClips[static_cast<std::size_t>(clip)];
    if (!warnedBadClip) {
        warnedBadClip = true;
        engine::Debug::LogWarning(
            fmt::format("The audio pool on {} has no clip {}; nothing plays", gameObject().name, clip));
    }
    return nullptr;
}

float AudioPool::DrawPitch(float min, float max) {
    return min == max ? min : random.Range(min, max);
}

void AudioPool::Enqueue(std::int32_t clip, std::int32_t repeats, const engine::Vector3& position,
                        float playVolume) {
    clipQueued = true;
    queuedClip = clip;
    queuedRepeats = repeats;
    queuedPosition = position;
    queuedVolume = playVolume;
    // Copied now because the range is one pair for the whole pool and may change for another sound
    // before this one is served.
    queuedPitchMin = randomPitchDeviationMin;
    queuedPitchMax = randomPitchDeviationMax;
}

void AudioPool::PlayClip(const engine::Vector3& position, std::int32_t clip, std::int32_t repeats,
                         float playVolume) {
    // Checked before the queue is touched, so a bad index cannot push out a waiting clip.
    const auto* chosen = ClipAt(clip);
    if (chosen == nullptr) return;
    engine::AudioSource* free = nullptr;
    for (engine::AudioSource* source : audioSources)
        if (!source->isPlaying()) {
            free = source;
            break;
        }
    if (free == nullptr) {
        Enqueue(clip, repeats, position, playVolume);
        return;
    }
    // Only -1 and below mean the default: 0 is a real volume and plays silently.
    free->SetVolume(playVolume > -1.0f ? playVolume : volume);
    free->SetPosition(position);
    // Cleared as well as set: a source that looped once must not loop every sound after.
    free->SetLoop(repeats < 0);
    free->SetClip(*chosen);
    free->Stop();
    free->Play();
    free->SetPitch(DrawPitch(randomPitchDeviationMin, randomPitchDeviationMax));
    remainingRepeats = repeats;
}

void AudioPool::PlayClip(std::int32_t clip, std::int32_t repeats, float playVolume) {
    PlayClip(transform().position(), clip, repeats, playVolume);
}

void AudioPool::PlayClip(std::int32_t clip, bool loop) {
    PlayClip(clip, loop ? -1 : 1, -1.0f);
}

void AudioPool::PlayClipNow(std::int32_t clip, bool loop) {
    // Freeing source 0 makes it the first idle one, so the clip lands there whatever the others
    // play.
    if (!audioSources.empty() && audioSources[0]->isPlaying()) audioSources[0]->Stop();
    PlayClip(clip, loop);
}

void AudioPool::PlayFromPool(bool interrupt) {
    if (audioSources.empty() || audioClips.empty()) return;
    engine::AudioSource* taken = nullptr;
    if (!audioSources[0]->isPlaying()) {
        taken = audioSources[0];
    } else if (audioSources.size() == 1) {
        if (interrupt) taken = audioSources[0];
    } else {
        // With no idle source, the one furthest into its clip gives way, but only if interrupt is
        // set; times 0.4, 1.2 and 1.2 pick the second.
        engine::AudioSource* furthest = audioSources[0];
        float furthestTime = furthest->time();
        for (std::size_t i = 1; i < audioSources.size(); ++i) {
            engine::AudioSource* source = audioSources[i];
            if (!source->isPlaying()) {
                taken = source;
                break;
            }
            // Ties keep the earlier source.
            if (const float at = source->time(); at > furthestTime) {
                furthest = source;
                furthestTime = at;
            }
        }
        if (taken == nullptr && interrupt) taken = furthest;
    }
    if (taken == nullptr) return;
    const auto* clip = ClipAt(random.NextInt(static_cast<std::int32_t>(audioClips.size())));
    if (clip == nullptr) return;
    taken->SetClip(*clip);
    taken->SetPitch(DrawPitch(randomPitchDeviationMin, randomPitchDeviationMax));
    taken->Play();
}

void AudioPool::QueueClip(std::int32_t clip) {
    QueueClip(clip, 1);
}

void AudioPool::QueueClip(std::int32_t clip, bool loop) {
    QueueClip(clip, loop ? -1 : 0);
}

void AudioPool::QueueClip(std::int32_t clip, std::int32_t repeats) {
    Enqueue(clip, repeats, transform().position(), -1.0f);
}

void AudioPool::StopClip(std::int32_t clip) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= audioClips.size()) return;
    const engine::AudioClip* target = audioClips[static_cast<std::size_t>(clip)].get();
    if (target == nullptr) return;
    // Compares the clip itself, not the index, so two entries sharing a clip stop together.
    for (engine::AudioSource* source : audioSources)
        if (source->isPlaying() && source->clip() == target) source->Stop();
}

void AudioPool::StopAllClips() {
    for (engine::AudioSource* source : audioSources)
        if (source->isPlaying()) source->Stop();
}

void AudioPool::StopAndFade() {
    // The random playlist ends too, because Step picks the next clip only after serving a queued
    // one.
    clipQueued = false;
    fadingOut = true;
}

void AudioPool::AdjustPitch(float pitch) {
    if (!audioSources.empty()) audioSources[0]->SetPitch(pitch);
}

float AudioPool::Volume() const {
    return audioSources.empty() ? volume : audioSources[0]->volume();
}

void AudioPool::SetVolume(float value) {
    volume = value;
    for (engine::AudioSource* source : audioSources) source->SetVolume(value);
}

std::size_t AudioPool::playingCount() const {
    std::size_t playing = 0;
    for (const engine::AudioSource* source : audioSources)
        if (source->isPlaying()) ++playing;
    return playing;
}

}  // namespace OrvendaFramework
