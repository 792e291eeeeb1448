#pragma once
// The Bullet world behind colliders, bodies, ray casts and character controllers. Added to the
// Engine as a system, it steps the bodies in FixedStep. Game code moves objects through their
// transforms at any time (teleports, re-placed pooled objects) and edits meshes in place: the
// world takes such changes in before every step and query, looking at each collider only when a
// transform or mesh changed somewhere since it last looked. One world is current at a time (the
// newest); colliders and bodies join it when enabled. After each step the components of both
// objects of a pair in which one side is a body the world moves hear OnCollisionEnter when they
// began touching, OnCollisionStay while they still touch and OnCollisionExit when they parted;
// enter and stay carry the contact points, each normal pointing toward the receiving body.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld final : public EngineSystem {
public:
    // Takes in the colliders and bodies that are already enabled.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();
    // What a new world starts with.
    inline static Vector3 defaultGravity{0.0f, -9.81f, 0.0f};

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);

    void FixedStep(float step) override;
    // Routes a press on a collider (ColliderPresses).
    void EarlyUpdate() override;
    // Takes in moved objects, edited meshes and changed settings now.
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      std::uint32_t layerMask);

    // For the physics layer's own queries.
    btCollisionWorld& bulletWorld();
    static Collider* ColliderOf(const btCollisionObject& object);
    // A triangle's face normal in world space, for colliders made of triangles.
    static std::optional<Vector3> FaceNormal(const btCollisionObject& object, int part, int triangle);
    // Ignored by queries of the character controller: triggers and bodies that detect no collisions.
    static bool Blocks(const btCollisionObject& object);
    // The physics layer moves an object itself: when nothing else changed since the last sync, the
    // collider's pose is updated alone instead of looking at every collider next time.
    void MoveOwnObject(Collider& collider, const Vector3& position);
    // Counts changes to the colliders' poses and shapes seen by syncs and steps, leaving out the
    // physics layer's own moves: equal readings mean nothing new can overlap a mover.
    std::uint64_t geometryVersion() const { return geometryChanges; }

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    // From a destructor, the object may be half torn down: no other collider of it is looked for
    // and its transform chain is left alone.
    void Remove(Collider& collider, bool fromDestructor = false);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body, bool fromDestructor = false);
    void MarkChanged() { scanNeeded = true; }
    // Registered items know their place in the list, so leaving it takes no search.
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T& item);

    bool InSync() const;
    void SyncCollider(Collider& collider, bool meshesChanged);
    void SyncBody(Rigidbody& body);
    void Place(Collider& collider);
    void TakeOut(Collider& collider);
    void PlaceBody(Rigidbody& body);
    void TakeOutBody(Rigidbody& body);
    void SetPose(Collider& collider, const Vector3& position, const Quaternion& rotation,
                 const Vector3& scale);
    void Bind(Rigidbody& body);
    void Unbind(Rigidbody& body);
    void WriteBack(Rigidbody& body);
    // Tells both sides of every pair that began touching in the last step.
    void ReportContacts();

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // Pairs touching after the last step, ordered, to tell the new ones and the parted ones. The
    // colliders are held weakly: an object may be gone by the next step.
    struct Touching {
        std::pair<const btCollisionObject*, const btCollisionObject*> pair;
        WeakRef<Collider> first;
        WeakRef<Collider> second;
        friend bool operator<(const Touching& a, const Touching& b) { return a.pair < b.pair; }
    };
    std::vector<Touching> touching;
    std::uint64_t seenTransforms = 0;
    std::uint64_t seenMeshes = 0;
    std::uint64_t geometryChanges = 0;
    bool scanNeeded = true;
};

}  // namespace engine
