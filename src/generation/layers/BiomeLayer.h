#pragma once
// Base of the biome layer chain. A layer answers the values of the square of cells whose lowest
// corner is (x, z) and whose side is size; entry [col + row * size] belongs to cell
// (x + col, z + row). Results come from LayerArrayPool and stay valid until its next ReleaseAll;
// callers never write into a source's result.
//
// Per-cell draws are reseeded from the world seed and the cell's world coordinates, so a cell's
// value never depends on which cells were computed before it. A layer's cellSeed is plain state:
// one chain is queried by one thread at a time.
#include <cstdint>
#include <memory>
#include <span>

namespace Kestrovan {

class BiomeLayer {
public:
    static constexpr std::int64_t MixMultiplier = 7809854195907890300LL;
    static constexpr std::int64_t MixAddend = 2911695393275280293LL;
    static constexpr std::int64_t ConstructorMultiplier = 6364136223846793005LL;
    static constexpr std::int64_t ConstructorAddend = 1442695040888963407LL;

    explicit BiomeLayer(std::int64_t seed);
    virtual ~BiomeLayer() = default;
    BiomeLayer(const BiomeLayer&) = delete;
    BiomeLayer& operator=(const BiomeLayer&) = delete;

    // Prepares the source chain first (bottom up), then mixes this layer's world seed.
    virtual void ApplyWorldSeed(std::int64_t worldSeed);
    // At least size * size entries; size must be at least 1.
    virtual std::span<const int> GetValues(int x, int z, int size) = 0;
    // Value shared by most of the four; a draw only when no rule decides.
    virtual int PickMajority(int a, int b, int c, int d);

    void SeedCell(std::int64_t x, std::int64_t z);
    // In [0, bound); always advances the cell state. A bound below 1 is rejected when the chain is
    // built; here it gives 0 instead of dividing by zero.
    int RandomBelow(int bound);
    int PickOne(int a, int b) { return RandomBelow(2) == 0 ? a : b; }
    int PickOne(int a, int b, int c, int d);

    // s * (s * m + a) + k, wrapping in 64 bits.
    static constexpr std::int64_t Mix(std::int64_t s, std::int64_t k, std::int64_t m = MixMultiplier,
                                      std::int64_t a = MixAddend) {
        const auto us = static_cast<std::uint64_t>(s);
        return static_cast<std::int64_t>(
            us * (us * static_cast<std::uint64_t>(m) + static_cast<std::uint64_t>(a)) +
            static_cast<std::uint64_t>(k));
    }

    std::int64_t layerSeed = 0;
    std::int64_t worldLayerSeed = 0;
    std::int64_t cellSeed = 0;
    std::shared_ptr<BiomeLayer> source;
};

using BiomeLayerPtr = std::shared_ptr<BiomeLayer>;

}  // namespace Kestrovan
