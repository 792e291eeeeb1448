#include "scenes/SaveStores.h"

namespace Kestrovan {

void SaveStores::Awake() {
    world.Awake();
    global.Awake();
}

void SaveStores::OnDestroy() {
    world.OnDestroy();
    global.OnDestroy();
}

}  // namespace Kestrovan
