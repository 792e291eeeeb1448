/*
 * Opens the default OpenAL output, makes its context current, and registers the first device that
 * succeeds as the one the static queries see. Failure at either step leaves `context` null, which
 * marks the device as closed: Current() then gives null and PostLateUpdate does nothing. Otherwise
 * each late update copies the current listener's place, facing and volume into OpenAL.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/AlSpace.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

AudioDevice* current = nullptr;

// The driver's name where it can be told: from the device's own name, else from the first of the
// drivers OpenAL Soft was asked to try (it opened that one or gave no device).
std::string ShortName(const char* specifier) {
    const std::string name = specifier != nullptr ? specifier : "";
    if (name == "No Output") return "null";
    if (name == "Wave File Writer") return "wave";
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); drivers != nullptr && drivers[0] != '\0') {
        std::string first(drivers);
        first = first.substr(0, first.find(','));
        // Only plain lower-case names pass: "pulse,alsa" gives "pulse", while "-oss" or a leading
        // comma falls through to the device's own name.
        if (first.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos &&
            !first.empty())
            return first;
    }
    return name.empty() ? "unnamed" : name;
}

}  // namespace

AudioDevice::AudioDevice() {
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (opened == nullptr) {
        Debug::LogWarning("No audio device could be opened; the game plays without sound");
        return;
    }
    ALCcontext* made = alcCreateContext(opened, nullptr);
    if (made == nullptr || alcMakeContextCurrent(made) != ALC_TRUE) {
        Debug::LogWarning("The audio device gave no context; the game plays without sound");
        // A context that was made but could not become current has to go before the device it
        // belongs to.
        if (made != nullptr) alcDestroyContext(made);
        alcCloseDevice(opened);
        return;
    }
    // The members are set only after both steps succeed, so isOpen() does not report a half-made
    // device.
    device = opened;
    context = made;
    outputName = ShortName(alcGetString(opened, ALC_DEVICE_SPECIFIER));
    // Distances in blocks: full volume within 4, then the inverse curve.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (current == nullptr) current = this;
}

AudioDevice::~AudioDevice() {
    if (current == this) current = nullptr;
    if (context == nullptr) return;
    // The current context may not be destroyed, so it is released first, then destroyed, and the
    // device is closed last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

AudioDevice* AudioDevice::Current() {
    return current != nullptr && current->isOpen() ? current : nullptr;
}

std::string AudioDevice::OutputName() {
    return current != nullptr ? current->outputName : "none";
}

void AudioDevice::PostLateUpdate() {
    if (!isOpen()) return;
    const AudioListener* listener = AudioListener::Current();
    if (listener == nullptr) return;
    const Transform& where = listener->transform();
    const Vector3 position = ToAlSpace(where.position());
    const Vector3 forward = ToAlSpace(where.forward());
    const Vector3 up = ToAlSpace(where.up());
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL takes both vectors in one array, forward first and then up.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, AudioListener::volume);
}

}  // namespace engine
