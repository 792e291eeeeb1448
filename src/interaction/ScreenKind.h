#pragma once
// The in-game screens, as the screen manager keeps the open one. The numbers are what
// ScreenKind values are passed and stored as.
#include <cstdint>
#include <string_view>

namespace Kestrovan {

enum class ScreenKind : std::int32_t {
    None = 0,
    Inventory = 1,
    Crafting = 2,
    ChestInventory = 3,
    Smelting = 4,
    Options = 5,
    Alchemy = 6,
    Stats = 7,
    KeyBinding = 8,
    GameOver = 9,
};

// The member's name ("None", "Inventory", ...); "Unknown" outside the table.
constexpr std::string_view ScreenKindName(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::None:
            return "None";
        case ScreenKind::Inventory:
            return "Inventory";
        case ScreenKind::Crafting:
            return "Crafting";
        case ScreenKind::ChestInventory:
            return "ChestInventory";
        case ScreenKind::Smelting:
            return "Smelting";
        case ScreenKind::Options:
            return "Options";
        case ScreenKind::Alchemy:
            return "Alchemy";
        case ScreenKind::Stats:
            return "Stats";
        case ScreenKind::KeyBinding:
            return "KeyBinding";
        case ScreenKind::GameOver:
            return "GameOver";
    }
    return "Unknown";
}

}  // namespace Kestrovan
