#pragma once
// The scene's sound and service objects: the audio database with its pool of sources, the music
// object, the advertising start-up and the cross-promotion panel; and their report fields.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace Kestrovan {

// Builds the objects (the player plays its sounds on the database itself).
void BuildAudioAndServices();
// The report's "audio", "ads" and "crossPromotion"; `webRequests` is how many went out.
void ReportAudioAndServices(std::int64_t webRequests);

}  // namespace Kestrovan
