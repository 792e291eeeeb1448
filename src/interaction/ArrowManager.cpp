/*
 * Each shot takes the next slot of a ring: an empty slot gets an arrow cloned from the template, a
 * filled one has its arrow pulled back and launched again, even in mid-flight. ShootArrow aims by
 * posing a child object, then runs the same Fire step that a shot from the manager's own pose
 * uses. ReleaseChunk brings stuck arrows home before their chunk is reused.
 */
#include "interaction/ArrowManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/Arrow.h"
#include "world/Chunk.h"

namespace Kestrovan {

// Copies the settings only; the copy starts with an empty pool and makes its own origin child.
ArrowManager::ArrowManager(const ArrowManager& other)
    : Cloneable(other),
      arrowPrefab(other.arrowPrefab),
      maxActiveArrows(other.maxActiveArrows),
      FriendlyFire(other.FriendlyFire) {}

ArrowManager::~ArrowManager() {
    // Cleared only by the registered manager, so an old one going away cannot unregister its
    // successor.
    if (Instance == this) Instance = nullptr;
}

void ArrowManager::Start() {
    Instance = this;
    // Clamped first, since a negative count cast to size_t would ask for a huge reservation.
    arrows.reserve(static_cast<std::size_t>(std::max(maxActiveArrows, 0)));
}

void ArrowManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Transform& ArrowManager::Origin() {
    if (origin.get() == nullptr) origin = &engine::GameObject::Create("Shot Origin", &transform());
    return origin->transform();
}

void ArrowManager::ShootArrow(const engine::Vector3& position, const engine::Quaternion& rotation,
                              float force) {
    // Moving the manager itself would take every arrow in flight along.
    engine::Transform& from = Origin();
    from.SetPosition(position);
    from.SetRotation(rotation);
    Fire(force);
    // Back to the manager's own pose, because a direct Fire call aims from this same child.
    from.SetLocalPosition(engine::Vec3::zero);
    from.SetLocalRotation(engine::Quat::identity);
}

Arrow* ArrowManager::MakeArrow() {
    engine::GameObject* prefab = arrowPrefab.get();
    if (prefab == nullptr) {
        engine::Debug::LogError("ArrowManager has no arrow template; the shot is dropped");
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(*prefab, &transform());
    Arrow* arrow = object.GetComponent<Arrow>();
    if (arrow == nullptr) {
        engine::Debug::LogError("The arrow template has no Arrow component; the shot is dropped");
        engine::Destroy(object);
    }
    // Null after a failed lookup as well; Fire then returns before advancing next, so the
    // following shot tries the same slot.
    return arrow;
}

void ArrowManager::Fire(float force) {
    if (maxActiveArrows < 1) return;
    // With maxActiveArrows 2, shots use slots 0 and 1; the third finds next at 2, wraps to 0 and
    // takes the oldest arrow.
    if (next >= maxActiveArrows) next = 0;
    const auto slot = static_cast<std::size_t>(next);
    Arrow* arrow = nullptr;
    if (slot >= arrows.size()) {
        arrow = MakeArrow();
        if (arrow == nullptr) return;
        // next never runs past the pool size, so the appended arrow lands exactly at slot.
        arrows.emplace_back(arrow);
    } else if (arrows[slot].get() == nullptr) {
        // Destroyed with what it was stuck to: a fresh one takes the slot.
        arrow = MakeArrow();
        if (arrow == nullptr) return;
        arrows[slot] = arrow;
    } else {
        arrow = arrows[slot].get();
        // It may still hang on what it hit, and would move or be destroyed with that.
        arrow->transform().SetParent(&transform(), true);
    }
    arrow->SetArrow(Origin(), force);
    ++next;
}

Arrow* ArrowManager::ArrowInSlot(std::int32_t slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= arrows.size()) return nullptr;
    return arrows[static_cast<std::size_t>(slot)].get();
}

void ArrowManager::ReleaseChunk(Chunk& chunk) {
    // A chunk made outside the scene (no object) holds nothing.
    if (chunk.GetComponent<Chunk>() == nullptr) return;
    const engine::Transform& chunkTransform = chunk.transform();
    for (const engine::WeakRef<Arrow>& ref : arrows) {
        Arrow* arrow = ref.get();
        if (arrow == nullptr) continue;
        bool inChunk = false;
        // An arrow's parent is the object it hit, which can lie below the chunk object, so the
        // whole chain is walked.
        for (const engine::Transform* t = arrow->transform().parent(); t != nullptr && !inChunk;
             t = t->parent())
            inChunk = t == &chunkTransform;
        if (!inChunk) continue;
        arrow->StopAllCoroutines();
        arrow->SetEnabled(false);
        arrow->transform().SetParent(&transform(), true);
        arrow->gameObject().SetActive(false);
    }
}

engine::GameObject& ArrowManager::CreateTemplate() {
    engine::GameObject& object = engine::GameObject::CreateTemplate("Arrow");
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({0.05f, 0.05f, 0.6f});
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(0.05f);
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    auto& arrow = object.AddComponent<Arrow>();
    // These point at the template's own components; Arrow::OnCloned remaps them in a clone.
    arrow.rigidBody = &body;
    arrow.collider = &box;
    return object;
}

}  // namespace Kestrovan
