#pragma once
// The menu's character panel; its carousel belongs to the scene's layout.
#include "engine/core/Component.h"

namespace Kestrovan::Screens {

class CharacterSelectScreen : public engine::Component {
public:
    static inline CharacterSelectScreen* Instance = nullptr;

    ~CharacterSelectScreen() override;
    void Awake() override;
    void OnDestroy() override;

    void Show();
    // Closes the panel and shows the main menu.
    void Hide();
};

}  // namespace Kestrovan::Screens
