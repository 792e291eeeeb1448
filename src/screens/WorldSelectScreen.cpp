/*
 * Shows one page of save slots as pooled entries and turns clicks on them into store changes or a
 * scene load. Show builds a page once and marks it built; the paging calls release the entries,
 * move pageStart and clear that mark, so that the next Show builds again. Slot data goes through
 * the store made in Awake, which therefore has to run before a slot can be read, created or
 * deleted.
 */
#include "screens/WorldSelectScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/AudioDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertisingLayer.h"
#include "framework/transitions/TransitionGroup.h"
#include "framework/transitions/TransitionalObject.h"
#include "interaction/BlockInteractionHandler.h"
#include "saving/Saving.h"
#include "screens/ConfirmPopUp.h"
#include "screens/MainMenuScreen.h"
#include "screens/MenuScreenEvents.h"
#include "screens/SaveFileUI.h"

namespace Kestrovan::Screens {

WorldSelectScreen::WorldSelectScreen() = default;

// The guard keeps an old screen from clearing Instance after a newer one has taken it over.
WorldSelectScreen::~WorldSelectScreen() {
    if (Instance == this) Instance = nullptr;
}

void WorldSelectScreen::Awake() {
    Instance = this;
    if (Saving::GlobalData == nullptr) {
        engine::Debug::LogError("The world select has no global store: no slots are listed");
    } else {
        slots = std::make_unique<SaveSlotStore>(*Saving::GlobalData);
        // From here on minFilesToShow is the total number of slots, while maxFilesToShow stays the
        // page size.
        minFilesToShow = slots->SlotCount(minFilesToShow);
    }
    gameObject().SetActive(false);
}

void WorldSelectScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WorldSelectScreen::Show(bool fromPaging) {
    gameObject().SetActive(true);
    MenuScreenEvents::Opened("WorldSelect");
    // A page that is already built only replays its appearance. Building it again would append to
    // the page list and take further entries from the pool, as the present ones are still active.
    if (pageBuilt) {
        if (mainTransition != nullptr) mainTransition->TriggerGroupTransition();
        return;
    }
    pageBuilt = true;
    // With 10 slots and 5 to a page, the first page tests 5 + 0 < 10 and offers the button; the
    // second tests 5 + 5 < 10 and hides it.
    if (nextPageButton != nullptr) nextPageButton->SetActive(maxFilesToShow + pageStart < minFilesToShow);
    if (previousPageButton != nullptr) previousPageButton->SetActive(pageStart > 0);
    const std::int32_t shown = std::min(maxFilesToShow, minFilesToShow);
    for (std::int32_t position = 0; position < shown; ++position) {
        const std::int32_t slot = pageStart + position;
        SaveFileUI& entry = TakeEntry();
        if (placeEntry) placeEntry(entry, position);
        // Without a store the row still appears, carrying just its slot number.
        SlotSummary empty;
        empty.slot = slot;
        entry.Initialise(slots ? slots->Read(slot) : empty);
        // By its place on the page, not its number: slot 200 appears as soon as slot 0 does.
        if (entry.transition != nullptr)
            entry.transition->SetDelay(static_cast<float>(position) * EntryStagger);
        page.push_back(&entry);
    }
    if (mainTransition != nullptr) {
        // The group holds this page only; earlier pages' entries are back in the pool.
        mainTransition->transitions.clear();
        if (panelTransition != nullptr) mainTransition->transitions.push_back(panelTransition);
        for (SaveFileUI* entry : page)
            if (entry->transition != nullptr) mainTransition->transitions.push_back(entry->transition);
        // When paging, the group is left alone so that the panel does not appear anew; the loop
        // below starts the entries only.
        if (!fromPaging) mainTransition->TriggerGroupTransition();
    }
    if (fromPaging && mainTransition != nullptr)
        for (SaveFileUI* entry : page)
            if (entry->transition != nullptr) entry->transition->TriggerTransition();
}

void WorldSelectScreen::Hide() {
    gameObject().SetActive(false);
}

void WorldSelectScreen::ClickedCloseButton() {
    Hide();
    MenuScreenEvents::PlayBack();
    if (MainMenuScreen::Instance != nullptr) MainMenuScreen::Instance->Show();
}

void WorldSelectScreen::ReleasePage() {
    // Inactive is what TakeEntry takes as free, so this hands the entry back to the pool.
    for (SaveFileUI* entry : page) entry->gameObject().SetActive(false);
    page.clear();
}

void WorldSelectScreen::OpenNextPage() {
    if (pageStart + maxFilesToShow >= minFilesToShow) return;
    ReleasePage();
    pageStart += maxFilesToShow;
    pageBuilt = false;
    Show(true);
}

void WorldSelectScreen::OpenPreviousPage() {
    if (pageStart <= 0) return;
    ReleasePage();
    pageStart = std::max(0, pageStart - maxFilesToShow);
    pageBuilt = false;
    Show(true);
}

// Reuses the first inactive entry and makes a new one only when all are in use. The entry is
// activated before it is returned, or the next call would hand out the same one.
SaveFileUI& WorldSelectScreen::TakeEntry() {
    for (SaveFileUI* entry : pool) {
        if (!entry->gameObject().activeSelf()) {
            entry->gameObject().SetActive(true);
            return *entry;
        }
    }
    SaveFileUI& made = createEntry();
    made.gameObject().SetActive(true);
    pool.push_back(&made);
    return made;
}

// Null for a slot on another page, which has no row to update.
SaveFileUI* WorldSelectScreen::EntryOf(std::int32_t slot) {
    for (SaveFileUI* entry : page)
        if (entry->fileIndex == slot) return entry;
    return nullptr;
}

void WorldSelectScreen::Play(std::int32_t slot) {
    engine::PlayerPrefs::SetInt(Saving::CurrentSaveFile, slot);
    engine::PlayerPrefs::Save();
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->SaveSettings();
    // The flag is static and outlives this scene, so it is cleared before the game scene loads.
    BlockInteractionHandler::screenOpen = false;
    engine::Debug::Log(fmt::format("Playing world {}", slot));
    engine::SceneManager::LoadScene(mainSceneName);
    engine::AdvertisingLayer::Show(AdvertKinds);
}

void WorldSelectScreen::StartNewGame() {
    if (!slots) return;
    const std::optional<std::int32_t> slot = slots->CreateNewWorld();
    if (!slot) return;
    MenuScreenEvents::PlayConfirm();
    Play(*slot);
}

void WorldSelectScreen::LoadWorld(std::int32_t slot) {
    if (slot < 0 || slot > SaveSlotStore::MaxSlot) return;
    MenuScreenEvents::PlayConfirm();
    Play(slot);
}

void WorldSelectScreen::DeleteWorld(std::int32_t slot) {
    pendingDeleteSlot = slot;
    if (ConfirmPopUp::Instance == nullptr) return;
    ConfirmPopUp::Instance->Show([this, slot] {
        // Written again because another delete request may have replaced it while the pop-up was
        // open.
        pendingDeleteSlot = slot;
        ConfirmDelete();
    });
    engine::AdvertisingLayer::Show(AdvertKinds);
}

void WorldSelectScreen::ConfirmDelete() {
    const std::int32_t slot = pendingDeleteSlot;
    if (!slots || !slots->Delete(slot)) return;
    if (SaveFileUI* entry = EntryOf(slot)) entry->Initialise(slots->Read(slot));
}

std::string WorldSelectScreen::RenameWorld(std::int32_t slot, std::string_view typed) {
    return slots ? slots->Rename(slot, typed) : std::string(typed);
}

}  // namespace Kestrovan::Screens
