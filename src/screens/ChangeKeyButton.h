#pragma once
// One action of the key-binding panel: its name, its key, and a highlight while it waits for
// the next key press. The waiting button takes the key before anything else sees it (the input
// controller runs the panel's capture first in the frame and the key is consumed), so a key
// that moves the player or opens or closes a screen only gets bound. Escape cancels, and a
// mouse button ends the wait without binding. Main thread only.
#include <optional>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "player/InputAction.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Kestrovan::Screens {

class ChangeKeyButton : public engine::Component {
public:
    engine::Text* label = nullptr;
    engine::Text* keyName = nullptr;
    engine::GameObject* highlight = nullptr;
    InputAction keyType = InputAction::Jump;
    bool waitingForKey = false;

    // Refreshes both texts.
    void SetUp();
    void ButtonClicked();
    void ClearSelectionHighlight();
    // One frame of waiting: binds, cancels or keeps waiting. Returns the key bound.
    std::optional<engine::KeyCode> Poll();
};

}  // namespace Kestrovan::Screens
