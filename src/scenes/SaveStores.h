#pragma once
// Holds the scene's two save stores, the slot store and the global store, and gives them the
// scene's wake and destroy calls.
#include "engine/core/Component.h"
#include "saving/Saving.h"

namespace Kestrovan {

class SaveStores : public engine::Component {
public:
    Saving world;
    Saving global;
    // Cleared in the main menu, which plays no world: its slot store is then never registered
    // as Saving::Instance, so nothing there can write into a world.
    bool holdsSlot = true;

    SaveStores() { global.isGlobalData = true; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kestrovan
