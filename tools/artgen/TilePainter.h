#pragma once

#include "Image.h"

#include <string_view>

namespace artgen {

// Draws one block tile from its name alone, so a new name in textures.json needs no new code
// unless it wants its own look: unknown names fall back to a labelled checker pattern.
Image PaintTile(std::string_view name, int size);

// True when the tile is a see-through sprite (flowers, crops, rails...) rather than a cube face;
// icons draw those flat instead of as a cube.
bool IsSpriteTile(std::string_view name);

}  // namespace artgen
