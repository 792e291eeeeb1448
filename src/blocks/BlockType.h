/*
 * Numbers the block types and converts between number and name, at compile time or at run time.
 * BlockTypeName holds the one written-out mapping; ParseBlockType keeps no table of its own and
 * finds a type by asking BlockTypeName about each number below BlockTypeCount, so the two
 * directions cannot disagree. All of it leans on the enumerators running from 0 up to Last without
 * gaps. Nothing here holds state, so there is no set-up and no required order of calls.
 */
#pragma once
// Kinds of block a chunk cell can hold. The numbers are stored in chunk data and saves: append
// before Last, never renumber.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

// The underlying type is fixed at 32 bits, so casting a stored int32 to it is well defined even
// when no enumerator has that number. The block table holds one definition per type with the type
// as index, so a new enumerator also needs a name in the switch below and an authored entry, or it
// gets the fallback definition. The numbers are not shared with ItemType: WheatSeeds is 16 here
// and 19 there.
enum class BlockType : std::int32_t {
    // Zero, so a value-initialised cell reads as Uncalculated and not as Air.
    Uncalculated = 0,
    Air = 1,
    CheckNeighbour = 2,
    PlayerPlacedWater = 3,
    Dirt = 4,
    Grass = 5,
    Stone = 6,
    Ice = 7,
    Sand = 8,
    Water = 9,
    StoneTiles = 10,
    CraftingBench = 11,
    OakSapling = 12,
    OakLeaves = 13,
    OakWood = 14,
    TilledDirt = 15,
    WheatSeeds = 16,
    YewWood = 17,
    Wheat = 18,
    Furnace = 19,
    OakChest = 20,
    StoneChest = 21,
    FurnaceLit = 22,
    SavanaDecoration = 23,
    SavanaGrass = 24,
    WoodenDoor = 25,
    Snow = 26,
    Bedrock = 27,
    Gravel = 28,
    Lava = 29,
    Coal = 30,
    Gold = 31,
    Diamond = 32,
    Iron = 33,
    GrassDecoration = 34,
    StoneSteps = 35,
    FencePost = 36,
    FenceRailing = 37,
    WoodenSteps = 38,
    CornerSteps = 39,
    Poppy = 40,
    WoodenLadder = 41,
    AlternateGrassDecoration = 42,
    StoneDoor = 43,
    OakWoodVines = 44,
    DryDirt = 45,
    Torch = 46,
    Tulip = 47,
    Rails = 48,
    CurvedRails = 49,
    PoweredRail = 50,
    SlopedRails = 51,
    Glass = 52,
    Cobblestone = 53,
    SnowCap = 54,
    Minecart = 55,
    Cactus = 56,
    Seaweed = 57,
    GrassNew = 58,
    SpruceLeaves = 59,
    SpruceLog = 60,
    JungleLog = 61,
    JungleLeaves = 62,
    AcaciaPlank = 63,
    BirchPlank = 64,
    DarkOakPlank = 65,
    JunglePlank = 66,
    OakPlank = 67,
    SprucePlank = 68,
    // One past the highest block. A type appended as 69 pushes this to 70, and BlockTypeCount
    // follows by itself.
    Last = 69,
};

// 69 with the present list, for the types 0 to 68. It equals the number of types only while the
// numbering has no gaps.
inline constexpr int BlockTypeCount = static_cast<int>(BlockType::Last);

// Enumerator name, or an empty view for a number that names none.
constexpr std::string_view BlockTypeName(BlockType type) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a type added without a name. Each case returns a string literal, so the view stays valid
    // for the whole run.
    switch (type) {
        case BlockType::Uncalculated:
            return "Uncalculated";
        case BlockType::Air:
            return "Air";
        case BlockType::CheckNeighbour:
            return "CheckNeighbour";
        case BlockType::PlayerPlacedWater:
            return "PlayerPlacedWater";
        case BlockType::Dirt:
            return "Dirt";
        case BlockType::Grass:
            return "Grass";
        case BlockType::Stone:
            return "Stone";
        case BlockType::Ice:
            return "Ice";
        case BlockType::Sand:
            return "Sand";
        case BlockType::Water:
            return "Water";
        case BlockType::StoneTiles:
            return "StoneTiles";
        case BlockType::CraftingBench:
            return "CraftingBench";
        case BlockType::OakSapling:
            return "OakSapling";
        case BlockType::OakLeaves:
            return "OakLeaves";
        case BlockType::OakWood:
            return "OakWood";
        case BlockType::TilledDirt:
            return "TilledDirt";
        case BlockType::WheatSeeds:
            return "WheatSeeds";
        case BlockType::YewWood:
            return "YewWood";
        case BlockType::Wheat:
            return "Wheat";
        case BlockType::Furnace:
            return "Furnace";
        case BlockType::OakChest:
            return "OakChest";
        case BlockType::StoneChest:
            return "StoneChest";
        case BlockType::FurnaceLit:
            return "FurnaceLit";
        case BlockType::SavanaDecoration:
            return "SavanaDecoration";
        case BlockType::SavanaGrass:
            return "SavanaGrass";
        case BlockType::WoodenDoor:
            return "WoodenDoor";
        case BlockType::Snow:
            return "Snow";
        case BlockType::Bedrock:
            return "Bedrock";
        case BlockType::Gravel:
            return "Gravel";
        case BlockType::Lava:
            return "Lava";
        case BlockType::Coal:
            return "Coal";
        case BlockType::Gold:
            return "Gold";
        case BlockType::Diamond:
            return "Diamond";
        case BlockType::Iron:
            return "Iron";
        case BlockType::GrassDecoration:
            return "GrassDecoration";
        case BlockType::StoneSteps:
            return "StoneSteps";
        case BlockType::FencePost:
            return "FencePost";
        case BlockType::FenceRailing:
            return "FenceRailing";
        case BlockType::WoodenSteps:
            return "WoodenSteps";
        case BlockType::CornerSteps:
            return "CornerSteps";
        case BlockType::Poppy:
            return "Poppy";
        case BlockType::WoodenLadder:
            return "WoodenLadder";
        case BlockType::AlternateGrassDecoration:
            return "AlternateGrassDecoration";
        case BlockType::StoneDoor:
            return "StoneDoor";
        case BlockType::OakWoodVines:
            return "OakWoodVines";
        case BlockType::DryDirt:
            return "DryDirt";
        case BlockType::Torch:
            return "Torch";
        case BlockType::Tulip:
            return "Tulip";
        case BlockType::Rails:
            return "Rails";
        case BlockType::CurvedRails:
            return "CurvedRails";
        case BlockType::PoweredRail:
            return "PoweredRail";
        case BlockType::SlopedRails:
            return "SlopedRails";
        case BlockType::Glass:
            return "Glass";
        case BlockType::Cobblestone:
            return "Cobblestone";
        case BlockType::SnowCap:
            return "SnowCap";
        case BlockType::Minecart:
            return "Minecart";
        case BlockType::Cactus:
            return "Cactus";
        case BlockType::Seaweed:
            return "Seaweed";
        case BlockType::GrassNew:
            return "GrassNew";
        case BlockType::SpruceLeaves:
            return "SpruceLeaves";
        case BlockType::SpruceLog:
            return "SpruceLog";
        case BlockType::JungleLog:
            return "JungleLog";
        case BlockType::JungleLeaves:
            return "JungleLeaves";
        case BlockType::AcaciaPlank:
            return "AcaciaPlank";
        case BlockType::BirchPlank:
            return "BirchPlank";
        case BlockType::DarkOakPlank:
            return "DarkOakPlank";
        case BlockType::JunglePlank:
            return "JunglePlank";
        case BlockType::OakPlank:
            return "OakPlank";
        case BlockType::SprucePlank:
            return "SprucePlank";
        // Has a name so that the switch handles every enumerator, but the scan in ParseBlockType
        // ends at 68 and never compares with it.
        case BlockType::Last:
            return "Last";
    }
    // Reached by numbers outside the list, such as -1 or 70. This view has a null data pointer, so
    // test empty() before passing it to code that expects a C string.
    return {};
}

// Inverse of BlockTypeName; Last is not a block and is not parsed.
constexpr std::optional<BlockType> ParseBlockType(std::string_view name) {
    // A lookup tries up to 69 names in numeric order, so keep the result instead of parsing the
    // same name repeatedly.
    for (int i = 0; i < BlockTypeCount; ++i) {
        // The match is exact and case-sensitive: "Dirt" is found at i = 4, "dirt" nowhere. A gap
        // in the numbering would yield an empty name here, and an empty input would then match
        // that unused number.
        if (BlockTypeName(static_cast<BlockType>(i)) == name) return static_cast<BlockType>(i);
    }
    // Unknown names, an empty name and "Last" all end here, which leaves the choice of a
    // replacement to the caller.
    return std::nullopt;
}

}  // namespace Kestrovan
