/*
 * Provides the seeding and random draws that the layers share. Seeds pass through three stages:
 * the constructor makes layerSeed, ApplyWorldSeed derives worldLayerSeed from it, and SeedCell
 * derives cellSeed from that. Draws are repeatable only after the last two have run in this order.
 */
#include "generation/layers/BiomeLayer.h"

namespace Kestrovan {

BiomeLayer::BiomeLayer(std::int64_t seed) : layerSeed(seed) {
    for (int i = 0; i < 3; ++i) layerSeed = Mix(layerSeed, seed, ConstructorMultiplier, ConstructorAddend);
}

void BiomeLayer::ApplyWorldSeed(std::int64_t worldSeed) {
    // Starts afresh from worldSeed, so applying a seed again, or reaching a shared layer twice,
    // gives the same state.
    worldLayerSeed = worldSeed;
    if (source) source->ApplyWorldSeed(worldSeed);
    for (int i = 0; i < 3; ++i) worldLayerSeed = Mix(worldLayerSeed, layerSeed);
}

void BiomeLayer::SeedCell(std::int64_t x, std::int64_t z) {
    cellSeed = worldLayerSeed;
    cellSeed = Mix(cellSeed, x);
    cellSeed = Mix(cellSeed, z);
    cellSeed = Mix(cellSeed, x);
    cellSeed = Mix(cellSeed, z);
}

int BiomeLayer::RandomBelow(int bound) {
    int r = 0;
    if (bound >= 1) {
        r = static_cast<int>((cellSeed >> 24) % bound);
        // The remainder of a negative seed is negative: with bound 5, -2 becomes 3.
        if (r < 0) r += bound;
    }
    cellSeed = Mix(cellSeed, worldLayerSeed);
    return r;
}

int BiomeLayer::PickOne(int a, int b, int c, int d) {
    switch (RandomBelow(4)) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return d;
    }
}

// A lone pair wins, as in 1, 1, 2, 3; two pairs such as 1, 1, 2, 2, or four different values, go
// to the draw.
int BiomeLayer::PickMajority(int a, int b, int c, int d) {
    if (b == c && c == d) return b;
    if (a == b && (b == c || b == d)) return a;
    if (a == c && a == d) return a;
    if (a == b && c != d) return a;
    if (a == c && b != d) return a;
    if (a == d && b != c) return a;
    if (b == c && a != d) return b;
    if (b == d && a != c) return b;
    if (c == d && a != b) return c;
    return PickOne(a, b, c, d);
}

}  // namespace Kestrovan
