/*
 * On Start, enters the played slot into the global save data, then reports a new world, so the
 * callback finds the slot already entered.
 */
#include "scenes/WorldEntry.h"

#include "saving/GameData.h"
#include "saving/Saving.h"
#include "screens/SaveSlotStore.h"

namespace Kestrovan {

void WorldEntry::Start() {
    const GameData* data = GameData::Instance;
    if (data == nullptr || data->worldInMemory || data->slotRefused || Saving::GlobalData == nullptr) return;
    Screens::SaveSlotStore(*Saving::GlobalData).Enter(data->saveFileNumber);
    if (data->newSaveFile && newWorldEntered) newWorldEntered();
}

}  // namespace Kestrovan
