/*
 * Moves a capsule in two collide-and-slide parts, sideways and then vertical, and reports what it
 * touched. Move syncs the world, refreshes the sweep capsule, pushes out of overlaps if needed,
 * runs Slide for the side motion, may swap the result for TryStep's, runs Slide again for the
 * vertical part, then places the object and delivers the hits. Positions passed between the
 * methods are the capsule's centre in world space, not the object's origin. PrepareSweepShape has
 * to run before anything that uses the sweep shape or the probe. The flags of one Move decide
 * whether the next may climb a step.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBt;

namespace {
// Collide-and-slide gives up after this many touches in one part of a move (a corner takes two).
constexpr int MaxPasses = 5;
constexpr float MinMove = 1e-5f;
// Overlap tests that push out of what the capsule was put into (teleports, rebuilt meshes).
constexpr int PenetrationPasses = 4;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

CharacterController::CharacterController() = default;

// The sweep shape, the probe, the flags and the clear state are left at their defaults, so a copy
// starts ungrounded and tests for overlaps on its first Move.
CharacterController::CharacterController(const CharacterController& o)
    : Cloneable<CharacterController, Collider>(o),
      stepOffset(o.stepOffset),
      slopeLimit(o.slopeLimit),
      skinWidth(o.skinWidth),
      radiusValue(o.radiusValue),
      heightValue(o.heightValue),
      centerValue(o.centerValue) {}

CharacterController::~CharacterController() = default;

void CharacterController::SetRadius(float value) {
    radiusValue = value;
    MarkShapeDirty();
}

void CharacterController::SetHeight(float value) {
    heightValue = value;
    MarkShapeDirty();
}

void CharacterController::SetCenter(const Vector3& value) {
    centerValue = value;
    MarkShapeDirty();
}

std::unique_ptr<ColliderShape> CharacterController::BuildShape(const Vector3& /*scale*/) const {
    return CapsuleCollider::MakeShape(radiusValue, heightValue, 1);
}

void CharacterController::PrepareSweepShape() {
    // Compares the raw settings, since skinWidth is a plain field whose changes no setter
    // announces.
    if (sweepShape && sweptRadius == radiusValue && sweptHeight == heightValue && sweptSkin == skinWidth)
        return;
    const float r = std::max(radiusValue, 1e-3f);
    const float skin = std::clamp(skinWidth, 0.0f, r * 0.5f);
    // Taking the skin off the radius and twice off the height leaves the cylinder as it was: 0.5
    // and 2 with a skin of 0.02 become 0.48 and 1.96, both with a cylinder of 1.
    sweepShape = CapsuleCollider::MakeShape(r - skin, std::max(heightValue, 2.0f * r) - 2.0f * skin, 1);
    if (!probe) probe = std::make_unique<btCollisionObject>();
    probe->setCollisionShape(sweepShape->shape.get());
    sweptRadius = radiusValue;
    sweptHeight = heightValue;
    sweptSkin = skinWidth;
    clear = false;  // a larger capsule may overlap where the last one did not
}

bool CharacterController::Walkable(const Vector3& normal) const {
    const float limit = std::clamp(slopeLimit, 0.0f, 90.0f);
    // At 45 degrees the bound is about 0.707: a 30 degree ramp (0.866) passes, a 60 degree one
    // (0.5) does not. The normal must have unit length.
    return normal.y >= std::cos(glm::radians(limit)) - 1e-4f;
}

float CharacterController::Advance(Vector3& position, const Vector3& direction, float distance,
                                   const Vector3& contactNormal) const {
    // Stops short along the motion (never sideways, which would creep off edges) so that the
    // shrunk capsule keeps skinWidth from the surface; grazing touches stop a few skins short.
    const float facing = std::max(-glm::dot(direction, contactNormal), 0.25f);
    const float travel = std::max(0.0f, distance - std::max(skinWidth, 0.0f) / facing);
    position += direction * travel;
    return travel;
}

void CharacterController::Record(const SweepHit& hit, const Vector3& moveDirection, float moveLength,
                                 std::vector<ControllerColliderHit>& hits) const {
    ControllerColliderHit h;
    h.collider = hit.collider;
    h.gameObject = hit.collider ? &hit.collider->gameObject() : nullptr;
    h.point = hit.point;
    h.normal = hit.normal;
    h.moveDirection = moveDirection;
    h.moveLength = moveLength;
    hits.push_back(h);
}

void CharacterController::ResolvePenetration(Vector3& position) {
    btCollisionWorld& world = physicsWorld()->bulletWorld();
    for (int pass = 0; pass < PenetrationPasses; ++pass) {
        probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        // Each pass handles one overlap, the deepest, and tests again because the push may lead
        // into another collider.
        const Vector3 push = DeepestPenetration(world, *probe, bulletObject());
        if (push == Vec3::zero) return;
        // The probe is the shrunk capsule, so one more skin is added: an overlap of 0.03 moves it
        // by 0.05.
        position += push + Vec3::Normalized(push) * std::max(skinWidth, 0.0f);
    }
}

bool CharacterController::Slide(Vector3& position, Vector3 motion, Pass pass, const Vector3& moveDirection,
                                std::vector<ControllerColliderHit>& hits) {
    btCollisionWorld& world = physicsWorld()->bulletWorld();
    const btConvexShape& shape = static_cast<const btConvexShape&>(*sweepShape->shape);
    bool wall = false;
    float moved = 0.0f;
    const bool downward = motion.y < 0.0f;
    for (int i = 0; i < MaxPasses; ++i) {
        const float length = glm::length(motion);
        if (length < MinMove) break;
        const std::optional<SweepHit> hit = SweepShape(world, shape, position, motion, bulletObject());
        if (!hit) {
            position += motion;
            break;
        }
        const Vector3 direction = motion / length;
        const float travel =
            Advance(position, direction, std::min(hit->distance, length), hit->contactNormal);
        moved += travel;
        Record(*hit, moveDirection, moved, hits);
        Vector3 rest = direction * (length - travel);
        const Vector3 n = hit->normal;
        if (pass == Pass::Side) {
            if (Walkable(n)) {
                // Removing the part along the normal tilts the rest uphill: (1, 0, 0) on a ramp
                // with normal (-0.6, 0.8, 0) becomes (0.64, 0.48, 0).
                rest -= n * glm::dot(rest, n);  // up a ramp
            } else {
                // Walls and too steep slopes turn the motion along them, never up them.
                wall = true;
                Vector3 across = Vec3::Normalized(Horizontal(n));
                // A face that points straight up or down has no sideways direction; the contact
                // normal may still have one, and without either the rest is dropped.
                if (across == Vec3::zero) across = Vec3::Normalized(Horizontal(hit->contactNormal));
                if (across == Vec3::zero) break;
                // Drops height that an earlier ramp pass added.
                rest = Horizontal(rest);
                const float into = glm::dot(rest, across);
                // Only motion into the wall is taken away: (1, 0, 1) against a wall facing (-1, 0,
                // 0) leaves (0, 0, 1).
                if (into < 0.0f) rest -= across * into;
            }
        } else {
            // Ending here keeps a standing capsule from creeping down a walkable slope under a
            // constant downward motion.
            if (downward && Walkable(n)) break;  // landed
            if (!downward && n.y < 0.0f) break;  // head against a ceiling
            rest -= n * glm::dot(rest, n);       // down a steep slope
            if (downward && rest.y > 0.0f) break;
        }
        motion = rest;
    }
    return wall;
}

bool CharacterController::TryStep(const Vector3& start, const Vector3& horizontal, float progressWithout,
                                  const Vector3& moveDirection, Vector3& position,
                                  std::vector<ControllerColliderHit>& hits) {
    btCollisionWorld& world = physicsWorld()->bulletWorld();
    const btConvexShape& shape = static_cast<const btConvexShape&>(*sweepShape->shape);
    // position is written only on success; after a failure these hits may hold leftovers, and Move
    // keeps using its side hits.
    hits.clear();
    // A ray just above step height, as far ahead as the capsule reaches: an unwalkable surface
    // there means the obstacle is too high, without the sweeps of a full try.
    const Vector3 dir = Vec3::Normalized(horizontal);
    // start is the capsule's centre: at y 1 with height 2 the feet are at 0, and a stepOffset of
    // 0.3 puts the ray at 0.31.
    const float feet = start.y - std::max(heightValue, 2.0f * radiusValue) * 0.5f;
    const Vector3 from(start.x, feet + stepOffset + 0.01f, start.z);
    const float reach = radiusValue + glm::length(horizontal) + std::max(skinWidth, 0.0f);
    if (const std::optional<Vector3> face =
            FirstBlockingNormal(world, from, from + dir * reach, bulletObject()))
        if (!Walkable(*face)) return false;
    Vector3 p = start;
    const Vector3 up(0.0f, stepOffset, 0.0f);
    if (const std::optional<SweepHit> ceiling = SweepShape(world, shape, p, up, bulletObject()))
        Advance(p, Vec3::up, std::min(ceiling->distance, stepOffset), ceiling->contactNormal);
    else
        p += up;
    const float lifted = p.y - start.y;
    if (lifted <= MinMove) return false;
    Slide(p, horizontal, Pass::Side, moveDirection, hits);
    // A step that gets no further than the plain slide is refused, so Move keeps the slide's
    // result.
    if (glm::dot(Horizontal(p - start), dir) <= progressWithout + MinMove) return false;
    const std::optional<SweepHit> ground =
        SweepShape(world, shape, p, Vector3(0.0f, -lifted, 0.0f), bulletObject());
    if (!ground || !Walkable(ground->normal)) return false;  // nothing to stand on up there
    Advance(p, Vec3::down, ground->distance, ground->contactNormal);
    Record(*ground, moveDirection, glm::length(horizontal), hits);
    position = p;
    return true;
}

CollisionFlags CharacterController::FlagsOf(const std::vector<ControllerColliderHit>& hits,
                                            const Vector3& capsuleCenter) const {
    // Half the cylinder's length: radius 0.5 and height 2 give 0.5, so a point 0.8 under the
    // centre is Below and one 0.2 above it is Sides. Heights are taken against the centre where
    // the move ended.
    const float reach = std::max(heightValue * 0.5f - radiusValue, 0.0f);
    CollisionFlags result = CollisionFlags::None;
    for (const ControllerColliderHit& hit : hits) {
        const float y = hit.point.y - capsuleCenter.y;
        if (y <= -reach + 1e-3f)
            result = result | CollisionFlags::Below;
        else if (y >= reach - 1e-3f)
            result = result | CollisionFlags::Above;
        else
            result = result | CollisionFlags::Sides;
    }
    return result;
}

void CharacterController::Deliver(const std::vector<ControllerColliderHit>& hits) {
    if (hits.empty()) return;
    // A copy, since a handler may add or remove components while the hits go out.
    std::vector<Component*> receivers;
    for (const auto& component : gameObject().components()) receivers.push_back(component.get());
    for (const ControllerColliderHit& hit : hits)
        for (Component* receiver : receivers)
            if (!receiver->isDestroyPending()) receiver->OnControllerColliderHit(hit);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    PhysicsWorld* world = physicsWorld();
    if (!world || !isActiveAndEnabled() || !Finite(motion)) return CollisionFlags::None;
    world->SyncTransforms();
    PrepareSweepShape();
    const bool wasGrounded = isGrounded();
    const Quaternion rotation = transform().rotation();
    const Vector3 offset = rotation * centerValue;
    Vector3 position = transform().position() + offset;
    if (!clear || world->geometryVersion() != clearVersion || transform().hierarchyStamp() != clearStamp)
        ResolvePenetration(position);

    const Vector3 moveDirection = Vec3::Normalized(motion);
    const Vector3 horizontal = Horizontal(motion);
    const Vector3 start = position;
    sideHits.clear();
    const bool blocked = Slide(position, horizontal, Pass::Side, moveDirection, sideHits);
    std::vector<ControllerColliderHit>* hits = &sideHits;
    // Steps are for walking: a capsule that was in the air or is moving up gets none.
    if (blocked && stepOffset > 0.0f && wasGrounded && motion.y <= 0.0f) {
        const float progress = glm::dot(Horizontal(position - start), Vec3::Normalized(horizontal));
        Vector3 stepped;
        if (TryStep(start, horizontal, progress, moveDirection, stepped, stepHits)) {
            position = stepped;
            hits = &stepHits;
        }
    }
    Slide(position, Vector3(0.0f, motion.y, 0.0f), Pass::Vertical, moveDirection, *hits);

    world->MoveOwnObject(*this, position - offset);
    clear = true;
    // Taken after the object was moved, so that this move itself does not force an overlap test
    // next time.
    clearVersion = world->geometryVersion();
    clearStamp = transform().hierarchyStamp();
    flags = FlagsOf(*hits, position);
    // Copied because a handler may call Move again, which refills the member lists.
    const std::vector<ControllerColliderHit> delivered = *hits;
    Deliver(delivered);
    return flags;
}

}  // namespace engine
