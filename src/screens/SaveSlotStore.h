#pragma once
// The save slots as the world-select screen sees them. Slot n exists when the folder
// "<store folder>/world<n>" does; the global store keeps the slot count ("maxSaveFiles"), the
// names ("worldName"+n) and the last-play times ("lastPlayTime"+n); each slot's own store holds
// the player's vitals. Slot stores are only ever read here through a private store that is
// never registered as Saving::Instance, so listing the slots cannot make any of them the world
// that a later save writes into. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "saving/Saving.h"

namespace Kestrovan::Screens {

// What one slot entry shows.
struct SlotSummary {
    std::int32_t slot = 0;
    bool isEmpty = true;
    // Empty when the global store names the slot nowhere.
    std::string name;
    bool hasName = false;
    // "d/m/y hh:mm", none when no valid time is stored.
    std::optional<std::string> lastPlayed;
    // Read through 0..the bar's maximum; a missing or broken value reads 0.
    float health = 0.0f;
    float armour = 0.0f;
    float hunger = 0.0f;
};

class SaveSlotStore {
public:
    static constexpr std::string_view MaxSaveFilesKey = "maxSaveFiles";
    static constexpr std::string_view WorldName = "worldName";
    static constexpr std::string_view LastPlayTime = "lastPlayTime";
    static constexpr std::string_view HealthKey = "playerHealth";
    static constexpr std::string_view ArmourKey = "playerArmour";
    static constexpr std::string_view HungerKey = "playerHunger";
    // The highest slot a world may take (the game data's range).
    static constexpr std::int32_t MaxSlot = 999;
    // The bars' full values: the player's health, the food table's hunger, the armour bar.
    static constexpr float MaxHealth = 20.0f;
    static constexpr float MaxHunger = 100.0f;
    static constexpr float MaxArmour = 20.0f;

    // `global` is the global store; it must outlive this object.
    explicit SaveSlotStore(Saving& global) : global(global) {}

    // "<store folder>/world<n>", from the store folder itself (never a store's own savePath,
    // which is empty until that store is used).
    static std::string WorldFolder(std::int32_t slot);
    static bool Exists(std::int32_t slot);
    // Neither a world folder nor a leftover slot store: a new world may take the number.
    static bool IsFree(std::int32_t slot);

    // The number of slots to list: the larger of `minimum` and the stored "maxSaveFiles".
    std::int32_t SlotCount(std::int32_t minimum);
    SlotSummary Read(std::int32_t slot);

    // Makes slot n the played one: creates its folder, raises "maxSaveFiles" to n + 1 and
    // names it "World "+n when it has no name; saves the global store. False (logged) when the
    // folder cannot be made.
    bool Enter(std::int32_t slot);
    // The smallest free slot, entered; none (logged) when every slot is taken or it fails.
    std::optional<std::int32_t> CreateNewWorld();
    // Stores the cleaned name and saves; a name that cleans to nothing keeps the old one.
    // Returns the name the slot now has.
    std::string Rename(std::int32_t slot, std::string_view typed);
    // Deletes the world folder, the slot store and the slot's global keys, in that order; the
    // first step that fails is logged and the rest are left undone (the entry stays). True when
    // the slot is empty afterwards.
    bool Delete(std::int32_t slot);

private:
    static bool ValidSlot(std::int32_t slot);

    Saving& global;
    // Never registered: it reads (and on deletion removes) one slot store at a time.
    Saving slotReader;
};

}  // namespace Kestrovan::Screens
