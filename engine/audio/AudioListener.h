#pragma once
// The ears of the scene: the audio device places the listener at the latest enabled one each
// frame. `volume` scales everything heard (0 silences the game).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Cloneable<AudioListener> {
public:
    static inline float volume = 1.0f;

    // The latest enabled listener, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
