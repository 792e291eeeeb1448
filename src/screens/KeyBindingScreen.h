#pragma once
// The key-binding panel, in both scenes: one ChangeKeyButton per input action, in action
// order. Opened from the options, or with M in the game. Whenever it closes, the bindings are
// written into the global store and the store is saved, however it was closed. Main thread only.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Kestrovan::Screens {

class ChangeKeyButton;

class KeyBindingScreen : public engine::Component {
public:
    static inline KeyBindingScreen* Instance = nullptr;

    // Makes the button of one action (the scene's layout).
    std::function<ChangeKeyButton&(std::int32_t action)> createButton;
    std::vector<ChangeKeyButton*> keyButtons;

    ~KeyBindingScreen() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void ClickedCloseButton();
    void ClearSelections();
    // One frame of the waiting button, if any (run first in the frame by the input controller).
    void CaptureKeys();
    bool isOpen() const { return open; }

private:
    void HookInput();
    bool open = false;
    bool hooked = false;
};

}  // namespace Kestrovan::Screens
