/*
 * Passes wake and destroy to the global store always, to the slot store only while holdsSlot is
 * set.
 */
#include "scenes/SaveStores.h"

namespace Kestrovan {

void SaveStores::Awake() {
    if (holdsSlot) world.Awake();
    global.Awake();
}

void SaveStores::OnDestroy() {
    if (holdsSlot) world.OnDestroy();
    global.OnDestroy();
}

}  // namespace Kestrovan
