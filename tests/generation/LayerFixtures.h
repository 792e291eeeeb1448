#pragma once
// Small source layers with known values, for checking what a layer does with them.
#include <functional>
#include <vector>

#include "generation/layers/BiomeLayer.h"
#include "generation/layers/LayerArrayPool.h"

namespace Kestrovan::Testing {

struct Query {
    int x, z, size;
};

// Values from a function of the world cell; remembers every query it was asked.
class FunctionLayer : public BiomeLayer {
public:
    explicit FunctionLayer(std::function<int(int, int)> value) : BiomeLayer(0), value(std::move(value)) {}
    std::span<const int> GetValues(int x, int z, int size) override {
        queries.push_back({x, z, size});
        const std::span<int> r = LayerArrayPool::Acquire(size * size);
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col) r[col + row * size] = value(x + col, z + row);
        return r;
    }
    std::function<int(int, int)> value;
    std::vector<Query> queries;
};

inline std::shared_ptr<FunctionLayer> Grid(std::function<int(int, int)> value) {
    return std::make_shared<FunctionLayer>(std::move(value));
}

// A copy of the values, safe past the next ReleaseAll.
inline std::vector<int> Values(BiomeLayer& layer, int x, int z, int size) {
    const auto v = layer.GetValues(x, z, size);
    return {v.begin(), v.begin() + size * size};
}

}  // namespace Kestrovan::Testing
