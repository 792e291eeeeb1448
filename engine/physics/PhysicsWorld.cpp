/*
 * Mirrors the engine's colliders and rigidbodies into a Bullet world, steps it, and carries poses
 * and contacts back. Adding, removing or moving something just leaves marks (dirty flags, stamps,
 * change counters); SyncTransforms later turns them into Bullet objects, and both FixedStep and
 * Raycast call it before they touch the simulation. A collider either has a fixed Bullet object of
 * its own or lends its shape to one rigidbody, not both at once. Bullet holds raw pointers to
 * shapes and objects, so these are taken out of its world before they are replaced or freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderPresses.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

PhysicsWorld* current = nullptr;

// Fixed obstacles never pair with each other; triggers pair with nothing (they only answer rays).
constexpr int FixedGroup = btBroadphaseProxy::StaticFilter;
// The static bit is cleared from the mask. Bullet makes a pair when each side's mask accepts the
// other's group, so one refusal is enough.
constexpr int FixedMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int DynamicMask = btBroadphaseProxy::AllFilter;
constexpr int SilentGroup = btBroadphaseProxy::SensorTrigger;
// A zero mask refuses partners even though DynamicMask accepts every group.
constexpr int SilentMask = 0;

// Looks at the descendants, not at t itself. A move made by physics may be marked as seen only if
// no collider further down moved along with it.
bool HasCollidersBelow(const Transform& t) {
    for (const Transform* child : t.children()) {
        if (child->gameObject().GetComponent<Collider>() || HasCollidersBelow(*child)) return true;
    }
    return false;
}

class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : ClosestRayResultCallback(from, to), mask(layerMask) {}

    // Replaces Bullet's group and mask test, which would hide the silent objects from rays. The
    // layer is read from the game object during the query, so changing it needs no sync. A body
    // without a collider has a null user pointer and is passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* collider = object ? PhysicsWorld::ColliderOf(*object) : nullptr;
        return collider && LayerMask(mask).Contains(collider->gameObject().layer);
    }

private:
    std::uint32_t mask;
};

}  // namespace

// Constant-time removal that does not keep the order: the last entry fills the gap and takes over
// its index. Removing A from [A, B, C] leaves [C, B] with C at index 0. The item must be in the
// list at its worldIndex.
template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    T* last = list.back();
    list[item.worldIndex] = last;
    last->worldIndex = item.worldIndex;
    list.pop_back();
}

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
    world->setGravity(ToBt(defaultGravity));
    // Fixed obstacles get their bounds updated when they move; recomputing all of them each step
    // would cost more than the step.
    world->setForceUpdateAllAabbs(false);
    current = this;
    // Components enabled before this world existed are taken in here. Colliders go first, so Bind
    // finds them listed when the bodies follow.
    for (Collider* collider : FindObjectsOfType<Collider>())
        if (collider->isActiveAndEnabled()) Add(*collider);
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>())
        if (body->isActiveAndEnabled()) Add(*body);
}

// Runs while the Bullet world still exists, so the objects can be detached from it. With the
// bodies gone first, removing a collider has no body left to rebind.
PhysicsWorld::~PhysicsWorld() {
    while (!bodies.empty()) Remove(*bodies.back());
    while (!colliders.empty()) Remove(*colliders.back());
    // A world made later may have taken this place; its pointer must stay.
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(world->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    world->setGravity(ToBt(value));
}

btCollisionWorld& PhysicsWorld::bulletWorld() {
    return *world;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object) {
    return static_cast<Collider*>(object.getUserPointer());
}

// Rotates the shape's own normal into world space. The basis is enough because the scale is
// already in the shape's vertices.
std::optional<Vector3> PhysicsWorld::FaceNormal(const btCollisionObject& object, int part, int triangle) {
    const Collider* collider = ColliderOf(object);
    if (!collider || !collider->built) return std::nullopt;
    const std::optional<Vector3> local = collider->built->FaceNormal(part, triangle);
    if (!local) return std::nullopt;
    return Vec3::Normalized(FromBt(object.getWorldTransform().getBasis() * ToBt(*local)));
}

bool PhysicsWorld::Blocks(const btCollisionObject& object) {
    const Collider* collider = ColliderOf(object);
    return collider && !collider->isTrigger() && !(collider->body && !collider->body->detect);
}

// Compares counters instead of walking the objects, which keeps repeated queries cheap while
// nothing changes.
bool PhysicsWorld::InSync() const {
    return !scanNeeded && Transform::watchedChangeCount() == seenTransforms &&
           Mesh::changeCount() == seenMeshes;
}

void PhysicsWorld::SyncTransforms() {
    if (InSync()) return;
    const bool meshesChanged = Mesh::changeCount() != seenMeshes;
    // Colliders go before bodies: SyncBody reads the shape and the synced scale that SyncCollider
    // leaves behind.
    for (Collider* collider : colliders) SyncCollider(*collider, meshesChanged);
    for (Rigidbody* body : bodies) SyncBody(*body);
    seenTransforms = Transform::watchedChangeCount();
    seenMeshes = Mesh::changeCount();
    scanNeeded = false;
}

void PhysicsWorld::SyncCollider(Collider& c, bool meshesChanged) {
    const Transform& t = c.transform();
    const std::uint64_t stamp = t.hierarchyStamp();
    bool rebuild = c.shapeDirty || (meshesChanged && c.ShapeSourceChanged());
    if (!rebuild && stamp == c.syncedStamp) return;
    // A move made through MoveOwnObject leaves its stamp in ownStamp and is not counted as changed
    // geometry; a rebuild is counted in either case.
    if (rebuild || stamp != c.ownStamp) ++geometryChanges;
    const Vector3 scale = t.lossyScale();
    // The scale is built into the shape, so a new scale needs a new shape, while a move or turn
    // needs just a new pose.
    if (scale != c.syncedScale) rebuild = true;
    if (rebuild) {
        // The Bullet object still points at the old shape, which is freed when built is assigned
        // below.
        TakeOut(c);
        if (c.body) TakeOutBody(*c.body);  // it points at the shape about to go
        c.built = c.BuildShape(scale);
        c.syncedScale = scale;
        c.shapeDirty = false;
        c.ShapeBuilt();
        if (c.body) c.body->dirty = true;
    }
    c.syncedStamp = stamp;
    // With a null shape the collider stays out of the Bullet world, but its stamp is recorded, so
    // the build is not tried again until something changes.
    if (c.body || !c.built) return;  // a body carries its collider's pose
    SetPose(c, t.position(), t.rotation(), scale);
    // Placed after the pose is set, so that it enters the broadphase with the right bounds.
    if (!c.placed) Place(c);
}

void PhysicsWorld::Place(Collider& c) {
    if (c.placed || c.body || !c.built) return;
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object;
    object.setCollisionShape(c.built->shape.get());
    object.setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (c.isTrigger())
        world->addCollisionObject(&object, SilentGroup, SilentMask);
    else
        world->addCollisionObject(&object, FixedGroup, FixedMask);
    c.placed = true;
}

void PhysicsWorld::TakeOut(Collider& c) {
    if (!c.placed) return;
    world->removeCollisionObject(c.object.get());
    c.placed = false;
}

void PhysicsWorld::SetPose(Collider& c, const Vector3& position, const Quaternion& rotation,
                           const Vector3& scale) {
    // The centre is given in unscaled local space. With position (3, 0, 0), no rotation, scale 2
    // and centre (0, 1, 0), the object lands at (3, 2, 0).
    const btTransform pose(ToBt(rotation), ToBt(position + rotation * (c.ShapeCenter() * scale)));
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    c.object->setWorldTransform(pose);
    c.object->setInterpolationWorldTransform(pose);
    // The world does not refresh the bounds of fixed objects by itself (see the constructor);
    // without this call, rays would be tested against the old place.
    if (c.placed) world->updateSingleAabb(c.object.get());
}

void PhysicsWorld::MoveOwnObject(Collider& c, const Vector3& position) {
    // Read before the move, since the move itself changes the counter that InSync compares.
    const bool clean = InSync();
    Transform& t = c.transform();
    t.SetPosition(position);
    // Set ahead of the early return, so that a later full sync still recognises this move as the
    // collider's own.
    c.ownStamp = t.hierarchyStamp();
    if (!clean || c.world != this || HasCollidersBelow(t)) return;  // the next sync looks at everything
    // Everything was in step before and nothing below carries a collider, so this move is the one
    // difference. Marking it as seen spares a walk over the whole world.
    seenTransforms = Transform::watchedChangeCount();
    c.syncedStamp = t.hierarchyStamp();
    if (c.built && !c.body) SetPose(c, position, t.rotation(), c.syncedScale);
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world == this) return;
    if (c.world) c.world->Remove(c);
    c.world = this;
    c.worldIndex = colliders.size();
    colliders.push_back(&c);
    c.transform().Watch();
    c.syncedStamp = Collider::NeverSynced;
    c.shapeDirty = true;
    ++geometryChanges;
    // A body takes one collider. The first to arrive claims it; further colliders of the same
    // object stay fixed objects of their own.
    if (Rigidbody* body = c.GetComponent<Rigidbody>(); body && body->world == this && !body->collider) {
        TakeOutBody(*body);
        body->collider = &c;
        c.body = body;
        body->dirty = true;
    }
    scanNeeded = true;
}

// Undoes Add and leaves the collider ready to be added again. With fromDestructor set, the
// transform is left alone and the body is not offered another collider.
void PhysicsWorld::Remove(Collider& c, bool fromDestructor) {
    if (c.world != this) return;
    TakeOut(c);
    if (!fromDestructor) c.transform().Unwatch();
    Rigidbody* body = c.body;
    if (body) {
        // The body uses this collider's shape, so it has to leave the Bullet world before built is
        // reset. The dirty flag makes SyncBody create a new one before it is placed again.
        TakeOutBody(*body);
        body->collider = nullptr;
        body->dirty = true;
        c.body = nullptr;
    }
    SwapRemove(colliders, c);
    c.world = nullptr;
    c.object.reset();
    c.built.reset();
    c.placed = false;
    c.shapeDirty = true;
    c.syncedStamp = Collider::NeverSynced;
    // Once this one is out, so that it cannot take itself back.
    if (body && !fromDestructor) Bind(*body);  // another collider of the object takes over
    ++geometryChanges;
    scanNeeded = true;
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (b.world == this) return;
    if (b.world) b.world->Remove(b);
    b.world = this;
    b.worldIndex = bodies.size();
    bodies.push_back(&b);
    b.transform().Watch();
    b.dirty = true;
    Bind(b);
    scanNeeded = true;
}

void PhysicsWorld::Remove(Rigidbody& b, bool fromDestructor) {
    if (b.world != this) return;
    // Also copies the velocities into the component, so they outlive the Bullet body and are there
    // if it is added again.
    TakeOutBody(b);
    if (!fromDestructor) b.transform().Unwatch();
    Unbind(b);
    b.body.reset();
    SwapRemove(bodies, b);
    b.world = nullptr;
    b.dirty = true;
    scanNeeded = true;
}

// Gives the body the first collider of its object that is in this world and has no body yet. If
// there is none, the body stays unbound and SyncBody gives it an empty shape.
void PhysicsWorld::Bind(Rigidbody& b) {
    for (Collider* c : b.gameObject().GetComponents<Collider>()) {
        if (c->world != this || c->body) continue;
        TakeOut(*c);
        c->body = &b;
        c->syncedStamp = Collider::NeverSynced;
        b.collider = c;
        b.dirty = true;
        return;
    }
}

void PhysicsWorld::Unbind(Rigidbody& b) {
    if (!b.collider) return;
    b.collider->body = nullptr;
    b.collider->syncedStamp = Collider::NeverSynced;  // back on its own object at the next sync
    b.collider = nullptr;
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
    const Transform& t = b.transform();
    const std::uint64_t stamp = t.hierarchyStamp();
    // A dirty body is created anew rather than patched, so shape, mass and flags come from one
    // consistent state. TakeOutBody saves the velocities and PlaceBody restores them.
    if (b.dirty) {
        TakeOutBody(b);
        const Collider* c = b.collider;
        btCollisionShape* shape = c && c->built ? c->built->shape.get() : nullptr;
        if (!shape) {
            if (!b.emptyShape) b.emptyShape = std::make_unique<btEmptyShape>();
            shape = b.emptyShape.get();
        }
        // Bullet treats zero mass as immovable. That is wanted for kinematic bodies; for others
        // the floor of 1e-6 keeps a mass of 0 from turning them static.
        const float mass = b.kinematic ? 0.0f : std::max(b.massValue, 1e-6f);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // Triangle meshes have no inertia; such a body moves without turning.
        if (mass > 0.0f && shape->isConvex()) shape->calculateLocalInertia(mass, inertia);
        b.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        btRigidBody& body = *b.body;
        body.setUserPointer(b.collider);
        int flags = body.getCollisionFlags();
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (!b.detect || (c && c->isTrigger())) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        if (!b.gravityOn) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Keeps Bullet from putting a kinematic body to sleep.
        if (b.kinematic) body.setActivationState(DISABLE_DEACTIVATION);
        if (b.rotationFrozen) body.setAngularFactor(0.0f);
        if (b.detection == CollisionDetectionMode::Continuous && shape != b.emptyShape.get()) {
            btVector3 low, high;
            shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 size = high - low;
            // Fast bodies are swept so they do not pass through thin obstacles. For bounds of 2 x
            // 0.5 x 1 the thinnest side is 0.5: sweeping starts at 0.25 of motion per step, with a
            // sphere of radius 0.2 that fits inside those bounds.
            const btScalar thinnest = std::min({size.x(), size.y(), size.z()});
            body.setCcdMotionThreshold(thinnest * 0.5f);
            body.setCcdSweptSphereRadius(thinnest * 0.4f);
        }
        // Forces the block below to run, since the new Bullet body has no pose yet.
        b.syncedStamp = Rigidbody::NeverSynced;
        b.dirty = false;
    }
    btRigidBody& body = *b.body;
    // True for a new body or a transform moved by something other than WriteBack, which records
    // its own stamp. Without that, each step's result would be pushed back in and would keep the
    // body awake.
    if (stamp != b.syncedStamp) {
        const Vector3 center = b.collider ? b.collider->ShapeCenter() * b.collider->syncedScale : Vec3::zero;
        const Quaternion rotation = t.rotation();
        const btTransform pose(ToBt(rotation), ToBt(t.position() + rotation * center));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        b.syncedStamp = stamp;
        ++geometryChanges;
        if (body.isInWorld()) world->updateSingleAabb(&body);
    }
    if (!body.isInWorld()) PlaceBody(b);
}

void PhysicsWorld::PlaceBody(Rigidbody& b) {
    btRigidBody& body = *b.body;
    const bool silent = !b.detect || (b.collider && b.collider->isTrigger());
    if (silent)
        world->addRigidBody(&body, SilentGroup, SilentMask);
    else if (b.kinematic)
        world->addRigidBody(&body, FixedGroup, FixedMask);
    else
        world->addRigidBody(&body, DynamicGroup, DynamicMask);
    if (!b.gravityOn) body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    if (!b.kinematic) {
        body.setLinearVelocity(ToBt(b.linear));
        body.setAngularVelocity(ToBt(b.angular));
    }
}

void PhysicsWorld::TakeOutBody(Rigidbody& b) {
    if (!b.body || !b.body->isInWorld()) return;
    // Velocities live in the component while the body is outside the world. A kinematic body
    // leaves the stored values untouched.
    if (!b.kinematic) {
        b.linear = FromBt(b.body->getLinearVelocity());
        b.angular = FromBt(b.body->getAngularVelocity());
    }
    world->removeRigidBody(b.body.get());
}

void PhysicsWorld::WriteBack(Rigidbody& b) {
    const btTransform& pose = b.body->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    const Vector3 center = b.collider ? b.collider->ShapeCenter() * b.collider->syncedScale : Vec3::zero;
    Transform& t = b.transform();
    // The reverse of the pose in SyncBody: Bullet's origin is the shape's centre, the transform's
    // is not. An origin of (3, 2, 0) with a rotated centre of (0, 2, 0) gives position (3, 0, 0).
    t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * center, rotation);
    // Both stamps are updated, so the next sync does not take this write for a move from outside.
    b.syncedStamp = t.hierarchyStamp();
    if (b.collider) b.collider->syncedStamp = b.syncedStamp;
}

void PhysicsWorld::EarlyUpdate() {
    ColliderPresses::Route();
}

void PhysicsWorld::FixedStep(float step) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(step > 0.0f)) return;
    SyncTransforms();
    for (Rigidbody* b : bodies) {
        if (b->kinematic || b->pendingForce == Vec3::zero) continue;
        b->body->applyCentralForce(ToBt(b->pendingForce));
        b->body->activate(true);
        b->pendingForce = Vec3::zero;
    }
    for (Rigidbody* b : bodies) {
        if (!b->moveTargetSet) continue;
        b->moveTargetSet = false;
        if (b->kinematic || !b->body) continue;
        // The solver carries the body toward the target and stops it at what it meets.
        const Vector3 center =
            b->collider ? b->collider->ShapeCenter() * b->collider->syncedScale : Vec3::zero;
        const Vector3 from = FromBt(b->body->getWorldTransform().getOrigin());
        // The target is meant for the transform, while the body's origin is its shape's centre,
        // hence the offset. A distance of 0.1 with a step of 0.02 gives a velocity of 5.
        const Vector3 to = b->moveTarget + b->transform().rotation() * center;
        b->body->setLinearVelocity(ToBt((to - from) / step));
        b->body->activate(true);
    }
    // Zero substeps makes Bullet advance once by exactly this step, with no time carried over and
    // no interpolated poses.
    world->stepSimulation(step, 0);
    // Taken before the write-backs, which change the transform counter themselves.
    bool ownWritesOnly = InSync();
    for (Rigidbody* b : bodies) {
        // A sleeping body has not moved, so its transform and stamps can stay as they are.
        if (b->kinematic || !b->body->isActive()) continue;
        WriteBack(*b);
        ++geometryChanges;
        if (HasCollidersBelow(b->transform())) ownWritesOnly = false;
    }
    // The step's own writes count as seen. If a collider hangs below a moved body, the counter is
    // left behind so that the next sync moves that collider too.
    if (ownWritesOnly) seenTransforms = Transform::watchedChangeCount();
    ReportContacts();
}

// Compares the pairs touching now with those of the previous step: a pair in both is Stay, a new
// one Enter, a missing one Exit. Events are collected first and sent at the end.
void PhysicsWorld::ReportContacts() {
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    struct Touch {
        Pair pair;
        const btPersistentManifold* manifold;
    };
    std::vector<Touch> now;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        // Bullet keeps a resting contact's points while they stay within its breaking distance,
        // so a body settling on the ground is one contact, not a flicker of them.
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // The lower address goes first, so a pair has the same key whichever way round Bullet
        // stores it.
        now.push_back({a < b ? Pair(a, b) : Pair(b, a), manifold});
    }
    // Puts the manifolds of one pair side by side, so they merge into one event, and leaves pairs
    // sorted for the binary searches.
    std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });

    enum class Phase { Enter, Stay, Exit };
    // Gathered first: a hook may destroy colliders or switch them off.
    struct Event {
        WeakRef<Collider> self;
        WeakRef<Collider> other;
        Phase phase;
        Collision collision;
    };
    std::vector<Event> events;
    const auto moving = [](const Collider& c) { return c.body && !c.body->kinematic; };
    const auto velocityOf = [](const btCollisionObject& object) {
        const btRigidBody* body = btRigidBody::upcast(&object);
        return body ? FromBt(body->getLinearVelocity()) : Vec3::zero;
    };
    std::vector<Touching> pairs;
    pairs.reserve(now.size());
    const auto wasTouching = [this](const Pair& pair) {
        const auto at = std::lower_bound(touching.begin(), touching.end(), pair,
                                         [](const Touching& t, const Pair& p) { return t.pair < p; });
        return at != touching.end() && at->pair == pair;
    };
    for (std::size_t first = 0; first < now.size();) {
        std::size_t last = first;
        while (last < now.size() && now[last].pair == now[first].pair) ++last;
        const Pair pair = now[first].pair;
        Collider* a = ColliderOf(*pair.first);
        Collider* b = ColliderOf(*pair.second);
        // Recorded even when no event follows, so that the next step knows the two were already
        // touching.
        pairs.push_back({pair, a, b});
        if (a && b && (moving(*a) || moving(*b))) {
            const Phase phase = wasTouching(pair) ? Phase::Stay : Phase::Enter;
            // Read after the step, so it reflects what the solver did. The second side receives it
            // negated.
            const Vector3 relative = velocityOf(*pair.first) - velocityOf(*pair.second);
            for (int side = 0; side < 2; ++side) {
                Collider* self = side == 0 ? a : b;
                Collider* other = side == 0 ? b : a;
                const btCollisionObject* selfObject = side == 0 ? pair.first : pair.second;
                Event event{self, other, phase, {}};
                event.collision.collider = other;
                event.collision.gameObject = &other->gameObject();
                event.collision.relativeVelocity = side == 0 ? relative : -relative;
                for (std::size_t m = first; m < last; ++m) {
                    const btPersistentManifold* manifold = now[m].manifold;
                    // Bullet's normal lies on body 1 and points toward body 0.
                    const float toward = manifold->getBody0() == selfObject ? 1.0f : -1.0f;
                    for (int p = 0; p < manifold->getNumContacts(); ++p) {
                        const btManifoldPoint& point = manifold->getContactPoint(p);
                        ContactPoint contact;
                        // Position A lies on body 0 and B on body 1, so each side gets the point
                        // on its own surface.
                        contact.point =
                            FromBt(toward > 0.0f ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
                        contact.normal = FromBt(point.m_normalWorldOnB) * toward;
                        contact.separation = point.getDistance();
                        contact.thisCollider = self;
                        contact.otherCollider = other;
                        event.collision.contacts.push_back(contact);
                    }
                }
                events.push_back(std::move(event));
            }
        }
        first = last;
    }
    for (const Touching& was : touching) {
        const auto at = std::lower_bound(pairs.begin(), pairs.end(), was);
        // Still touching, so it was handled above. Exit events carry no contact points.
        if (at != pairs.end() && at->pair == was.pair) continue;
        Collider* a = was.first.get();
        Collider* b = was.second.get();
        // If either collider is gone, there is nobody left to tell, or nothing to name as the
        // other.
        if (!a || !b) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            Event event{self, other, Phase::Exit, {}};
            event.collision.collider = other;
            event.collision.gameObject = &other->gameObject();
            events.push_back(std::move(event));
        }
    }
    // Done before the hooks run, so the record for the next step does not depend on what they do.
    touching.swap(pairs);
    std::vector<Component*> receivers;
    for (const Event& event : events) {
        Collider* self = event.self.get();
        if (!self || !event.other.get() || self->isDestroyPending()) continue;
        receivers.clear();
        // A copy, since a hook may add components to the object while the loop runs.
        for (const auto& component : self->gameObject().components()) receivers.push_back(component.get());
        for (Component* receiver : receivers) {
            if (receiver->isDestroyPending()) continue;
            switch (event.phase) {
                case Phase::Enter:
                    receiver->OnCollisionEnter(event.collision);
                    break;
                case Phase::Stay:
                    receiver->OnCollisionStay(event.collision);
                    break;
                case Phase::Exit:
                    receiver->OnCollisionExit(event.collision);
                    break;
            }
        }
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // Refuses a zero, NaN or infinite direction and a distance that is not positive, before
    // anything is divided by the length.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return std::nullopt;
    // Makes the ray see moves and new colliders since the last step.
    SyncTransforms();
    // An endless ray stops far beyond any world a float position can hold precisely.
    constexpr float FarAway = 1.0e5f;
    // The direction's length must not affect the reach: (0, 0, 2) with maxDistance 10 still ends
    // 10 units away.
    const Vector3 unit = direction / length;
    const Vector3 end = origin + unit * std::min(maxDistance, FarAway);
    LayerRayCallback callback(ToBt(origin), ToBt(end), layerMask);
    world->rayTest(ToBt(origin), ToBt(end), callback);
    if (!callback.hasHit() || !callback.m_collisionObject) return std::nullopt;
    RaycastHit hit;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = Vec3::Normalized(FromBt(callback.m_hitNormalWorld));
    // Turns the normal toward the ray's origin, also when a surface is met from behind.
    if (glm::dot(hit.normal, unit) > 0.0f) hit.normal = -hit.normal;
    hit.distance = glm::dot(hit.point - origin, unit);
    hit.collider = ColliderOf(*callback.m_collisionObject);
    return hit;
}

}  // namespace engine
