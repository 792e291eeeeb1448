/*
 * Opens and closes the options over either the main menu or a running game, told apart by
 * GameScreenLink::Present. Show copies the current volumes, the need for consent and the view
 * distance into the controls, and the handlers write changes back to AudioDatabase, ChunkManager
 * or the preferences. The view distance has two sources, the running world where a ChunkManager
 * exists and storedChunkRange otherwise, and ShownRange picks between them.
 */
#include "screens/OptionsScreen.h"

#include <string>

#include "audio/AudioDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AdvertisingLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "saving/GameData.h"
#include "saving/Saving.h"
#include "screens/GameScreenLink.h"
#include "screens/KeyBindingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/MenuScreenEvents.h"
#include "services/Gdpr.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan::Screens {

OptionsScreen::~OptionsScreen() {
    // Clears only its own entry, so a newer screen that has already taken Instance in its Awake
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void OptionsScreen::Awake() {
    Instance = this;
    gameObject().SetActive(false);
    // Without a stored preference the field keeps its default of 16.
    if (const std::optional<std::int32_t> stored = GameData::ReadChunkRangePreference())
        storedChunkRange = *stored;
    ShowRange(ShownRange());
}

void OptionsScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::int32_t OptionsScreen::ShownRange() const {
    if (const ChunkManager* world = ChunkManager::Instance()) return world->MaxSpawnRange();
    return storedChunkRange;
}

void OptionsScreen::ShowRange(std::int32_t range) {
    if (chunkDistanceLabel != nullptr) chunkDistanceLabel->SetText(std::to_string(range));
}

void OptionsScreen::Open() {
    if (isOpen)
        Hide();
    else
        Show();
}

void OptionsScreen::Show() {
    gameObject().SetActive(true);
    if (mainButtons != nullptr) mainButtons->SetActive(true);
    if (videoOptions != nullptr) videoOptions->SetActive(false);
    isOpen = true;
    if (const AudioDatabase* audio = AudioDatabase::Instance) {
        // Set without notifying, so that filling the sliders does not run their change handlers
        // and set the volumes again.
        if (musicSlider != nullptr) musicSlider->SetValueWithoutNotify(audio->MusicVolume());
        if (soundEffectsSlider != nullptr)
            soundEffectsSlider->SetValueWithoutNotify(audio->SoundEffectsVolume());
    }
    if (resetConsentButton != nullptr)
        resetConsentButton->SetActive(engine::AdvertisingLayer::Provider().RequiresConsent());
    // Read again on opening, since a world may have started or changed its range since Awake.
    ShowRange(ShownRange());
    const bool inGame = GameScreenLink::Present();
    if (inGame) {
        GameScreenLink::OpenOptions();
        GameScreenLink::ShowHud(false);
    }
    // From the menu both buttons are dimmed and stop reacting; their handlers also check for the
    // game themselves.
    SetGameButtons(inGame);
    MenuScreenEvents::Opened("Options");
}

void OptionsScreen::SetGameButtons(bool enabled) {
    const engine::Color colour = enabled ? engine::Color(1, 1, 1, 1) : engine::Color(1, 1, 1, 0.5f);
    if (mainMenuButton != nullptr) mainMenuButton->interactable = enabled;
    if (quitButton != nullptr) quitButton->interactable = enabled;
    for (engine::Graphic* graphic : {mainMenuImage, quitImage, mainMenuText, quitText})
        if (graphic != nullptr) graphic->SetColor(colour);
}

void OptionsScreen::Hide() {
    // A repeated call ends here, so the HUD or the main menu is not brought up a second time.
    if (!isOpen) return;
    // Cleared first: closing the game's screens hides this screen again.
    isOpen = false;
    if (KeyBindingScreen::Instance != nullptr) KeyBindingScreen::Instance->Hide();
    gameObject().SetActive(false);
    if (GameScreenLink::Present()) {
        GameScreenLink::ShowHud(true);
        GameScreenLink::CloseScreens();
    } else if (MainMenuScreen::Instance != nullptr) {
        MainMenuScreen::Instance->Show();
    }
}

void OptionsScreen::ClickedCloseButton() {
    // Asked before Hide changes which screens are open; only a close from the menu saves the
    // global data here.
    const bool inMenu = !GameScreenLink::Present();
    Hide();
    if (inMenu && Saving::GlobalData != nullptr) Saving::GlobalData->Save();
    MenuScreenEvents::PlayBack();
}

void OptionsScreen::ReturnToMainMenu() {
    if (!GameScreenLink::Present()) return;
    // The save comes before the scene load is requested, while the game's objects are still there.
    if (GameData::Instance != nullptr) GameData::Instance->SaveAllData(true);
    MenuScreenEvents::PlayConfirm();
    engine::SceneManager::LoadScene(mainMenuSceneName);
}

void OptionsScreen::QuitGame() {
    if (!GameScreenLink::Present()) return;
    MenuScreenEvents::PlayConfirm();
    engine::Application::Quit();
}

void OptionsScreen::UpdateMusicVolume(float value) {
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->SetMusicVolume(value);
}

void OptionsScreen::UpdateSoundEffectsVolume(float value) {
    if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->SetSoundEffectsVolume(value);
}

void OptionsScreen::ShowVideoOptions() {
    if (videoOptions != nullptr) videoOptions->SetActive(true);
    if (mainButtons != nullptr) mainButtons->SetActive(false);
    ShowRange(ShownRange());
    MenuScreenEvents::PlayConfirm();
    MenuScreenEvents::Opened("VideoOptions");
}

void OptionsScreen::HideVideoOptions() {
    if (videoOptions != nullptr) videoOptions->SetActive(false);
    if (mainButtons != nullptr) mainButtons->SetActive(true);
    // In a running world the plus and minus steps change only the live range, so it reaches the
    // preference here. From the menu each step has already set it, and the Save below covers both
    // cases.
    if (const ChunkManager* world = ChunkManager::Instance())
        engine::PlayerPrefs::SetInt(GameData::ChunkRangeKey, world->MaxSpawnRange());
    engine::PlayerPrefs::Save();
    MenuScreenEvents::PlayBack();
    MenuScreenEvents::Opened("Options");
}

// The upper limit depends on where the step is made: in a world 29 becomes 30 and then stays, from
// the menu 19 becomes 20 and stays. A storedChunkRange already above 20 is left as it is, not cut
// down.
void OptionsScreen::PlusChunkDistance() {
    if (ChunkManager* world = ChunkManager::Instance()) {
        const std::int32_t range = world->MaxSpawnRange();
        if (range < MaxGameRange) world->MaxSpawnRange(range + 1);
        // Read back rather than computed, so the label shows the range the world really holds.
        ShowRange(world->MaxSpawnRange());
        return;
    }
    if (storedChunkRange < MaxMenuRange) ++storedChunkRange;
    ShowRange(storedChunkRange);
    engine::PlayerPrefs::SetInt(GameData::ChunkRangeKey, storedChunkRange);
}

void OptionsScreen::MinusChunkDistance() {
    if (ChunkManager* world = ChunkManager::Instance()) {
        const std::int32_t range = world->MaxSpawnRange();
        // The lower limit is the same in both branches: 3 becomes 2, and 2 stays.
        if (range > MinRange) world->MaxSpawnRange(range - 1);
        ShowRange(world->MaxSpawnRange());
        return;
    }
    if (storedChunkRange > MinRange) --storedChunkRange;
    ShowRange(storedChunkRange);
    engine::PlayerPrefs::SetInt(GameData::ChunkRangeKey, storedChunkRange);
}

void OptionsScreen::ShowKeyBinding() {
    if (KeyBindingScreen::Instance == nullptr) return;
    KeyBindingScreen::Instance->Show();
    MenuScreenEvents::PlayConfirm();
}

void OptionsScreen::HideKeyBinding() {
    // The key screen writes and saves the bindings itself whenever it closes.
    if (KeyBindingScreen::Instance != nullptr) KeyBindingScreen::Instance->Hide();
    MenuScreenEvents::PlayBack();
    MenuScreenEvents::Opened("Options");
}

void OptionsScreen::ResetConsent() {
    Gdpr::ResetConsent();
    // Hidden at once after the reset; the next Show asks the provider again whether to offer it.
    if (resetConsentButton != nullptr) resetConsentButton->SetActive(false);
    MenuScreenEvents::PlayConfirm();
}

}  // namespace Kestrovan::Screens
