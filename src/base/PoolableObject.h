#pragma once
// Base of scene objects that are reused from an ObjectPool instead of being destroyed (chunks,
// falling blocks, lights, herds, animals, dropped items, inventory entries).
#include <cstdint>

#include "engine/core/Component.h"

namespace Kestrovan {

class PoolableObject : public engine::Component {
public:
    // Slot in the owning pool; rewritten by the pool every time it hands the object out.
    std::int32_t poolIndex = 0;

    // The standard pool callbacks: a free object is hidden, a reused one shown again.
    static void DeactivateWhenFree(PoolableObject& object);
    static void ActivateWhenReused(PoolableObject& object);

protected:
    PoolableObject() = default;
    PoolableObject(const PoolableObject&) = default;
};

}  // namespace Kestrovan
