#pragma once
// The interface sprites the build paints into art/ui/, each loaded once and shared. A missing
// file gives the missing-texture pattern (the loader logs it). Main thread only.
#include <string_view>

#include "blocks/BlockType.h"
#include "engine/render/Sprite.h"
#include "items/ItemEnums.h"

namespace Kestrovan::Screens {

class ScreenArt {
public:
    // "slot" reads art/ui/slot.png.
    static const engine::Sprite& Get(std::string_view name);
    // The icon of an item or block under art/icons or art/items; nullptr when there is none.
    static const engine::Sprite* Icon(std::string_view name);
    // The picture of a stack: a block's front tile, an item's painted icon; nullptr when the
    // art has none (the caller shows a plain square).
    static const engine::Sprite* ItemIcon(ItemType type, BlockType block);
};

}  // namespace Kestrovan::Screens
