#pragma once
// Fires arrows from a round-robin pool of maxActiveArrows. Nothing in the game's own code shoots:
// ShootArrow is the entry point for the scene's content. Slots hold weak references, since an
// arrow stuck to something is destroyed with it. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Arrow;
class Chunk;

class ArrowManager : public engine::Cloneable<ArrowManager> {
public:
    static inline ArrowManager* Instance = nullptr;

    engine::WeakRef<engine::GameObject> arrowPrefab;
    std::int32_t maxActiveArrows = 100;
    // Seconds after firing before an arrow's collider is switched on.
    float FriendlyFire = 0.05f;

    ArrowManager() = default;
    ArrowManager(const ArrowManager& other);
    ~ArrowManager() override;

    void Start() override;
    void OnDestroy() override;

    // Fires one arrow from that pose. The arrows in flight stay where they are: they are the
    // manager's children, so the shot is aimed from a child of the manager, not the manager.
    void ShootArrow(const engine::Vector3& position, const engine::Quaternion& rotation, float force);
    // The pool step of a shot from the manager's own pose: the arrow of the next slot, made if
    // the slot has none.
    void Fire(float force);

    std::int32_t nextArrow() const { return next; }
    // The arrow in a slot; null for a slot not filled yet or whose arrow was destroyed.
    Arrow* ArrowInSlot(std::int32_t slot) const;
    std::int32_t PooledCount() const { return static_cast<std::int32_t>(arrows.size()); }

    // Arrows stuck in a chunk going back to the pool come back to this one, switched off:
    // the chunk object is reused elsewhere and would carry them along.
    void ReleaseChunk(Chunk& chunk);

    // The arrow object template: a thin box, a body swept against fast tunnelling, an Arrow.
    static engine::GameObject& CreateTemplate();

private:
    Arrow* MakeArrow();
    engine::Transform& Origin();

    engine::WeakRef<engine::GameObject> origin;
    std::vector<engine::WeakRef<Arrow>> arrows;
    std::int32_t next = 0;
};

}  // namespace Kestrovan
