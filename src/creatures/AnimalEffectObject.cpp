#include "creatures/AnimalEffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Kestrovan {

void AnimalEffectObject::OnEnable() {
    // The pool activates an effect before it is put in place: the start waits for the frame.
    restart = true;
}

void AnimalEffectObject::Update() {
    if (!restart) return;
    restart = false;
    // Particles live in world space: what the last creature left must not show on the next.
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) {
        particles->Stop(true);
        particles->Play();
        if (burst > 0) particles->Emit(burst);
    }
}

}  // namespace Kestrovan
