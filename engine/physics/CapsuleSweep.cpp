/*
 * Answers three questions about the colliders that block a mover: what a moving convex shape meets
 * first, which surface a segment meets first, and how to leave the deepest overlap. Each function
 * builds a Bullet callback, runs one world query with it and reads the answer back from the
 * callback. The callbacks' needsCollision filters objects by OwnCollider and PhysicsWorld::Blocks
 * before touches are weighed. No state outlives a call.
 */
#include "engine/physics/CapsuleSweep.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Touches closer together than this along the motion count as one (a block edge touches two
// faces at once; the solver's answers differ by far less).
constexpr float TieDistance = 2e-3f;
// A contact whose normal does not meet the motion at least this much is a surface being slid
// along, not an obstacle (this is what keeps seams between triangles from catching).
constexpr float Approach = 1e-3f;

// The mover itself, or another collider of its object (a cart's body box): never an obstacle.
bool OwnCollider(const btCollisionObject& object, const btCollisionObject* self) {
    if (&object == self) return true;
    if (self == nullptr) return false;
    const Collider* other = PhysicsWorld::ColliderOf(object);
    const Collider* mover = PhysicsWorld::ColliderOf(*self);
    // Objects that belong to no Collider can't be matched by game object, so they are not counted
    // as own here.
    return other != nullptr && mover != nullptr && &other->gameObject() == &mover->gameObject();
}

// Gathers the touches nearest the start of a sweep, up to a tie, so that Result can choose among
// faces met together. The motion must not be zero, as the constructor divides by its length.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const Vector3& motion, const btCollisionObject* mover)
        : self(mover), length(glm::length(motion)), direction(motion / length), tie(TieDistance / length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // This replaces Bullet's own group and mask test, so Bullet's filter groups play no part
        // in a sweep.
        return object && !OwnCollider(*object, self) && PhysicsWorld::Blocks(*object);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        // Normals may come in the object's space; the tests below need world space.
        Vector3 contact =
            FromBt(normalInWorldSpace ? result.m_hitNormalLocal
                                      : object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
        contact = Vec3::Normalized(contact);
        // Returning the limit unchanged leaves the sweep as if this touch had not happened. A
        // level floor underfoot has a dot of 0 with a horizontal motion and is skipped here.
        if (glm::dot(contact, direction) > -Approach) return m_closestHitFraction;
        Candidate candidate;
        candidate.fraction = static_cast<float>(result.m_hitFraction);
        candidate.point = FromBt(result.m_hitPointLocal);
        candidate.contact = contact;
        candidate.face = contact;
        candidate.object = object;
        if (result.m_localShapeInfo) {
            if (std::optional<Vector3> face =
                    PhysicsWorld::FaceNormal(*object, result.m_localShapeInfo->m_shapePart,
                                             result.m_localShapeInfo->m_triangleIndex)) {
                // The face normal is turned to the contact's side, whichever way the triangle is
                // wound.
                candidate.face = glm::dot(*face, contact) < 0.0f ? -*face : *face;
            }
        }
        if (candidate.fraction < best) {
            // With a motion 0.5 long the tie is 0.004 of it: a new best of 0.395 keeps a touch at
            // 0.398 and drops one at 0.402.
            best = candidate.fraction;
            // Drop what is no longer within a tie of the closest.
            std::size_t kept = 0;
            for (std::size_t i = 0; i < count; ++i)
                if (candidates[i].fraction <= best + tie) candidates[kept++] = candidates[i];
            count = kept;
        }
        // When all 16 slots are taken, a touch is dropped unless it is as close as the best, so
        // the closest fraction stays represented.
        if (candidate.fraction <= best + tie) {
            if (count < candidates.size())
                candidates[count++] = candidate;
            else if (candidate.fraction == best)
                candidates[0] = candidate;
        }
        // Keep later touches within a tie coming: Bullet reports only what is closer than this.
        m_closestHitFraction = std::min<btScalar>(1.0f, best + tie);
        return m_closestHitFraction;
    }

    std::optional<SweepHit> Result() const {
        if (count == 0) return std::nullopt;
        const Candidate* closest = &candidates[0];
        const Candidate* facing = &candidates[0];
        // The smallest dot marks the face most opposed to the motion; it need not belong to the
        // closest touch.
        for (std::size_t i = 0; i < count; ++i) {
            if (candidates[i].fraction < closest->fraction) closest = &candidates[i];
            if (glm::dot(candidates[i].face, direction) < glm::dot(facing->face, direction))
                facing = &candidates[i];
        }
        SweepHit hit;
        hit.distance = best * length;
        hit.point = closest->point;
        hit.contactNormal = closest->contact;
        // Faces that only run along the motion (the top of a block met by its edge) say nothing
        // about what stopped it; the contact does.
        hit.normal = glm::dot(facing->face, direction) < -Approach ? facing->face : closest->contact;
        // The collider goes with the chosen face, while point and contact normal come from the
        // closest touch.
        hit.collider = PhysicsWorld::ColliderOf(*facing->object);
        return hit;
    }

private:
    struct Candidate {
        float fraction = 1.0f;
        Vector3 point{0.0f};
        Vector3 contact{0.0f};
        Vector3 face{0.0f};
        const btCollisionObject* object = nullptr;
    };

    const btCollisionObject* self;
    // Declared before direction and tie, whose initializers read it.
    float length;
    Vector3 direction;
    float tie;
    float best = 1.0f;
    std::array<Candidate, 16> candidates{};
    std::size_t count = 0;
};

class PenetrationCallback final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject& probeObject, const btCollisionObject* mover)
        : probe(&probeObject), self(mover) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && object != probe && !OwnCollider(*object, self) && PhysicsWorld::Blocks(*object);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* /*b*/, int, int) override {
        const float distance = static_cast<float>(point.getDistance());
        if (distance >= deepest) return 0.0f;
        Vector3 normal = FromBt(point.m_normalWorldOnB);  // points from B towards A
        // The probe may be either side of the pair; the push has to lead out of the obstacle.
        if (a->getCollisionObject() != probe) normal = -normal;
        deepest = distance;
        // Overlap distances are negative: -0.03 gives a push 0.03 long.
        push = Vec3::Normalized(normal) * -distance;
        return 0.0f;
    }

    Vector3 push{0.0f};

private:
    const btCollisionObject* probe;
    const btCollisionObject* self;
    float deepest = -1e-4f;  // touching is not overlapping
};

// Inherits Bullet's closest-hit logic and changes only which objects are considered.
class BlockingRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    BlockingRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* mover)
        : ClosestRayResultCallback(from, to), self(mover) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object && !OwnCollider(*object, self) && PhysicsWorld::Blocks(*object);
    }

private:
    const btCollisionObject* self;
};

}  // namespace

std::optional<Vector3> FirstBlockingNormal(btCollisionWorld& world, const Vector3& from, const Vector3& to,
                                           const btCollisionObject* self) {
    BlockingRayCallback callback(ToBt(from), ToBt(to), self);
    world.rayTest(ToBt(from), ToBt(to), callback);
    if (!callback.hasHit()) return std::nullopt;
    return Vec3::Normalized(FromBt(callback.m_hitNormalWorld));
}

std::optional<SweepHit> SweepShape(btCollisionWorld& world, const btConvexShape& shape, const Vector3& from,
                                   const Vector3& motion, const btCollisionObject* self) {
    // Written as a negated test so that a NaN length is turned away too, along with motions too
    // short to divide by.
    if (!(glm::length(motion) > 1e-6f)) return std::nullopt;
    // Both ends share the identity rotation, so the shape is only translated.
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(from + motion));
    SweepCallback callback(motion, self);
    world.convexSweepTest(&shape, start, end, callback);
    return callback.Result();
}

// The probe needs its shape and transform set beforehand. The push starts at zero and stays so
// when no overlap is deeper than the callback's threshold.
Vector3 DeepestPenetration(btCollisionWorld& world, btCollisionObject& probe, const btCollisionObject* self) {
    PenetrationCallback callback(probe, self);
    world.contactTest(&probe, callback);
    return callback.push;
}

}  // namespace engine
