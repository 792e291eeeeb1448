/*
 * Switches the active state of the game object that carries the pooled component as the object is
 * freed and reused.
 */
#include "base/PoolableObject.h"

#include "engine/core/GameObject.h"

namespace Kestrovan {

void PoolableObject::DeactivateWhenFree(PoolableObject& object) {
    object.gameObject().SetActive(false);
}

void PoolableObject::ActivateWhenReused(PoolableObject& object) {
    object.gameObject().SetActive(true);
}

}  // namespace Kestrovan
