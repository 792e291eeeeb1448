#pragma once
// Collision shape of a block.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kestrovan {

enum class ColliderType : std::int32_t {
    None = 0,
    Cube = 1,
    Mesh = 2,
};

constexpr std::string_view ColliderTypeName(ColliderType value) {
    switch (value) {
        case ColliderType::None:
            return "None";
        case ColliderType::Cube:
            return "Cube";
        case ColliderType::Mesh:
            return "Mesh";
    }
    return {};
}

constexpr std::optional<ColliderType> ParseColliderType(std::string_view name) {
    for (int i = 0; i <= 2; ++i) {
        if (ColliderTypeName(static_cast<ColliderType>(i)) == name) return static_cast<ColliderType>(i);
    }
    return std::nullopt;
}

}  // namespace Kestrovan
