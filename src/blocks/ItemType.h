/*
 * Plain numbering of items, with no name table or parser beside it, so nothing here turns an item
 * into text or back.
 */
#pragma once
// What an item is. The numbers are stored with inventories and dropped items.
#include <cstdint>

namespace Kestrovan {

enum class ItemType : std::int32_t {
    None = 0,
    StoneAxe = 1,
    StoneSpade = 2,
    StoneSword = 3,
    OakStick = 4,
    Block = 5,
    StonePickaxe = 6,
    Coal = 7,
    IronBar = 8,
    GoldBar = 9,
    Bucket = 10,
    // Item numbers differ from block numbers even under equal names: Minecart is 29 as an item but
    // 55 as a block, so map between them explicitly.
    BucketOfWater = 11,
    IronPickaxe = 12,
    IronAxe = 13,
    IronSpade = 14,
    Sheers = 15,
    IronHoe = 16,
    StoneHoe = 17,
    IronSword = 18,
    WheatSeeds = 19,
    Wheat = 20,
    Vines = 21,
    Hamburger = 22,
    Banana = 23,
    Apple = 24,
    Orange = 25,
    Steak = 26,
    Watermelon = 27,
    Potion = 28,
    Minecart = 29,
    Experience = 30,
    Helmet = 31,
    Legs = 32,
    Boots = 33,
    ChestPlate = 34,
    LeatherVest = 35,
    LeatherGloves = 36,
    Last = 37,
};

}  // namespace Kestrovan
