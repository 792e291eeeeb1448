#pragma once
// Queries against the current PhysicsWorld. Layer masks take bit `1u << layer` for each layer to
// consider; a collider's layer is its object's layer at the time of the query, and triggers count
// like any other collider whose layer is in the mask. Without a world nothing is hit.
// Main thread only.
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit within maxDistance along direction (any length but zero).
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = Infinity,
                                             std::uint32_t layerMask = LayerMask::Everything);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit);

    // The current world's gravity; (0, -9.81, 0) without a world. Setting it without a world
    // keeps the value for the next world made.
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
};

}  // namespace engine
