#pragma once
// Pictures of the biome chain: one pixel per cell, queried in tiles so that large maps do not
// need whole-map scratch arrays.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kestrovan::Biomes {
class BiomeManager;
}

namespace Kestrovan::Tools {

struct MapPicture {
    int size = 0;
    std::vector<std::uint8_t> rgb;       // size * size * 3
    std::map<int, std::int64_t> counts;  // biome id (or layer value) -> cells
};

// The final chain as biomes, centred on (0, 0). layer >= 0 draws that chain entry's values
// instead; byId colours them as biome ids.
MapPicture DrawBiomeMap(Biomes::BiomeManager& manager, int size, int layer, bool byId);

bool WritePng(const std::string& path, const MapPicture& picture);

}  // namespace Kestrovan::Tools
