/*
 * Hands out one shared set of hooks and routes block sounds to the AudioDatabase.
 */
#include "interaction/InteractionServices.h"

#include "audio/AudioDatabase.h"
#include "interaction/InteractionStats.h"

namespace Kestrovan {

InteractionServices& InteractionServices::Current() {
    static InteractionServices services;
    return services;
}

void InteractionServices::PlayBlockSound(SoundGroup groupTest, SoundGroup group, SoundKind single,
                                         const glm::vec3& at) const {
    ++InteractionStats::Current().sounds;
    AudioDatabase* audio = AudioDatabase::Instance;
    if (audio == nullptr) return;
    // groupTest only picks the route and is never played itself: when it is set, group plays and
    // single is ignored.
    if (groupTest != SoundGroup::None) {
        audio->PlayClipFromGroup(group, at);
    } else {
        audio->PlayClip(single, at, false);
    }
}

}  // namespace Kestrovan
