/*
 * Keeps the enabled listeners in the order they were enabled, so when A and then B are enabled B
 * is current, and disabling B hands the role back to A without further work.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled listeners, latest last.
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

AudioListener* AudioListener::Current() {
    auto& listeners = Listeners();
    return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

}  // namespace engine
