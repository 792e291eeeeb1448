/*
 * Destroys its object when another with the same id exists, else keeps it; objects already pending
 * destruction don't count, so that two copies cannot remove each other.
 */
#include "audio/DontDestroyOnLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Kestrovan {

void DontDestroyOnLoad::Start() {
    for (const DontDestroyOnLoad* other : engine::FindObjectsOfType<DontDestroyOnLoad>(true)) {
        if (other != this && other->id == id && !other->gameObject().isDestroyPending()) {
            engine::Destroy(gameObject());
            return;
        }
    }
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace Kestrovan
