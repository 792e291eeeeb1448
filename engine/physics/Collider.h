#pragma once
// Base of the colliders. An enabled collider on an active object takes part in the current
// PhysicsWorld: as a fixed obstacle that game code may move (the world reads the object's pose
// before every step and query), or as the shape of the Rigidbody on the same object. Its layer is
// its object's layer. Triggers block nothing; they are found only by ray casts whose mask holds
// their layer. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;

namespace engine {

class ColliderShape;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    // The body this collider shapes, if its object has an enabled Rigidbody in the same world.
    Rigidbody* attachedRigidbody() const { return body; }
    // Built and in a world (an empty mesh has no shape).
    bool hasShape() const { return placed; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Copies the settings; a copy has no shape until it is enabled in a world.
    Collider(const Collider& other);

    // The shape in the object's space with the object's world scale applied; null for none.
    virtual std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const = 0;
    // Where the shape's centre sits in the object's space, before scale.
    virtual Vector3 ShapeCenter() const { return Vec3::zero; }
    // What BuildShape reads changed behind the setters' back (a mesh edited in place).
    virtual bool ShapeSourceChanged() const { return false; }
    // Called once a shape was built from the current source.
    virtual void ShapeBuilt() {}
    // A setting changed that shapes the collider: it is rebuilt before the next step or query.
    void MarkShapeDirty();
    // The world it is in (null while disabled or without a world) and its own Bullet object there.
    PhysicsWorld* physicsWorld() const { return world; }
    const btCollisionObject* bulletObject() const { return object.get(); }

private:
    friend class PhysicsWorld;

    static constexpr std::uint64_t NeverSynced = std::numeric_limits<std::uint64_t>::max();

    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;
    std::unique_ptr<ColliderShape> built;
    std::unique_ptr<btCollisionObject> object;  // its own, while no body carries the shape
    std::size_t worldIndex = 0;
    std::uint64_t syncedStamp = NeverSynced;
    std::uint64_t ownStamp = NeverSynced;  // where the physics layer itself last put it
    Vector3 syncedScale{std::numeric_limits<float>::quiet_NaN()};
    bool shapeDirty = true;
    bool placed = false;
    bool trigger = false;
};

}  // namespace engine
