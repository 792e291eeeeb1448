/*
 * Plays a clip through an OpenAL source or, while `voice` is 0, through a clock computed from
 * unscaled time. Awake tries to make the source and pushes the settings stored so far; after that
 * each setter stores its value and forwards it when there is a source. Play, Pause and Stop update
 * `state` in both modes, but isPlaying() and time() rely on it only without a source.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <cmath>

#include "engine/audio/AlSpace.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::~AudioSource() {
    if (voice != 0 && AudioDevice::Current() != nullptr) alDeleteSources(1, &voice);
}

void AudioSource::Awake() {
    if (AudioDevice::Current() != nullptr) {
        // Clears any error left by earlier calls, so the check below speaks only for alGenSources.
        // If that fails, `voice` stays 0 and the clock takes over.
        alGetError();
        ALuint made = 0;
        alGenSources(1, &made);
        if (alGetError() == AL_NO_ERROR) voice = made;
    }
    ApplyToVoice();
    if (playOnAwake && heldClip) Play();
}

void AudioSource::OnDestroy() {
    if (voice != 0 && AudioDevice::Current() != nullptr) {
        alSourceStop(voice);
        alDeleteSources(1, &voice);
    }
    // Zeroed so that the destructor does not delete the same source again.
    voice = 0;
}

// Runs only from Awake, and `referenceDistance` is sent nowhere else, so it has to be set before
// the component wakes.
void AudioSource::ApplyToVoice() {
    if (voice == 0) return;
    alSourcei(voice, AL_BUFFER, heldClip ? static_cast<ALint>(heldClip->buffer()) : 0);
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, speed);
    alSourcei(voice, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_REFERENCE_DISTANCE, referenceDistance);
    // A source that is not spatial sits at the origin relative to the listener, so it moves along
    // with it.
    alSourcei(voice, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    const Vector3 at = spatial ? ToAlSpace(transform().position()) : Vector3(0.0f);
    alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
}

double AudioSource::Now() const {
    return Time::unscaledTime;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value.get() == heldClip.get()) return;
    // OpenAL refuses a new buffer on a playing or paused source. The old buffer is also detached
    // before `heldClip` is replaced, since that may free the old clip.
    Stop();
    if (voice != 0) alSourcei(voice, AL_BUFFER, value ? static_cast<ALint>(value->buffer()) : 0);
    heldClip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    gain = std::isnan(value) || value < 0.0f ? 0.0f : value;
    if (voice != 0) alSourcef(voice, AL_GAIN, gain);
}

void AudioSource::SetPitch(float value) {
    if (std::isnan(value)) value = 1.0f;
    value = std::max(value, MinPitch);
    // For example, 2 s in at pitch 1, a change to pitch 2 stores offset 2; one second later time()
    // gives 2 + 1 * 2 = 4 s.
    if (state == State::Playing) {
        // The stand-in's clock continues from where the old speed brought it.
        offsetAtStart = time();
        startedAt = Now();
    }
    speed = value;
    if (voice != 0) alSourcef(voice, AL_PITCH, speed);
}

void AudioSource::SetLoop(bool value) {
    looping = value;
    if (voice != 0) alSourcei(voice, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetPosition(const Vector3& position) {
    transform().SetPosition(position);
    if (voice != 0 && spatial) {
        const Vector3 at = ToAlSpace(position);
        alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
    }
}

void AudioSource::Play() {
    if (!heldClip) return;
    if (voice != 0) {
        // Playing a paused source would resume it; stopping it first makes it start over.
        alSourceStop(voice);
        alSourcePlay(voice);
    }
    state = State::Playing;
    startedAt = Now();
    offsetAtStart = 0.0;
}

void AudioSource::Stop() {
    if (voice != 0) alSourceStop(voice);
    state = State::Stopped;
    offsetAtStart = 0.0;
}

void AudioSource::Pause() {
    if (state != State::Playing) return;
    // Read while the state is still Playing, or time() would leave out the run since `startedAt`.
    offsetAtStart = time();
    state = State::Paused;
    if (voice != 0) alSourcePause(voice);
}

bool AudioSource::isPlaying() const {
    if (voice != 0) {
        ALint playing = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &playing);
        return playing == AL_PLAYING;
    }
    if (state != State::Playing || !heldClip) return false;
    // Nothing ticks the clock, so the end of a clip is noticed only when asked for here, which is
    // why `state` is mutable.
    if (!looping && offsetAtStart + (Now() - startedAt) * speed >= heldClip->length()) state = State::Stopped;
    return state == State::Playing;
}

float AudioSource::time() const {
    if (voice != 0) {
        ALfloat seconds = 0.0f;
        alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    if (!heldClip || heldClip->length() <= 0.0f) return 0.0f;
    double at = offsetAtStart;
    if (state == State::Playing) at += (Now() - startedAt) * speed;
    // A looping 3 s clip at 7.5 s wraps to 1.5 s; the length check above keeps the divisor from
    // being 0.
    if (looping) at = std::fmod(at, static_cast<double>(heldClip->length()));
    return static_cast<float>(std::min(at, static_cast<double>(heldClip->length())));
}

}  // namespace engine
