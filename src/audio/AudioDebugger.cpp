/*
 * Reports playing sources from a list that the first call gathers and later frames reuse, so
 * sources created afterwards go unreported; a second component mutes the shared listener volume.
 */
#include "audio/AudioDebugger.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Kestrovan {

void AudioDebugger::LogPlaying() {
    if (!listed) {
        sources = engine::FindObjectsOfType<engine::AudioSource>(true);
        listed = true;
    }
    for (const engine::AudioSource* source : sources)
        if (source->isPlaying()) engine::Debug::LogError("Playing: " + source->gameObject().name);
}

void SilenceAllAudio::Awake() {
    engine::AudioListener::volume = 0.0f;
}

}  // namespace Kestrovan
