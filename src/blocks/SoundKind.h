/*
 * Numbers the single sound effects and converts them to and from text through one constexpr name
 * table. The table is written out separately from the enum, so a new sound is added in both
 * places, and the static_assert ties the two together at compile time.
 */
#pragma once
// Single sound effects; the value indexes the audio database's per-kind tables. Shared with the
// audio service, which plays them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/EnumNames.h"

namespace Kestrovan {

// Related sounds do not form one range: the WalkOn kinds are 6 to 10 and then 17, so test for them
// by name and not with a comparison of bounds.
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
    // Tables indexed by kind need 30 rows, for 0 to 29. A sound added just before this keeps the
    // existing rows where they are.
    Last = 30,
};

inline constexpr auto SoundKindNames = MakeEnumNames<SoundKind>({
    {SoundKind::None, "None"},
    {SoundKind::GenericPickUp, "GenericPickUp"},
    {SoundKind::HitWood, "HitWood"},
    {SoundKind::HitStone, "HitStone"},
    {SoundKind::GenericPlace, "GenericPlace"},
    {SoundKind::GenericDestroy, "GenericDestroy"},
    {SoundKind::WalkOnGrass, "WalkOnGrass"},
    {SoundKind::WalkOnStone, "WalkOnStone"},
    {SoundKind::WalkOnWood, "WalkOnWood"},
    {SoundKind::WalkOnSnow, "WalkOnSnow"},
    {SoundKind::WalkOnSand, "WalkOnSand"},
    {SoundKind::HitDirt, "HitDirt"},
    {SoundKind::PlayerTookDamage, "PlayerTookDamage"},
    {SoundKind::ZombieGroan, "ZombieGroan"},
    {SoundKind::ZombieTakeDamage, "ZombieTakeDamage"},
    {SoundKind::HordeAttackTriggered, "HordeAttackTriggered"},
    {SoundKind::ZombieSoftGroan, "ZombieSoftGroan"},
    {SoundKind::WalkOnGrassLong, "WalkOnGrassLong"},
    {SoundKind::EarnedExperience, "EarnedExperience"},
    {SoundKind::LevelUp, "LevelUp"},
    {SoundKind::Drowning, "Drowning"},
    {SoundKind::EnterWater, "EnterWater"},
    {SoundKind::UIClick, "UIClick"},
    {SoundKind::UIBack, "UIBack"},
    {SoundKind::ZombieDying, "ZombieDying"},
    {SoundKind::ExplodingEnemy, "ExplodingEnemy"},
    {SoundKind::Cow, "Cow"},
    {SoundKind::Sheep, "Sheep"},
    {SoundKind::RainingInside, "RainingInside"},
    {SoundKind::RainingOutside, "RainingOutside"},
    {SoundKind::Last, "Last"},
});
// Last is included, so the bound is 30 + 1 = 31.
static_assert(SoundKindNames.CoversValuesBelow(static_cast<std::size_t>(SoundKind::Last) + 1));

constexpr std::string_view SoundKindName(SoundKind value) {
    return SoundKindNames.ToString(value);
}

// Last is in the name table as well, so check the parsed kind against it before using the value as
// an index.
constexpr std::optional<SoundKind> ParseSoundKind(std::string_view name) {
    return SoundKindNames.TryParse(name);
}

}  // namespace Kestrovan
