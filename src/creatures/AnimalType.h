#pragma once
// The kinds of creature, animals and enemies alike; the creature pools are indexed by it. Wait
// and Pause are spawn-queue markers that spawn nothing. Herds use the kinds 1 to 20.
#include <cstdint>

#include "base/EnumNames.h"

namespace Kestrovan {

enum class AnimalType : std::int32_t {
    None = 0,
    Sheep = 1,
    Cow = 2,
    ExplodingEnemy = 3,
    Zombie = 4,
    ToughZombie = 5,
    Slime = 6,
    Dryad = 7,
    Goblin = 8,
    Harpy = 9,
    Naga = 10,
    Slime_Girl = 11,
    MutantZombie = 12,
    Pig = 13,
    Spider = 14,
    Chicken = 15,
    Wolf = 16,
    Skeleton = 17,
    Bat = 18,
    Wait = 19,
    Pause = 20,
    Last = 21,
};

inline constexpr std::int32_t AnimalTypeCount = static_cast<std::int32_t>(AnimalType::Last);

inline constexpr auto AnimalTypeNames = MakeEnumNames<AnimalType>({
    {AnimalType::None, "None"},
    {AnimalType::Sheep, "Sheep"},
    {AnimalType::Cow, "Cow"},
    {AnimalType::ExplodingEnemy, "ExplodingEnemy"},
    {AnimalType::Zombie, "Zombie"},
    {AnimalType::ToughZombie, "ToughZombie"},
    {AnimalType::Slime, "Slime"},
    {AnimalType::Dryad, "Dryad"},
    {AnimalType::Goblin, "Goblin"},
    {AnimalType::Harpy, "Harpy"},
    {AnimalType::Naga, "Naga"},
    {AnimalType::Slime_Girl, "Slime_Girl"},
    {AnimalType::MutantZombie, "MutantZombie"},
    {AnimalType::Pig, "Pig"},
    {AnimalType::Spider, "Spider"},
    {AnimalType::Chicken, "Chicken"},
    {AnimalType::Wolf, "Wolf"},
    {AnimalType::Skeleton, "Skeleton"},
    {AnimalType::Bat, "Bat"},
    {AnimalType::Wait, "Wait"},
    {AnimalType::Pause, "Pause"},
});
static_assert(AnimalTypeNames.CoversValuesBelow(AnimalTypeCount));

// A kind that is a creature (not None, not a queue marker, not out of range).
constexpr bool IsCreatureKind(std::int32_t kind) {
    return kind > 0 && kind < static_cast<std::int32_t>(AnimalType::Wait);
}

}  // namespace Kestrovan
