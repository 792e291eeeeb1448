#pragma once
// Logs, as errors so they stand out, every source of the scene that is playing, each frame.
// The sources are listed once, at the first frame.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Kestrovan {

class AudioDebugger : public engine::Component {
public:
    void Start() override { LogPlaying(); }
    void Update() override { LogPlaying(); }

private:
    void LogPlaying();

    std::vector<engine::AudioSource*> sources;
    bool listed = false;
};

// Silences everything the scene plays (the listener's volume goes to 0) when it wakes.
class SilenceAllAudio : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Kestrovan
