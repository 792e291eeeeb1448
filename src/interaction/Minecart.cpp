#include "interaction/Minecart.h"

#include <algorithm>
#include <cmath>

#include "base/TemplateManager.h"
#include "blocks/Block.h"
#include "blocks/ItemGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/RailPlacement.h"
#include "items/ItemDatabase.h"
#include "player/InputController.h"
#include "player/Player.h"
#include "streaming/StreamedChunk.h"
#include "world/BlockRef.h"
#include "world/Chunk.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan {

namespace {

// The rail's facing gives the cart its forward when it is created.
bool FacingOfRail(FaceDirection direction, engine::Vector3& forward) {
    switch (direction) {
        case FaceDirection::Right:
            forward = {1.0f, 0.0f, 0.0f};
            return true;
        case FaceDirection::Left:
            forward = {-1.0f, 0.0f, 0.0f};
            return true;
        case FaceDirection::Front:
            forward = {0.0f, 0.0f, 1.0f};
            return true;
        case FaceDirection::Back:
            forward = {0.0f, 0.0f, -1.0f};
            return true;
        default:
            return false;
    }
}

// Heading after a curved rail, from its facing and the cart's forward; false keeps the last one.
bool CurveHeading(FaceDirection rail, const engine::Vector3& f, engine::Vector3& heading) {
    switch (rail) {
        case FaceDirection::Right:
            heading = std::abs(f.z) > 0.5f ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, -1);
            return true;
        case FaceDirection::Left:
            heading = std::abs(f.x) > 0.5f ? engine::Vector3(0, 0, 1) : engine::Vector3(-1, 0, 0);
            return true;
        case FaceDirection::Front:
            heading = std::abs(f.x) > 0.5f ? engine::Vector3(0, 0, 1) : engine::Vector3(1, 0, 0);
            return true;
        case FaceDirection::Back:
            heading = std::abs(f.x) > 0.5f ? engine::Vector3(0, 0, -1) : engine::Vector3(-1, 0, 0);
            return true;
        default:
            return false;
    }
}

engine::Vector3 Gravity() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    return world != nullptr ? world->gravity() : engine::Vector3(0.0f, -9.81f, 0.0f);
}

// A rail found this much higher than the cart is one to climb to; the cart rests a skin width
// below its rail's cell height.
constexpr float ClimbThreshold = 0.1f;

bool IsZero(const engine::Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

Chunk* ChunkAt(const engine::Vector3& position) {
    if (ChunkRegistry::Instance == nullptr) return nullptr;
    bool notFound = true;
    Chunk* chunk = ChunkRegistry::Instance->GetChunkAtPosition(position, notFound);
    return notFound ? nullptr : chunk;
}

}  // namespace

std::mutex Minecart::listLock;

Minecart::Minecart(const Minecart& other)
    : Cloneable(other),
      maxPushingSpeed(other.maxPushingSpeed),
      maxSpeed(other.maxSpeed),
      minSpeed(other.minSpeed),
      accelerationTime(other.accelerationTime),
      speedBoostAcceleration(other.speedBoostAcceleration),
      deaccelerationForce(other.deaccelerationForce),
      maxFallingSpeed(other.maxFallingSpeed),
      turningTime(other.turningTime),
      mainRigidBody(other.mainRigidBody),
      collider(other.collider),
      controller(other.controller) {}

Minecart::~Minecart() {
    LeaveChunk();
}

void Minecart::OnCloned(const engine::CloneMap& map) {
    mainRigidBody = map.Map(mainRigidBody);
    collider = map.Map(collider);
    controller = map.Map(controller);
}

void Minecart::Start() {
    cachedTransform = &transform();
    recordedPosition = cachedTransform->position();
    Chunk* chunk = ChunkAt(cachedTransform->position());
    JoinChunk(chunk);
    if (chunk != nullptr) {
        const BlockPosition p = chunk->PositionToBlockIndex(cachedTransform->position());
        engine::Vector3 forward;
        if (FacingOfRail(chunk->GetBlockDirection(p), forward)) cachedTransform->SetForward(forward);
        currentBlock = &chunk->GetBlock(p);
    }
    if (controller != nullptr) controller->SetEnabled(false);
    if (mainRigidBody != nullptr) mainRigidBody->SetIsKinematic(true);
    SetEnabled(false);
}

void Minecart::Update() {
    if (cachedTransform == nullptr) cachedTransform = &transform();
    const float dt = engine::Time::deltaTime;
    if (carryingPlayer && InputController::Instance != nullptr &&
        InputController::Instance->KeyDown(InputAction::ExitMinecart))
        StopCarryingPlayer();

    if (Chunk* chunk = ChunkAt(cachedTransform->position())) {
        if (chunk != currentChunk.get()) JoinChunk(chunk);
        UpdateSpeed(dt, cachedTransform->forward());
        RollOnRails(dt);
    }

    if (controller != nullptr && !IsZero(velocity)) {
        controller->Move(velocity);
        std::lock_guard lock(listLock);
        recordedPosition = cachedTransform->position();
    }
    if (carryingPlayer) {
        if (Player* player = Player::Instance; player != nullptr && player->PlayerTransform() != nullptr)
            player->PlayerTransform()->SetPosition(cachedTransform->position() + riderOffset);
    } else if (IsZero(velocity) && currentSpeed == 0.0f && !turning) {
        // Not merely waiting on a curve's pivot: that cart has its turn to finish and rolls on.
        SetEnabled(false);
    }
}

void Minecart::UpdateSpeed(float dt, const engine::Vector3&) {
    const float v = carryingPlayer ? engine::Input::GetAxis("Vertical") : 0.0f;
    if (currentBlock != nullptr && currentBlock->groupType == ItemGroup::PoweredRail) {
        // A cart at rest is not started by a powered rail.
        if (currentSpeed > 0.0f && currentSpeed < maxSpeed)
            currentSpeed += speedBoostAcceleration * dt;
        else if (currentSpeed < 0.0f && currentSpeed > -maxSpeed)
            currentSpeed -= speedBoostAcceleration * dt;
    } else if (v == 0.0f || currentSpeed > maxPushingSpeed) {
        // Clamped, or the last step leaves a small negative speed that powered rails then feed.
        if (currentSpeed > 0.0f) currentSpeed = std::max(0.0f, currentSpeed - deaccelerationForce * dt);
    } else {
        currentSpeed += v / accelerationTime * dt * directionSign;
        currentSpeed = std::clamp(currentSpeed, -maxPushingSpeed, maxPushingSpeed);
        if (currentSpeed < 0.0f) {
            currentSpeed = -currentSpeed;
            directionSign = -directionSign;
        }
    }
}

const Block& Minecart::BlockAt(const BlockPosition& local) const {
    return currentChunk->GetBlock(local);
}

void Minecart::RollOnRails(float dt) {
    engine::Transform& t = *cachedTransform;
    const engine::Vector3 position = t.position();
    const engine::Vector3 forward = t.forward();
    if (turning) {
        if (!IsZero(velocity)) {
            const engine::Vector3 d = forward * directionSign;
            bool passed = false;
            if (d.x > 0.0f)
                passed = turnPivot.x < position.x;
            else if (d.x < 0.0f)
                passed = turnPivot.x > position.x;
            else if (d.z > 0.0f)
                passed = turnPivot.z < position.z;
            else if (d.z < 0.0f)
                passed = turnPivot.z > position.z;
            if (passed) {
                velocity = engine::Vec3::zero;
                t.SetPosition(turnPivot);
            }
        }
        turnTimer += dt;
        if (turnTimer > turningTime) {
            t.SetForward(turnTarget);
            turning = false;
            t.SetPosition(turnPivot);
        } else {
            t.SetForward(engine::Vec3::Lerp(forward, turnTarget, turnTimer / turningTime));
        }
        return;
    }

    const engine::Vector3 gravity = Gravity();
    // Height of the cell the rail found lies in.
    float railY = position.y;
    Chunk& chunk = *currentChunk.get();
    const engine::Vector3 origin = chunk.Origin();
    const BlockPosition p = chunk.PositionToBlockIndex(position);
    currentBlock = &BlockAt(p);
    if (currentBlock->groupType == ItemGroup::CurvedRails) {
        if (p != lastCurveRail) {
            engine::Vector3 heading;
            if (CurveHeading(chunk.GetBlockDirection(p), forward, heading))
                turnTarget = heading * directionSign;
            lastCurveRail = p;
            turning = true;
            turnTimer = 0.0f;
            turnPivot = engine::Vector3(origin.x + static_cast<float>(p.x()), position.y,
                                        origin.z + static_cast<float>(p.z()));
        }
    } else {
        lastCurveRail.SetY(-1);
        BlockPosition q =
            chunk.PositionToBlockIndex(directionSign >= 0.0f ? position + forward : position - forward);
        currentBlock = &BlockAt(q);
        railY = origin.y + static_cast<float>(q.y());
        bool second = false;
        while (!RailPlacement::IsRail(*currentBlock)) {
            currentBlock = &BlockAt(BlockPosition(q.x(), q.y() - 1, q.z()));
            railY = origin.y + static_cast<float>(q.y() - 1);
            if (RailPlacement::IsRail(*currentBlock)) {
                // Downhill speeds up (gravity's y is negative).
                if (!second && currentSpeed < maxSpeed) currentSpeed -= gravity.y * dt * accelerationTime;
                break;
            }
            currentBlock = &BlockAt(BlockPosition(q.x(), q.y() + 1, q.z()));
            railY = origin.y + static_cast<float>(q.y() + 1);
            if (RailPlacement::IsRail(*currentBlock) || second) {
                if (currentSpeed > minSpeed) currentSpeed += gravity.y * dt * accelerationTime;
                break;
            }
            q = p;
            second = true;
        }
    }

    if (RailPlacement::IsRail(*currentBlock)) {
        velocity = t.forward() * currentSpeed * dt * directionSign;
        // Rail colliders are triggers, so nothing lifts the cart up a slope: below the rail it
        // found, it rises as far as it runs, over the block under that rail.
        const float below = railY - position.y;
        if (below > ClimbThreshold)
            velocity.y = std::min(currentSpeed * dt, below);
        else if (velocity.y > maxFallingSpeed)
            velocity += gravity * dt;
        // Gravity alone would keep a cart standing on its rails from ever resting.
        if (currentSpeed == 0.0f && (controller == nullptr || controller->isGrounded()))
            velocity = engine::Vec3::zero;
    } else {
        velocity = engine::Vec3::zero;
        currentSpeed = 0.0f;
    }
}

void Minecart::StartCarryingPlayer() {
    // A cart broken this frame still exists until the frame ends: boarding it would strand the
    // player without movement.
    if (broken) return;
    if (cachedTransform == nullptr) cachedTransform = &transform();
    const Player* player = Player::Instance;
    if (player != nullptr && player->PlayerTransform() != nullptr)
        riderOffset = player->PlayerTransform()->position() - cachedTransform->position();
    if (collider != nullptr) collider->SetEnabled(false);
    if (controller != nullptr) controller->SetEnabled(true);
    carryingPlayer = true;
    SetEnabled(true);
}

void Minecart::StopCarryingPlayer() {
    if (!carryingPlayer) return;
    if (collider != nullptr) collider->SetEnabled(true);
    if (Player::Instance != nullptr) Player::Instance->ExitMinecart();
    carryingPlayer = false;
}

void Minecart::TakeDamage() {
    // Hits landing before the object goes at the end of the frame break nothing more.
    if (broken) return;
    health -= 1.0f;
    if (health >= 0.0f) return;
    broken = true;
    StopCarryingPlayer();
    const engine::Vector3 at = transform().position();
    engine::Destroy(gameObject());
    LeaveChunk();
    if (ItemDatabase::Instance != nullptr)
        ItemDatabase::Instance->SpawnPickUp(ItemType::Minecart, BlockType::Uncalculated, 1, at, false, false);
}

void Minecart::OnDestroy() {
    StopCarryingPlayer();
    LeaveChunk();
}

void Minecart::JoinChunk(Chunk* chunk) {
    LeaveChunk();
    if (chunk == nullptr) return;
    std::lock_guard lock(listLock);
    Streamed(*chunk).minecarts.push_back(this);
    currentChunk = chunk;
    // Its record must learn of the cart, or an untouched chunk would drop it when unloaded.
    chunk->needsSaved = true;
}

void Minecart::LeaveChunk() {
    std::lock_guard lock(listLock);
    if (Chunk* chunk = currentChunk.get()) {
        std::erase(Streamed(*chunk).minecarts, this);
        chunk->needsSaved = true;
    }
    currentChunk.reset();
}

std::vector<std::int32_t> Minecart::CellsInChunk(const Chunk& chunk) {
    std::vector<std::int32_t> cells;
    std::lock_guard lock(listLock);
    for (const Minecart* cart : Streamed(chunk).minecarts) {
        // A cart that rolled out into a chunk not loaded is still listed here; its record
        // cannot hold it outside the chunk.
        const BlockPosition p = chunk.PositionToBlockIndex(cart->recordedPosition);
        if (p.x() < 0 || p.z() < 0 || p.y() < 0 || p.x() >= ChunkRegistry::chunkWidth ||
            p.z() >= ChunkRegistry::chunkWidth || p.y() >= ChunkRegistry::chunkHeight)
            continue;
        cells.push_back(Chunk::ConvertBlockIndex(p));
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

ChunkCarts& Minecart::Carts() {
    struct Carts final : ChunkCarts {
        std::vector<std::int32_t> CellsInChunk(const Chunk& chunk) const override {
            return Minecart::CellsInChunk(chunk);
        }
    };
    static Carts carts;
    return carts;
}

bool Minecart::PlaceOnRails(const BlockRef& rails) {
    if (rails.chunk == nullptr || TemplateManager::Instance == nullptr) return false;
    if (!RailPlacement::IsRail(rails.chunk->GetBlock(rails.position))) return false;
    TemplateManager::Instance->SpawnMinecart(rails.GetWorldVector());
    return true;
}

void Minecart::ReleaseChunk(Chunk& chunk) {
    // Its record holds the carts; they come back when the chunk is loaded again.
    std::vector<Minecart*> carts;
    {
        std::lock_guard lock(listLock);
        carts.swap(Streamed(chunk).minecarts);
        for (Minecart* cart : carts) cart->currentChunk.reset();
    }
    for (Minecart* cart : carts) {
        cart->broken = true;
        cart->StopCarryingPlayer();
        engine::Destroy(cart->gameObject());
    }
}

engine::GameObject& Minecart::CreateTemplate() {
    engine::GameObject& object = engine::GameObject::CreateTemplate("Minecart");
    // The cart fills the lower part of its rail's cell; its origin is the cell's centre.
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({0.9f, 0.7f, 0.9f});
    box.SetCenter({0.0f, -0.15f, 0.0f});
    // No body: the object's first enabled collider would shape it, which while the box is off is
    // the controller itself, and the controller's sweeps would then meet the cart's own body.
    auto& mover = object.AddComponent<engine::CharacterController>();
    mover.SetRadius(0.35f);
    mover.SetHeight(0.8f);
    mover.SetCenter({0.0f, -0.08f, 0.0f});
    mover.stepOffset = 0.3f;
    mover.slopeLimit = 50.0f;
    auto& cart = object.AddComponent<Minecart>();
    cart.collider = &box;
    cart.controller = &mover;
    return object;
}

}  // namespace Kestrovan
