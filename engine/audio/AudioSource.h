#pragma once
// One voice: plays a clip at its object's place (3-D) or beside the listener (spatial off),
// with a gain of 0 or more and a pitch above 0. With a device it is an OpenAL source made when
// the component wakes; without one it keeps time on the frame clock, so game logic that waits
// for a sound to end behaves the same. Nothing is allocated by a play. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Component {
public:
    // Lowest pitch a source takes: OpenAL refuses 0 and below.
    static constexpr float MinPitch = 0.0001f;

    // Played when the component wakes, if it holds a clip.
    bool playOnAwake = false;
    // Off: the sound keeps beside the listener wherever the object is (music).
    bool spatial = true;
    // Distance (blocks) within which the sound is at full volume.
    float referenceDistance = 4.0f;

    AudioSource() = default;
    ~AudioSource() override;

    void Awake() override;
    void OnDestroy() override;

    void SetClip(std::shared_ptr<const AudioClip> value);
    const AudioClip* clip() const { return heldClip.get(); }
    // NaN and values below 0 become 0.
    void SetVolume(float value);
    float volume() const { return gain; }
    // Clamped to MinPitch and above; NaN becomes 1.
    void SetPitch(float value);
    float pitch() const { return speed; }
    void SetLoop(bool value);
    bool loop() const { return looping; }
    // Moves the object and the voice.
    void SetPosition(const Vector3& position);

    // From the start of the clip (a paused source starts over too).
    void Play();
    void Stop();
    void Pause();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

private:
    enum class State : std::uint8_t { Initial, Playing, Paused, Stopped };

    double Now() const;
    void ApplyToVoice();

    std::shared_ptr<const AudioClip> heldClip;
    float gain = 1.0f;
    float speed = 1.0f;
    bool looping = false;
    std::uint32_t voice = 0;
    // The silent stand-in's clock: where in the clip it was at `startedAt`.
    mutable State state = State::Initial;
    double startedAt = 0.0;
    double offsetAtStart = 0.0;
};

}  // namespace engine
