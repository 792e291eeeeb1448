/*
 * Turns sound files or raw 16-bit samples into mono clips held in an OpenAL buffer. Load reads and
 * checks a file, mixes its channels down and hands the result to FromSamples, which does the
 * upload. A clip without a buffer is still valid and keeps its name and length, while Load returns
 * null for a file it cannot use.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// An hour at 48 kHz: anything longer is not a sound effect or a loop of ours.
constexpr sf_count_t MaxFrames = 48000LL * 3600;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->clipName = std::move(name);
    // At least 1, because the length is divided by it below: 24,000 samples at 48,000 give 0.5 s.
    clip->rate = sampleRate > 0 ? sampleRate : 1;
    clip->sampleCount = static_cast<std::int64_t>(samples.size());
    clip->seconds = static_cast<float>(static_cast<double>(samples.size()) / clip->rate);
    if (AudioDevice::Current() != nullptr && !samples.empty()) {
        ALuint buffer = 0;
        // Clears any earlier error, so the check below reports only on these two calls.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip->rate);
        if (alGetError() == AL_NO_ERROR) {
            clip->alBuffer = buffer;
        } else {
            Debug::LogWarning(fmt::format("Sound {} could not be given to the audio device", clip->clipName));
            alDeleteBuffers(1, &buffer);
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        Debug::LogWarning(fmt::format("Sound {} cannot be read: {}", path.string(), sf_strerror(nullptr)));
        return nullptr;
    }
    // Checked before the vector is sized from these numbers.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0 || info.frames > MaxFrames) {
        Debug::LogWarning(fmt::format("Sound {} has no usable format", path.string()));
        sf_close(file);
        return nullptr;
    }
    std::vector<std::int16_t> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, interleaved.data(), info.frames);
    sf_close(file);
    // Sized by the frames actually read, which can be fewer than the header announced.
    std::vector<std::int16_t> mono(static_cast<std::size_t>(read));
    for (sf_count_t frame = 0; frame < read; ++frame) {
        // Summed in 32 bits: two channels at 32,767 make 65,534, too much for 16 bits, and the
        // average fits again.
        std::int32_t sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += interleaved[static_cast<std::size_t>(frame * info.channels + c)];
        mono[static_cast<std::size_t>(frame)] = static_cast<std::int16_t>(sum / info.channels);
    }
    return FromSamples(path.stem().string(), mono, info.samplerate);
}

AudioClip::~AudioClip() {
    // With no current device there is no context to delete from, so the call is skipped.
    if (alBuffer != 0 && AudioDevice::Current() != nullptr) alDeleteBuffers(1, &alBuffer);
}

}  // namespace engine
