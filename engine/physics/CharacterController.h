#pragma once
// Moves an upright capsule through the world by collide-and-slide, without forces: Move stops at
// obstacles and slides along them, climbs steps up to stepOffset and slopes up to slopeLimit,
// treats steeper slopes as walls, and tells the object's components about every hit through
// OnControllerColliderHit. The capsule (radius, height, center in the object's space, not
// scaled) is also a collider that ray casts and bodies meet. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/physics/Collider.h"

class btCollisionObject;

namespace engine {

struct SweepHit;

enum class CollisionFlags : std::uint32_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

class CharacterController : public Cloneable<CharacterController, Collider> {
public:
    CharacterController();
    CharacterController(const CharacterController& other);
    ~CharacterController() override;

    // Highest step (top of an obstacle above the capsule's bottom) walked onto without jumping.
    float stepOffset = 0.3f;
    // Steepest walkable slope in degrees; steeper ones are walls.
    float slopeLimit = 45.0f;
    // The sweeps use the capsule shrunk by this much, so the capsule rests touching surfaces while
    // the sweeps start clear of them.
    float skinWidth = 0.02f;

    float radius() const { return radiusValue; }
    void SetRadius(float value);
    float height() const { return heightValue; }
    void SetHeight(float value);
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& value);

    // Moves by `motion` (world units), at once. Does nothing while disabled or without a world.
    CollisionFlags Move(const Vector3& motion);
    // From the hits of the last Move: Below when the capsule's lower end touched something.
    CollisionFlags collisionFlags() const { return flags; }
    bool isGrounded() const { return HasFlag(flags, CollisionFlags::Below); }

protected:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale) const override;
    Vector3 ShapeCenter() const override { return centerValue; }

private:
    enum class Pass { Side, Vertical };

    // Collide-and-slide of one part of the motion; true when a wall (or too steep a slope) took
    // some of it.
    bool Slide(Vector3& position, Vector3 motion, Pass pass, const Vector3& moveDirection,
               std::vector<ControllerColliderHit>& hits);
    // Tries to climb what stopped the side motion: up by stepOffset, across, back down onto a
    // walkable top. True, with the new position and hits, when that got further.
    bool TryStep(const Vector3& start, const Vector3& horizontal, float progressWithout,
                 const Vector3& moveDirection, Vector3& position, std::vector<ControllerColliderHit>& hits);
    void ResolvePenetration(Vector3& position);
    // Moves towards the touch, keeping skinWidth from the surface; returns the distance moved.
    float Advance(Vector3& position, const Vector3& direction, float distance,
                  const Vector3& contactNormal) const;
    void Record(const SweepHit& hit, const Vector3& moveDirection, float moveLength,
                std::vector<ControllerColliderHit>& hits) const;
    bool Walkable(const Vector3& normal) const;
    void PrepareSweepShape();
    void Deliver(const std::vector<ControllerColliderHit>& hits);
    CollisionFlags FlagsOf(const std::vector<ControllerColliderHit>& hits,
                           const Vector3& capsuleCenter) const;

    float radiusValue = 0.5f;
    float heightValue = 2.0f;
    Vector3 centerValue{0.0f};
    CollisionFlags flags = CollisionFlags::None;

    // The shrunk capsule for sweeps and the probe that carries it in overlap tests.
    std::unique_ptr<ColliderShape> sweepShape;
    std::unique_ptr<btCollisionObject> probe;
    float sweptRadius = -1.0f;
    float sweptHeight = -1.0f;
    float sweptSkin = -1.0f;
    // The world's geometry version and the own transform stamp after the last Move: while both
    // hold, nothing can have come to overlap the capsule.
    std::uint64_t clearVersion = 0;
    std::uint64_t clearStamp = 0;
    bool clear = false;
    std::vector<ControllerColliderHit> sideHits;
    std::vector<ControllerColliderHit> stepHits;
};

}  // namespace engine
