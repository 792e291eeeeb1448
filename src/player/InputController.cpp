/*
 * Turns the keys and mouse buttons of a frame into fields others read, and acts at once on some of
 * them. Start makes this object the shared Instance and lays the stored bindings over the
 * defaults. Update first offers the frame to a waiting key capture, stops if there is no player,
 * then fills the axes and runs the jump, flight, screen and development keys in turn. Action
 * lookups go through Binding, which gives None outside the table, and on quitting the bindings go
 * back to the store.
 */
#include "player/InputController.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "gameplay/WeatherController.h"
#include "lighting/LightingManager.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"
#include "saving/Saving.h"

namespace Kestrovan {
namespace {

// Guards the indexing of bindings, since an enum value can be cast from any number.
bool InTable(InputAction action) {
    const auto n = static_cast<std::int32_t>(action);
    return n >= 0 && n < InputActionCount;
}

// Needs InTable first: a negative number would wrap to a huge index.
std::size_t Slot(InputAction action) {
    return static_cast<std::size_t>(action);
}

// A stored code the input layer does not know would leave the action without a working key.
bool KnownKey(std::int32_t code) {
    if (code == 0) return true;
    const auto keys = engine::AllKeyCodes();
    return std::find(keys.begin(), keys.end(), static_cast<engine::KeyCode>(code)) != keys.end();
}

// Moves a raw axis towards +1 (positive held), -1 (negative held) or back to 0.
float StepAxis(float value, float step, bool positive, bool negative) {
    // Positive is tested first, so it wins when both keys are held.
    if (positive) return value < 1.0f ? value + step : value;
    if (negative) return value > -1.0f ? value - step : value;
    // After release the value stops exactly at 0 instead of crossing it: with a step of 0.02, 0.5
    // goes to 0.48 and 0.01 goes to 0.
    if (value > 0.0f) return std::max(0.0f, value - step);
    if (value < 0.0f) return std::min(0.0f, value + step);
    return value;
}

}  // namespace

// A copy takes the bindings, axis settings and screen callbacks; button flags and axis values
// start at their defaults, so no key seems held in the copy.
InputController::InputController(const InputController& other)
    : engine::Cloneable<InputController>(other),
      bindings(other.bindings),
      increaseMethod(other.increaseMethod),
      increaseCurve(other.increaseCurve),
      axisIncreaseSpeed(other.axisIncreaseSpeed),
      toggleScreen(other.toggleScreen),
      closeScreen(other.closeScreen) {}

// Clears the shared pointer only if it names this object, so a replacement that has already
// started stays registered. OnDestroy does the same, whichever runs first.
InputController::~InputController() {
    if (Instance == this) Instance = nullptr;
}

void InputController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InputController::Start() {
    Instance = this;
    using A = InputAction;
    // An action must appear here to get its stored key back. SaveAllButtons walks the numbers
    // instead, so an action left out of this list would be saved but not loaded.
    for (A action : {A::Jump,           A::Back,           A::Forward,
                     A::Left,           A::Right,          A::ShowAlchemy,
                     A::ShowInventory,  A::ShowCrafting,   A::ToggleInstantHit,
                     A::IncreaseSpeed,  A::DecreaseSpeed,  A::EnableFlying,
                     A::FlyUp,          A::FlyDown,        A::ExitMinecart,
                     A::ShowBlockCount, A::StartRaining,   A::JumpToDay,
                     A::JumpToNight,    A::ScreenshotMode, A::LockCursor}) {
        AssignSavedKey(action);
    }
    const auto keys = engine::AllKeyCodes();
    everyKey.assign(keys.begin(), keys.end());
}

engine::KeyCode InputController::Binding(InputAction action) const {
    return InTable(action) ? bindings[Slot(action)] : engine::KeyCode::None;
}

// Hides the development keys from callers, while KeyDown goes through Binding and still reacts to
// them.
engine::KeyCode InputController::GetKey(InputAction action) const {
    if (action == InputAction::StartRaining || action == InputAction::JumpToDay ||
        action == InputAction::JumpToNight)
        return engine::KeyCode::None;
    return Binding(action);
}

// Changes the binding in memory; it reaches the store through SaveKey or SaveAllButtons.
void InputController::ChangeKey(InputAction action, engine::KeyCode key) {
    if (InTable(action)) bindings[Slot(action)] = key;
}

void InputController::SaveKey(engine::KeyCode key, InputAction action) const {
    if (Saving* store = Saving::GlobalData; store != nullptr && InTable(action))
        store->SetInt(InputActionName(action), static_cast<std::int32_t>(key));
}

void InputController::AssignSavedKey(InputAction action) {
    Saving* store = Saving::GlobalData;
    if (store == nullptr || !InTable(action)) return;
    const std::string_view name = InputActionName(action);
    if (!store->HasKey(name)) return;
    const std::int32_t code = store->GetInt(name);
    if (!KnownKey(code)) {
        engine::Debug::LogWarning("Stored key " + std::to_string(code) + " for " + std::string(name) +
                                  " is no key; the default stays");
        return;
    }
    bindings[Slot(action)] = static_cast<engine::KeyCode>(code);
}

void InputController::SaveAllButtons() const {
    for (std::int32_t n = 0; n < InputActionCount; ++n) {
        const auto action = static_cast<InputAction>(n);
        SaveKey(Binding(action), action);
    }
}

// An unbound action never counts as pressed: None is filtered out before the input layer is asked.
bool InputController::KeyDown(InputAction action) const {
    const engine::KeyCode key = Binding(action);
    return key != engine::KeyCode::None && engine::Input::GetKeyDown(key);
}

bool InputController::KeyUp(InputAction action) const {
    const engine::KeyCode key = Binding(action);
    return key != engine::KeyCode::None && engine::Input::GetKeyUp(key);
}

bool InputController::KeyHeld(InputAction action) const {
    const engine::KeyCode key = Binding(action);
    return key != engine::KeyCode::None && engine::Input::GetKey(key);
}

void InputController::StepRawAxes(float dt, bool right, bool left, bool forward, bool back) {
    const float step = dt * axisIncreaseSpeed;
    rawHorizontal = StepAxis(rawHorizontal, step, right, left);
    rawVertical = StepAxis(rawVertical, step, forward, back);
    // The raw values move linearly and only the output goes through the curve; stepping the shaped
    // value would apply the curve again every frame.
    vertical = increaseCurve.Evaluate(rawVertical);
    horizontal = increaseCurve.Evaluate(rawHorizontal);
}

void InputController::Update() {
    if (captureKeys) captureKeys();
    Player* player = Player::Instance;
    if (player == nullptr) return;
    using A = InputAction;
    if (increaseMethod == AxisIncreaseMethod::BuiltIn) {
        horizontal = engine::Input::GetAxis("Horizontal");
        vertical = engine::Input::GetAxis("Vertical");
    } else {
        StepRawAxes(engine::Time::deltaTime, KeyHeld(A::Right), KeyHeld(A::Left), KeyHeld(A::Forward),
                    KeyHeld(A::Back));
    }
    // inputJump stays set from the press until the release, so the motor can see a held key across
    // frames.
    if (KeyDown(A::Jump)) {
        if (player->motor != nullptr) player->motor->inputJump = true;
        if (closeScreen) closeScreen(false);
    } else if (KeyUp(A::Jump)) {
        if (player->motor != nullptr) player->motor->inputJump = false;
    }
    // Not before the hand-over: flight switched on early flies a player still waiting for its
    // world, and the spawn then starts the motor beside it.
    if (KeyDown(A::EnableFlying) && player->HasControl()) player->ToggleFlying();
    // Space is the default for both FlyUp and Jump, so one press can set flyUpPressed and
    // inputJump together.
    flyUpPressed = KeyHeld(A::FlyUp);
    flyDownPressed = KeyHeld(A::FlyDown);
    if (flyDownPressed && closeScreen) closeScreen(false);
    RunScreenKeys();
    // These record the press, not the held state, so one click counts once; the held item's swing
    // asks Input itself whether the button is still down.
    leftMouseButton = engine::Input::GetMouseButtonDown(0);
    rightMouseButton = engine::Input::GetMouseButtonDown(1);
    middleMouseButton = engine::Input::GetMouseButtonDown(2);
    if (KeyDown(A::StartRaining)) {
        engine::Debug::Log("Manually triggering rain");
        if (WeatherController::Instance != nullptr) WeatherController::Instance->StartRaining();
    }
    if (KeyDown(A::JumpToDay) && LightingManager::Instance != nullptr)
        LightingManager::Instance->JumpToDayTime();
    if (KeyDown(A::JumpToNight) && LightingManager::Instance != nullptr)
        LightingManager::Instance->JumpToNightTime();
}

// L, Escape and M are fixed keys, not actions, so rebinding cannot move them. Escape goes to
// closeScreen(true) when that callback is set and otherwise toggles the options screen directly.
void InputController::RunScreenKeys() {
    if (!toggleScreen) return;
    using A = InputAction;
    using engine::Input;
    using engine::KeyCode;
    // One screen a frame: the first key in this order wins.
    if (KeyDown(A::ShowInventory))
        toggleScreen(ScreenToggle::Inventory);
    else if (KeyDown(A::ShowCrafting))
        toggleScreen(ScreenToggle::Crafting);
    else if (KeyDown(A::ShowAlchemy))
        toggleScreen(ScreenToggle::Alchemy);
    else if (Input::GetKeyDown(KeyCode::L))
        toggleScreen(ScreenToggle::Statistics);
    else if (Input::GetKeyDown(KeyCode::Escape))
        closeScreen ? closeScreen(true) : toggleScreen(ScreenToggle::Options);
    else if (Input::GetKeyDown(KeyCode::M))
        toggleScreen(ScreenToggle::KeyBindings);
}

void InputController::OnApplicationQuit() {
    // Into the store only: the game data's quit saves the global store after everything, and
    // knows when a store must not be written.
    SaveAllButtons();
}

}  // namespace Kestrovan
