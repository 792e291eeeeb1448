#pragma once
// Single sound effects; the value indexes the audio database's per-kind tables. Shared with the
// audio service, which plays them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

enum class SoundKind : std::int32_t {
    None = 0,
    GenericPickUp = 1,
    HitWood = 2,
    HitStone = 3,
    GenericPlace = 4,
    GenericDestroy = 5,
    WalkOnGrass = 6,
    WalkOnStone = 7,
    WalkOnWood = 8,
    WalkOnSnow = 9,
    WalkOnSand = 10,
    HitDirt = 11,
    PlayerTookDamage = 12,
    ZombieGroan = 13,
    ZombieTakeDamage = 14,
    HordeAttackTriggered = 15,
    ZombieSoftGroan = 16,
    WalkOnGrassLong = 17,
    EarnedExperience = 18,
    LevelUp = 19,
    Drowning = 20,
    EnterWater = 21,
    UIClick = 22,
    UIBack = 23,
    ZombieDying = 24,
    ExplodingEnemy = 25,
    Cow = 26,
    Sheep = 27,
    RainingInside = 28,
    RainingOutside = 29,
    Last = 30,
};

constexpr std::string_view SoundKindName(SoundKind value) {
    switch (value) {
        case SoundKind::None:
            return "None";
        case SoundKind::GenericPickUp:
            return "GenericPickUp";
        case SoundKind::HitWood:
            return "HitWood";
        case SoundKind::HitStone:
            return "HitStone";
        case SoundKind::GenericPlace:
            return "GenericPlace";
        case SoundKind::GenericDestroy:
            return "GenericDestroy";
        case SoundKind::WalkOnGrass:
            return "WalkOnGrass";
        case SoundKind::WalkOnStone:
            return "WalkOnStone";
        case SoundKind::WalkOnWood:
            return "WalkOnWood";
        case SoundKind::WalkOnSnow:
            return "WalkOnSnow";
        case SoundKind::WalkOnSand:
            return "WalkOnSand";
        case SoundKind::HitDirt:
            return "HitDirt";
        case SoundKind::PlayerTookDamage:
            return "PlayerTookDamage";
        case SoundKind::ZombieGroan:
            return "ZombieGroan";
        case SoundKind::ZombieTakeDamage:
            return "ZombieTakeDamage";
        case SoundKind::HordeAttackTriggered:
            return "HordeAttackTriggered";
        case SoundKind::ZombieSoftGroan:
            return "ZombieSoftGroan";
        case SoundKind::WalkOnGrassLong:
            return "WalkOnGrassLong";
        case SoundKind::EarnedExperience:
            return "EarnedExperience";
        case SoundKind::LevelUp:
            return "LevelUp";
        case SoundKind::Drowning:
            return "Drowning";
        case SoundKind::EnterWater:
            return "EnterWater";
        case SoundKind::UIClick:
            return "UIClick";
        case SoundKind::UIBack:
            return "UIBack";
        case SoundKind::ZombieDying:
            return "ZombieDying";
        case SoundKind::ExplodingEnemy:
            return "ExplodingEnemy";
        case SoundKind::Cow:
            return "Cow";
        case SoundKind::Sheep:
            return "Sheep";
        case SoundKind::RainingInside:
            return "RainingInside";
        case SoundKind::RainingOutside:
            return "RainingOutside";
        case SoundKind::Last:
            return "Last";
    }
    return {};
}

constexpr std::optional<SoundKind> ParseSoundKind(std::string_view name) {
    for (int i = 0; i <= 30; ++i) {
        if (SoundKindName(static_cast<SoundKind>(i)) == name) return static_cast<SoundKind>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
