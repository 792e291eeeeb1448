#pragma once
// The menu's multiplayer panel; its host and join controls belong to the scene's layout.
#include "engine/core/Component.h"

namespace Kestrovan::Screens {

class MultiplayerScreen : public engine::Component {
public:
    static inline MultiplayerScreen* Instance = nullptr;

    ~MultiplayerScreen() override;
    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void ClickedCloseButton();
};

}  // namespace Kestrovan::Screens
