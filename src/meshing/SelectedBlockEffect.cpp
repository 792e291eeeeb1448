/*
 * Publishes the box through Instance at Start and withdraws it on destruction, but only while
 * Instance still points to this object, so an old box cannot unregister its successor.
 */
#include "meshing/SelectedBlockEffect.h"

namespace Kestrovan {

SelectedBlockEffect::~SelectedBlockEffect() {
    if (Instance == this) Instance = nullptr;
}

void SelectedBlockEffect::Start() {
    Instance = this;
    cachedTransform = &transform();
}

void SelectedBlockEffect::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace Kestrovan
