#pragma once
// The menu's list of save slots, a page at a time: start a new world, continue, rename or
// delete one. Entries come from a pool (made by `createEntry`, placed by `placeEntry` at their
// position on the page); each appears `EntryStagger` seconds after the one above it. Starting
// or continuing a world stores the slot under "CurrentSaveFile" and loads the game scene,
// which enters the slot (its folder, the slot count, its name). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "screens/SaveSlotStore.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace TransitionalObjects {
class TransitionalObject;
class TransitionGroup;
}  // namespace TransitionalObjects

namespace Kestrovan::Screens {

class SaveFileUI;

class WorldSelectScreen : public engine::Component {
public:
    static inline WorldSelectScreen* Instance = nullptr;
    static constexpr float EntryStagger = 0.05f;
    static constexpr std::int32_t AdvertKinds = 131;

    // The screen's own appearance; the current page's entries are its other members.
    TransitionalObjects::TransitionGroup* mainTransition = nullptr;
    TransitionalObjects::TransitionalObject* panelTransition = nullptr;
    engine::GameObject* nextPageButton = nullptr;
    engine::GameObject* previousPageButton = nullptr;
    std::string mainSceneName = "Main Scene";
    std::int32_t maxFilesToShow = 5;
    std::int32_t minFilesToShow = 5;
    bool pageBuilt = false;
    std::int32_t pendingDeleteSlot = 0;
    std::int32_t pageStart = 0;
    // Makes a new entry for the pool; places an entry at a position of the page.
    std::function<SaveFileUI&()> createEntry;
    std::function<void(SaveFileUI&, std::int32_t)> placeEntry;

    WorldSelectScreen();
    ~WorldSelectScreen() override;
    void Awake() override;
    void OnDestroy() override;

    void Show(bool fromPaging);
    void Hide();
    void ClickedCloseButton();
    void OpenNextPage();
    void OpenPreviousPage();
    void StartNewGame();
    void LoadWorld(std::int32_t slot);
    void DeleteWorld(std::int32_t slot);
    // The confirmed deletion of pendingDeleteSlot.
    void ConfirmDelete();
    // Returns the name the slot has afterwards.
    std::string RenameWorld(std::int32_t slot, std::string_view typed);

    // The entries of the current page, in slot order.
    const std::vector<SaveFileUI*>& PageEntries() const { return page; }
    // Slots the list shows, and the scene load the last play or new world asked for.
    std::int32_t SlotCount() const { return minFilesToShow; }
    SaveSlotStore* Slots() { return slots.get(); }

private:
    SaveFileUI& TakeEntry();
    void ReleasePage();
    SaveFileUI* EntryOf(std::int32_t slot);
    void Play(std::int32_t slot);

    std::unique_ptr<SaveSlotStore> slots;
    std::vector<SaveFileUI*> pool;
    std::vector<SaveFileUI*> page;
};

}  // namespace Kestrovan::Screens
