#pragma once
// The options, in both scenes: music and sound volumes, the view distance (video panel), the
// key-binding panel, the consent reset (for a provider that asks for consent), and, in the game
// only, return to the main menu and quit. In the game it is the pause screen that Escape opens
// through the screen manager. The view distance is stepped within 2..20 from the menu and
// stored at once, within 2..30 in a running world (through the chunk manager's range, stored
// when the video panel closes). Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Slider;
class Text;
}  // namespace engine

namespace Kestrovan::Screens {

class OptionsScreen : public engine::Component {
public:
    static inline OptionsScreen* Instance = nullptr;
    static constexpr std::int32_t MinRange = 2;
    static constexpr std::int32_t MaxMenuRange = 20;
    static constexpr std::int32_t MaxGameRange = 30;

    engine::GameObject* mainButtons = nullptr;
    engine::GameObject* videoOptions = nullptr;
    engine::Text* chunkDistanceLabel = nullptr;
    std::string mainMenuSceneName = "Menu Scene";
    std::int32_t storedChunkRange = 16;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundEffectsSlider = nullptr;
    engine::Button* mainMenuButton = nullptr;
    engine::Button* quitButton = nullptr;
    // The two buttons' graphics: white when they work, half transparent when not.
    engine::Graphic* mainMenuImage = nullptr;
    engine::Graphic* quitImage = nullptr;
    engine::Graphic* mainMenuText = nullptr;
    engine::Graphic* quitText = nullptr;
    engine::GameObject* resetConsentButton = nullptr;
    bool isOpen = false;

    ~OptionsScreen() override;
    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Show();
    void Hide();
    void ClickedCloseButton();
    void ReturnToMainMenu();
    void QuitGame();
    void UpdateMusicVolume(float value);
    void UpdateSoundEffectsVolume(float value);
    void ShowVideoOptions();
    void HideVideoOptions();
    void PlusChunkDistance();
    void MinusChunkDistance();
    void ShowKeyBinding();
    void HideKeyBinding();
    void ResetConsent();

    // The range the label shows: the running world's, else the stored one.
    std::int32_t ShownRange() const;

private:
    void ShowRange(std::int32_t range);
    void SetGameButtons(bool enabled);
};

}  // namespace Kestrovan::Screens
