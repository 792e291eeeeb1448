#pragma once
// What the pointer carrier needs of the interface canvas it moves across: the interface tree
// implements it. Main thread only.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Kestrovan {

class PointerCanvas {
public:
    virtual ~PointerCanvas() = default;

    // A screen point (pixels from the bottom-left) as a point of the canvas rectangle's local
    // plane, seen through the canvas's world camera; none when that plane is not hit.
    virtual std::optional<glm::vec2> ScreenToLocalPoint(const glm::vec2& screen) const = 0;
    // A local point of that plane in world space, through the canvas's transform.
    virtual glm::vec3 LocalToWorldPoint(const glm::vec2& local) const = 0;
};

}  // namespace Kestrovan
