/*
 * Translates between layer names and numbers by a linear search of one small constant table, and
 * builds bit masks from names.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
struct NamedLayer {
    int number;
    std::string_view name;
};
// User layers start at 8, leaving the low numbers to the engine.
constexpr std::array<NamedLayer, 8> Layers{{
    {0, "Default"},
    {8, "World"},
    {9, "Triggers"},
    {10, "Animals"},
    {11, "HiddenMeshes"},
    {12, "Ground"},
    {13, "CarriedItem"},
    {14, "Debug"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const NamedLayer& layer : Layers)
        if (layer.name == name) return layer.number;
    return -1;
}

std::string LayerMask::LayerToName(int number) {
    for (const NamedLayer& layer : Layers)
        if (layer.number == number) return std::string(layer.name);
    return {};
}

// For "World" and "Ground" the bits are 1 << 8 = 256 and 1 << 12 = 4096, giving 4352.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int number = NameToLayer(name);
        // The check keeps -1 out of the shift, which is undefined for negative counts.
        if (number >= 0) mask |= 1u << number;
    }
    return mask;
}

}  // namespace engine
