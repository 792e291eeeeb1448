#pragma once
// The generated picture of each item kind (art/items/<name>.png of the build): its name, and
// the sprite, loaded once and kept. Kinds without a picture of their own borrow a near one;
// None, Block and Experience have none. Main thread only.
#include <string_view>

#include "blocks/ItemType.h"
#include "engine/render/Sprite.h"

namespace Kestrovan {

class ItemIcons {
public:
    // Empty for a kind without a picture.
    static std::string_view Name(ItemType type);
    // Nullptr for a kind without a picture; a missing file gives the missing-texture pattern.
    static const engine::Sprite* Get(ItemType type);
};

}  // namespace Kestrovan
