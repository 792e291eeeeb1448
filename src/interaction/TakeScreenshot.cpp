/*
 * Destroys the whole owning game object, not just this component.
 */
#include "interaction/TakeScreenshot.h"

#include "engine/core/GameObject.h"

namespace Kestrovan {

void TakeScreenshot::Start() {
    engine::Destroy(gameObject());
}

}  // namespace Kestrovan
