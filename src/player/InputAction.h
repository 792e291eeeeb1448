#pragma once
// The rebindable input actions. The numbers are the order of the binding table and the stored
// bindings are kept under the names, so neither may change.
#include <cstdint>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class InputAction : std::int32_t {
    Jump = 0,
    Forward = 1,
    Back = 2,
    Right = 3,
    Left = 4,
    ToggleInstantHit = 5,
    ShowInventory = 6,
    ShowCrafting = 7,
    ShowAlchemy = 8,
    ShowBlockCount = 9,
    IncreaseSpeed = 10,
    DecreaseSpeed = 11,
    EnableFlying = 12,
    FlyUp = 13,
    FlyDown = 14,
    ExitMinecart = 15,
    StartRaining = 16,
    JumpToDay = 17,
    JumpToNight = 18,
    LockCursor = 19,
    ScreenshotMode = 20,
};

inline constexpr std::int32_t InputActionCount = 21;

inline constexpr auto InputActionNames = MakeEnumNames<InputAction>({
    {InputAction::Jump, "Jump"},
    {InputAction::Forward, "Forward"},
    {InputAction::Back, "Back"},
    {InputAction::Right, "Right"},
    {InputAction::Left, "Left"},
    {InputAction::ToggleInstantHit, "ToggleInstantHit"},
    {InputAction::ShowInventory, "ShowInventory"},
    {InputAction::ShowCrafting, "ShowCrafting"},
    {InputAction::ShowAlchemy, "ShowAlchemy"},
    {InputAction::ShowBlockCount, "ShowBlockCount"},
    {InputAction::IncreaseSpeed, "IncreaseSpeed"},
    {InputAction::DecreaseSpeed, "DecreaseSpeed"},
    {InputAction::EnableFlying, "EnableFlying"},
    {InputAction::FlyUp, "FlyUp"},
    {InputAction::FlyDown, "FlyDown"},
    {InputAction::ExitMinecart, "ExitMinecart"},
    {InputAction::StartRaining, "StartRaining"},
    {InputAction::JumpToDay, "JumpToDay"},
    {InputAction::JumpToNight, "JumpToNight"},
    {InputAction::LockCursor, "LockCursor"},
    {InputAction::ScreenshotMode, "ScreenshotMode"},
});
static_assert(InputActionNames.CoversValuesBelow(static_cast<std::size_t>(InputActionCount)));

// The member name the binding is stored under; empty for a number that names no action.
constexpr std::string_view InputActionName(InputAction action) {
    return InputActionNames.ToString(action);
}

}  // namespace Kestrovan
