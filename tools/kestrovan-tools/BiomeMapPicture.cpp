/*
 * Samples one chain of biome layers over a square centred on the origin and turns each cell into
 * an RGB pixel and a tally per value. DrawBiomeMap picks the chain, walks the square in tiles and
 * takes each colour from the biome table or, failing that, from ValueColour. WritePng then encodes
 * the finished buffer, relying on its unpadded rows of size * 3 bytes.
 */
#include "BiomeMapPicture.h"

#include <stb_image_write.h>

#include <algorithm>

#include "generation/BiomeManager.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan::Tools {

namespace {

constexpr int Tile = 256;

std::array<std::uint8_t, 3> ValueColour(int v) {
    if (v == 0) return {24, 48, 128};
    if (v == -1) return {0, 0, 0};
    if (v == 7) return {70, 140, 255};
    // A stable scatter of other values over bright colours.
    std::uint32_t h = static_cast<std::uint32_t>(v) * 2654435761u;
    h ^= h >> 15;
    // 0xBF is 191, so each channel lands between 64 and 255 and the narrowing to a byte loses
    // nothing.
    return {static_cast<std::uint8_t>(64 + (h & 0xBF)), static_cast<std::uint8_t>(64 + ((h >> 8) & 0xBF)),
            static_cast<std::uint8_t>(64 + ((h >> 16) & 0xBF))};
}

}  // namespace

MapPicture DrawBiomeMap(Biomes::BiomeManager& manager, int size, int layer, bool byId) {
    MapPicture picture;
    picture.size = size;
    picture.rgb.assign(static_cast<std::size_t>(size) * size * 3, 0);
    BiomeLayerPtr chain;
    if (layer >= 0) {
        // An entry past the end leaves chain null, and the caller gets an all-black picture with
        // empty counts.
        if (layer < static_cast<int>(manager.generatedLayers.size())) chain = manager.generatedLayers[layer];
    } else {
        chain = manager.biomeMap->GeneratedBiomes();
        byId = true;
    }
    if (!chain) return picture;
    const int origin = -size / 2;
    for (int tz = 0; tz < size; tz += Tile) {
        for (int tx = 0; tx < size; tx += Tile) {
            // With size 600 the tile at tx 512, tz 0 still asks for a side of 256 and the loops
            // keep 88 columns; the corner tile at 512, 512 asks for 88.
            const int side = std::min(Tile, std::max(size - tx, size - tz));  // square tiles, clipped below
            // The previous tile has been fully copied into the picture by now, so nothing here
            // still needs its values.
            LayerArrayPool::ReleaseAll();
            const auto values = chain->GetValues(origin + tx, origin + tz, side);
            for (int row = 0; row < side && tz + row < size; ++row) {
                for (int col = 0; col < side && tx + col < size; ++col) {
                    const int raw = values[static_cast<std::size_t>(col + row * side)];
                    const int key = byId ? Biomes::RawBiomeData::ExtractID(raw) : raw;
                    ++picture.counts[key];
                    std::array<std::uint8_t, 3> colour = ValueColour(key);
                    if (byId && key >= 0 && key < static_cast<int>(manager.biomes.size()) &&
                        manager.biomes[key]) {
                        colour = manager.biomes[key]->mapColour;
                    }
                    const std::size_t p = (static_cast<std::size_t>(tz + row) * size + (tx + col)) * 3;
                    std::copy(colour.begin(), colour.end(),
                              picture.rgb.begin() + static_cast<std::ptrdiff_t>(p));
                }
            }
        }
    }
    return picture;
}

bool WritePng(const std::string& path, const MapPicture& picture) {
    return stbi_write_png(path.c_str(), picture.size, picture.size, 3, picture.rgb.data(),
                          picture.size * 3) != 0;
}

}  // namespace Kestrovan::Tools
