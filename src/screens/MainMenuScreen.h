#pragma once
// The menu scene's hub: single player (world select), options, statistics, multiplayer,
// characters and quit. It shows itself when created; every menu screen that closes comes back
// here. Main thread only.
#include "engine/core/Component.h"

namespace TransitionalObjects {
class TransitionalObject;
class TransitionGroup;
}  // namespace TransitionalObjects

namespace Kestrovan::Screens {

class MainMenuScreen : public engine::Component {
public:
    static inline MainMenuScreen* Instance = nullptr;

    TransitionalObjects::TransitionalObject* mainTransition = nullptr;
    // The buttons' staggered entrance, restarted on every showing.
    TransitionalObjects::TransitionGroup* buttonTransitionGroup = nullptr;

    ~MainMenuScreen() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void ClickedSinglePlayer();
    void ClickedOptions();
    void ClickedStats();
    void ClickedMultiplayer();
    void ClickedCharacterSelect();
    void ClickedQuit();
};

}  // namespace Kestrovan::Screens
