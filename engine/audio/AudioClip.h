#pragma once
// A mono sound in an OpenAL buffer, decoded once from a sound file (libsndfile: WAV, FLAC, Ogg)
// or made from samples. Several channels are mixed down, so every clip can sit in 3-D space.
// Without an audio device only its length is kept (sources then play it silently). Shared by the
// sources that hold it; the buffer goes with the last of them. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioClip {
public:
    // Null, with a warning naming the file and the reason, when the file cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int sampleRate);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return clipName; }
    // Seconds at pitch 1.
    float length() const { return seconds; }
    int frequency() const { return rate; }
    std::int64_t samples() const { return sampleCount; }
    // The OpenAL buffer; 0 without a device.
    std::uint32_t buffer() const { return alBuffer; }

private:
    AudioClip() = default;

    std::string clipName;
    float seconds = 0.0f;
    int rate = 0;
    std::int64_t sampleCount = 0;
    std::uint32_t alBuffer = 0;
};

}  // namespace engine
