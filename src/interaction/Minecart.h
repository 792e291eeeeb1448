#pragma once
// A cart that runs along rail blocks and can carry the player. It moves itself with its
// character controller, one displacement per frame, while its update is enabled, and switches
// the update off once it is empty and at rest. The chunk it stands in lists it (Chunk::minecarts),
// which is what the chunk records save. Main thread only.
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/BlockPosition.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "saving/ChunkCarts.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Kestrovan {

class Block;
class BlockRef;
class Chunk;

class Minecart : public engine::Cloneable<Minecart> {
public:
    // --- Authored on the cart template. ---
    float maxPushingSpeed = 4.0f;
    float maxSpeed = 8.0f;
    float minSpeed = 1.0f;
    float accelerationTime = 0.5f;
    float speedBoostAcceleration = 4.0f;
    float deaccelerationForce = 1.5f;
    // Vertical displacement per frame below which no more gravity is added (negative).
    float maxFallingSpeed = -0.2f;
    float turningTime = 0.25f;
    engine::Rigidbody* mainRigidBody = nullptr;
    engine::Collider* collider = nullptr;
    engine::CharacterController* controller = nullptr;

    // --- Run-time state. ---
    float currentSpeed = 0.0f;
    float directionSign = 1.0f;
    engine::Vector3 velocity{0.0f};
    // Hits left: the first hit breaks a fresh cart.
    float health = 0.0f;
    bool turning = false;
    float turnTimer = 0.0f;
    engine::Vector3 turnTarget{0.0f};
    engine::Vector3 turnPivot{0.0f};
    // y -1 while the cart is not on a curved rail.
    BlockPosition lastCurveRail{0, -1, 0};
    // Latest rail block probed; null before the first probe.
    const Block* currentBlock = nullptr;
    engine::Vector3 riderOffset{0.0f};
    bool carryingPlayer = false;

    Minecart() = default;
    Minecart(const Minecart& other);
    ~Minecart() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The player was moved onto the cart: it now rides along.
    void StartCarryingPlayer();
    // Gives the player movement back; the cart rolls on until it rests.
    void StopCarryingPlayer();
    // One hit; past the last the cart breaks into one minecart item.
    void TakeDamage();
    // Broken (by a hit this frame or earlier): nobody may board it any more.
    bool IsBroken() const { return broken; }

    // Chunk whose minecarts list holds the cart; none once that chunk went back to the pool.
    Chunk* CurrentChunk() const { return currentChunk.get(); }

    // Asks for a cart on a rail block; true when one was queued there.
    static bool PlaceOnRails(const BlockRef& rails);
    // A chunk going back to the pool takes its carts with it (its record keeps them).
    static void ReleaseChunk(Chunk& chunk);
    // Block indices of the chunk's carts, ascending, for its record. Any thread (the saving
    // thread asks while the carts roll).
    static std::vector<std::int32_t> CellsInChunk(const Chunk& chunk);
    // CellsInChunk as the saving layer asks it, installed as ChunkCarts::Current by the scene.
    static ChunkCarts& Carts();
    // The cart object template the spawner copies: colliders, body and this component.
    static engine::GameObject& CreateTemplate();

private:
    void JoinChunk(Chunk* chunk);
    void LeaveChunk();
    void RollOnRails(float dt);
    void UpdateSpeed(float dt, const engine::Vector3& forward);
    const Block& BlockAt(const BlockPosition& local) const;

    // Guards every chunk's minecarts list and each cart's recordedPosition.
    static std::mutex listLock;

    engine::Transform* cachedTransform = nullptr;
    engine::WeakRef<Chunk> currentChunk;
    // Where the record puts the cart: its position after the last move.
    engine::Vector3 recordedPosition{0.0f};
    bool broken = false;
};

}  // namespace Kestrovan
