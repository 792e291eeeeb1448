/*
 * Turns an item type into its picture: Name gives the file name without extension, and Get loads
 * that file on first request and keeps the sprite for later calls. The cache is shared by all
 * callers and has no lock, so calls must not overlap between threads.
 */
#include "items/ItemIcons.h"

#include <array>
#include <filesystem>
#include <optional>

#include "BuildPaths.h"

namespace Kestrovan {

// The views point at string literals and stay valid for the whole run. Each name must match a PNG
// file in art/items.
std::string_view ItemIcons::Name(ItemType type) {
    switch (type) {
        case ItemType::StoneAxe:
            return "stone_axe";
        case ItemType::StoneSpade:
            return "stone_shovel";
        case ItemType::StoneSword:
            return "stone_sword";
        case ItemType::OakStick:
            return "stick";
        case ItemType::StonePickaxe:
            return "stone_pickaxe";
        case ItemType::Coal:
            return "coal";
        case ItemType::IronBar:
            return "iron_ingot";
        case ItemType::GoldBar:
            return "gold_ingot";
        case ItemType::Bucket:
            return "bucket";
        case ItemType::BucketOfWater:
            return "water_bucket";
        case ItemType::IronPickaxe:
            return "iron_pickaxe";
        case ItemType::IronAxe:
            return "iron_axe";
        case ItemType::IronSpade:
            return "iron_shovel";
        // Picture names need not follow the item's name: this one uses flint, and Orange further
        // down uses potato.
        case ItemType::Sheers:
            return "flint";
        case ItemType::IronHoe:
            return "iron_hoe";
        case ItemType::StoneHoe:
            return "stone_hoe";
        case ItemType::IronSword:
            return "iron_sword";
        case ItemType::WheatSeeds:
            return "seeds";
        case ItemType::Wheat:
            return "wheat";
        case ItemType::Vines:
            return "string";
        case ItemType::Hamburger:
            return "bread";
        case ItemType::Banana:
            return "carrot";
        case ItemType::Apple:
            return "apple";
        case ItemType::Orange:
            return "potato";
        case ItemType::Steak:
            return "cooked_meat";
        case ItemType::Watermelon:
            return "raw_meat";
        case ItemType::Potion:
            return "potion";
        case ItemType::Minecart:
            return "minecart";
        case ItemType::Helmet:
            return "iron_helmet";
        case ItemType::Legs:
            return "iron_leggings";
        case ItemType::Boots:
            return "iron_boots";
        case ItemType::ChestPlate:
            return "iron_chestplate";
        case ItemType::LeatherVest:
            return "leather_chestplate";
        case ItemType::LeatherGloves:
            return "leather";
        // None, Block and Experience end up here; Get takes the empty name as having no picture
        // and returns null.
        default:
            return {};
    }
}

const engine::Sprite* ItemIcons::Get(ItemType type) {
    static std::array<std::optional<engine::Sprite>, static_cast<std::size_t>(ItemType::Last)> loaded;
    const auto i = static_cast<std::size_t>(type);
    // Must come before the cache is indexed; Last itself is already out of range.
    if (i >= loaded.size()) return nullptr;
    const std::string_view name = Name(type);
    if (name.empty()) return nullptr;
    // The entry stays filled even when its texture is missing, so the file is not tried again and
    // callers can receive a sprite without a texture. A picture 32 pixels wide gets 32 pixels per
    // unit.
    if (!loaded[i]) {
        loaded[i] = engine::Sprite::Load(std::filesystem::path(KV_BUILD_DIR) / "art" / "items" /
                                         (std::string(name) + ".png"));
        // In the world a picture is one unit wide (the interface sizes by its rectangles).
        if (loaded[i]->texture) loaded[i]->pixelsPerUnit = static_cast<float>(loaded[i]->texture->width());
    }
    // The array is static and its entries are not reset, so the pointer stays valid after the
    // call.
    return &*loaded[i];
}

}  // namespace Kestrovan
