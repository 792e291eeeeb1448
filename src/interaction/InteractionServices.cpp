#include "interaction/InteractionServices.h"

namespace Kestrovan {

InteractionServices& InteractionServices::Current() {
    static InteractionServices services;
    return services;
}

void InteractionServices::PlayBlockSound(SoundGroup groupTest, SoundGroup group, SoundKind single,
                                         const glm::vec3& at) const {
    if (groupTest != SoundGroup::None) {
        if (playClipFromGroup) playClipFromGroup(group, at);
    } else if (playClip) {
        playClip(single, at);
    }
}

}  // namespace Kestrovan
