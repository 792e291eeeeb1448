#pragma once
// Object layers by name. The table is fixed: layer numbers are part of scenes and hit tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int LayerCount = 32;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }  // NOLINT: masks combine as ints
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (value >> layer) & 1u;
    }

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or out of range.
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
};

}  // namespace engine
