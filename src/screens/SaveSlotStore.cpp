/*
 * Joins the world folders on disk with the keys of the global store and keeps the two in step. The
 * folder decides whether a slot exists, so Enter makes it before touching the keys and Delete
 * removes it before the keys go. CreateNewWorld searches with IsFree and hands the number to
 * Enter. Read points the shared slotReader at a slot before taking the vitals from it.
 */
#include "screens/SaveSlotStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "screens/SlotText.h"

namespace Kestrovan::Screens {
namespace {

namespace fs = std::filesystem;
using engine::Debug;

// Clamping alone would not do: comparisons with NaN are false, so std::clamp would hand it
// through, and positive infinity would show as a full bar. A stored 25 with a maximum of 20 gives
// 20.
float Vital(float stored, float maximum) {
    if (!std::isfinite(stored)) return 0.0f;
    return std::clamp(stored, 0.0f, maximum);
}

std::string Key(std::string_view stem, std::int32_t slot) {
    return std::string(stem) + std::to_string(slot);
}

}  // namespace

bool SaveSlotStore::ValidSlot(std::int32_t slot) {
    return slot >= 0 && slot <= MaxSlot;
}

std::string SaveSlotStore::WorldFolder(std::int32_t slot) {
    return Saving::StoreFolder() + "/world" + std::to_string(slot);
}

// The link itself is looked at, not its target, so a dangling link named like a world folder still
// takes the slot.
bool SaveSlotStore::Exists(std::int32_t slot) {
    std::error_code error;
    return ValidSlot(slot) && fs::exists(fs::symlink_status(WorldFolder(slot), error));
}

// A slot can be neither existing nor free: with a leftover store file but no folder, Read shows it
// empty while CreateNewWorld passes over it.
bool SaveSlotStore::IsFree(std::int32_t slot) {
    std::error_code error;
    const fs::path store = fs::path(Saving::StoreFolder()) / Saving::StoreFileName(slot);
    return ValidSlot(slot) && !Exists(slot) && !fs::exists(fs::symlink_status(store, error));
}

std::int32_t SaveSlotStore::SlotCount(std::int32_t minimum) {
    const std::int32_t stored = global.GetInt(MaxSaveFilesKey);
    // A stored 5000 is cut to 1000, the count of slots 0 to MaxSlot.
    return std::clamp(std::max(minimum, stored), 0, MaxSlot + 1);
}

SlotSummary SaveSlotStore::Read(std::int32_t slot) {
    SlotSummary summary;
    summary.slot = slot;
    summary.isEmpty = !Exists(slot);
    if (summary.isEmpty) return summary;
    const std::string timeKey = Key(LastPlayTime, slot);
    // The time is kept under two suffixed keys, and the low half stands for both. Without it the
    // date stays unset and the vitals stay 0.
    if (global.HasKey(timeKey + std::string(Saving::LowBits))) {
        summary.lastPlayed = SlotText::PlayedDate(global.GetLong(timeKey));
        slotReader.saveFileNumber(slot);
        summary.hunger = Vital(slotReader.GetFloat(HungerKey), MaxHunger);
        summary.health = Vital(slotReader.GetFloat(HealthKey), MaxHealth);
        summary.armour = Vital(slotReader.GetFloat(ArmourKey), MaxArmour);
    }
    const std::string nameKey = Key(WorldName, slot);
    summary.hasName = global.HasKey(nameKey);
    if (summary.hasName) summary.name = global.GetString(nameKey);
    return summary;
}

bool SaveSlotStore::Enter(std::int32_t slot) {
    if (!ValidSlot(slot)) {
        Debug::LogError(fmt::format("Slot {} is no world slot (0..{})", slot, MaxSlot));
        return false;
    }
    std::error_code error;
    fs::create_directories(WorldFolder(slot), error);
    if (error && !fs::is_directory(WorldFolder(slot))) {
        Debug::LogError(
            fmt::format("Failed to create the world folder {}: {}", WorldFolder(slot), error.message()));
        return false;
    }
    // Raised but not lowered: entering slot 2 with 8 stored keeps 8.
    if (global.GetInt(MaxSaveFilesKey) < slot + 1) global.SetInt(MaxSaveFilesKey, slot + 1);
    const std::string nameKey = Key(WorldName, slot);
    if (global.GetString(nameKey).empty()) global.SetString(nameKey, "World " + std::to_string(slot));
    global.Save();
    return true;
}

std::optional<std::int32_t> SaveSlotStore::CreateNewWorld() {
    for (std::int32_t slot = 0; slot <= MaxSlot; ++slot) {
        if (!IsFree(slot)) continue;
        // A failed Enter ends the search; the next free slot is not tried.
        if (!Enter(slot)) return std::nullopt;
        return slot;
    }
    Debug::LogError(fmt::format("Every world slot (0..{}) is taken: no new world", MaxSlot));
    return std::nullopt;
}

std::string SaveSlotStore::Rename(std::int32_t slot, std::string_view typed) {
    const std::string nameKey = Key(WorldName, slot);
    const std::optional<std::string> cleaned = SlotText::CleanName(typed);
    if (!ValidSlot(slot) || !cleaned) return global.GetString(nameKey);
    global.SetString(nameKey, *cleaned);
    global.Save();
    return *cleaned;
}

bool SaveSlotStore::Delete(std::int32_t slot) {
    if (!ValidSlot(slot)) {
        Debug::LogError(fmt::format("Slot {} is no world slot: nothing deleted", slot));
        return false;
    }
    const std::string folder = WorldFolder(slot);
    std::error_code error;
    fs::remove_all(folder, error);
    // `error` is tested first, so the message from remove_all reaches the log before
    // symlink_status can overwrite it.
    if (error || fs::exists(fs::symlink_status(folder, error))) {
        Debug::LogError(fmt::format("Failed to delete the world folder {}: {}; the world is kept", folder,
                                    error ? error.message() : "it is still there"));
        return false;
    }
    // Removed, not saved empty: an empty store file would keep the slot from being free.
    const fs::path store = fs::path(Saving::StoreFolder()) / Saving::StoreFileName(slot);
    // A store file that does not exist is no failure: remove returns false and leaves `error`
    // clear.
    fs::remove(store, error);
    if (error) {
        Debug::LogError(
            fmt::format("Failed to delete the slot store {}: {}", store.string(), error.message()));
        return false;
    }
    slotReader.saveFileNumber(slot);
    const std::string timeKey = Key(LastPlayTime, slot);
    // With the old name gone, the next Enter of this slot falls back to the default name.
    global.DeleteKey(Key(WorldName, slot));
    global.DeleteKey(timeKey + std::string(Saving::LowBits));
    global.DeleteKey(timeKey + std::string(Saving::highBitsSuffix));
    global.Save();
    Debug::Log(fmt::format("Deleted world {}", slot));
    return true;
}

}  // namespace Kestrovan::Screens
