#pragma once
// One rebindable key per input action, kept in the global store under the action's name, and
// the input of the frame as plain fields for the player, its motor and the handlers: movement
// axes, the mouse presses, the fly keys. It also carries out the actions that need nothing
// else: jump, flight, the screens and the development keys. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "player/InputAction.h"

namespace Kestrovan {

class Saving;

enum class AxisIncreaseMethod : std::int32_t { BuiltIn = 0, Linear = 1, EaseInOut = 2, Custom = 3 };

// The screens the input keys open and close; the interface layer carries them out.
enum class ScreenToggle { Inventory, Crafting, Alchemy, Statistics, Options, KeyBindings };

class InputController : public engine::Cloneable<InputController> {
public:
    static inline InputController* Instance = nullptr;

    // The default binding of every action, by action number.
    static constexpr std::array<engine::KeyCode, InputActionCount> DefaultKeys{
        engine::KeyCode::Space,  engine::KeyCode::W,          engine::KeyCode::S,
        engine::KeyCode::D,      engine::KeyCode::A,          engine::KeyCode::H,
        engine::KeyCode::Q,      engine::KeyCode::C,          engine::KeyCode::P,
        engine::KeyCode::X,      engine::KeyCode::KeypadPlus, engine::KeyCode::KeypadMinus,
        engine::KeyCode::R,      engine::KeyCode::Space,      engine::KeyCode::LeftShift,
        engine::KeyCode::Escape, engine::KeyCode::V,          engine::KeyCode::B,
        engine::KeyCode::N,      engine::KeyCode::F,          engine::KeyCode::K,
    };

    std::array<engine::KeyCode, InputActionCount> bindings = DefaultKeys;

    bool leftMouseButton = false;
    bool rightMouseButton = false;
    bool middleMouseButton = false;
    bool flyUpPressed = false;
    bool flyDownPressed = false;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    AxisIncreaseMethod increaseMethod = AxisIncreaseMethod::BuiltIn;
    engine::AnimationCurve increaseCurve = engine::AnimationCurve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
    float axisIncreaseSpeed = 1.0f;
    float rawHorizontal = 0.0f;
    float rawVertical = 0.0f;
    std::vector<engine::KeyCode> everyKey;

    // What the interface layer does with the screen keys; while unset the keys do nothing.
    std::function<void(ScreenToggle)> toggleScreen;
    // Closes the open screen (true: open the options when none is open).
    std::function<void(bool)> closeScreen;
    // Run first in every frame, with or without a player: a key-binding button waiting for its
    // key takes (consumes) it here, before movement or the screen keys can act on it.
    std::function<void()> captureKeys;

    InputController() = default;
    InputController(const InputController& other);
    ~InputController() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    engine::KeyCode Binding(InputAction action) const;
    // The action's key; StartRaining, JumpToDay, JumpToNight and anything outside the table
    // give None.
    engine::KeyCode GetKey(InputAction action) const;
    // Rebinds an action; an action outside the table changes nothing.
    void ChangeKey(InputAction action, engine::KeyCode key);
    void SaveKey(engine::KeyCode key, InputAction action) const;
    // Takes the stored binding when the global store holds one the input layer knows.
    void AssignSavedKey(InputAction action);
    // Into the global store only; the file is written at its next save.
    void SaveAllButtons() const;

    bool KeyDown(InputAction action) const;
    bool KeyUp(InputAction action) const;
    bool KeyHeld(InputAction action) const;

    // The keyboard axes with Linear/EaseInOut/Custom shaping, one frame of dt.
    void StepRawAxes(float dt, bool right, bool left, bool forward, bool back);

private:
    void RunScreenKeys();
};

}  // namespace Kestrovan
