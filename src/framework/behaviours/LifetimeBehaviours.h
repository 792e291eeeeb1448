#pragma once
// Small behaviours that remove objects when something happens, spawn copies of templates and
// log contacts. Contacts are the engine's 3-D ones (it has no separate 2-D physics); presses on
// colliders come from the physics world (OnMouseDown).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/ColliderPresses.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class MeshRenderer;
}  // namespace engine

namespace OrvendaFramework {

// Removes (or, with deactivate, switches off) its own object on a contact from a masked layer.
class DestroyOnCollide : public engine::Cloneable<DestroyOnCollide> {
public:
    std::uint32_t collisionLayer = 0;
    bool deactivate = false;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    void Hit(const engine::GameObject& other);
};

// Removes what touches its trigger from a masked layer (or switches itself off, with
// deactivate); removes itself 20.25 s after creation whatever happens.
class DestroyOnLayer : public engine::Cloneable<DestroyOnLayer> {
public:
    static constexpr float kLifetime = 20.25f;
    std::uint32_t collisionLayer = 0;
    bool deactivate = false;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override { Touch(other); }
    void OnTriggerStay(engine::Collider& other) override { Touch(other); }

private:
    void Touch(engine::Collider& other);
};

// Off until Initialise: then stops emitting and removes the object once its particles died.
class DestroyAfterParticles : public engine::Cloneable<DestroyAfterParticles> {
public:
    engine::ParticleSystem* particles = nullptr;
    void Awake() override { SetEnabled(false); }
    void Initialise();
};

// Removes its object (or lets its particles finish first) once no camera sees its renderer.
class DestroyWhenOffScreen : public engine::Cloneable<DestroyWhenOffScreen> {
public:
    engine::MeshRenderer* watchedRenderer = nullptr;
    DestroyAfterParticles* particleFinisher = nullptr;
    void Start() override;
    void Update() override;
};

// A copy of objectToSpawn at the ground under the pointer on each primary press.
class SpawnOnClick : public engine::Cloneable<SpawnOnClick> {
public:
    engine::GameObject* objectToSpawn = nullptr;
    int spawnCount = 0;
    void Update() override;
};

// Copies of the templates at its place when it is destroyed; none at quit.
class SpawnOnDeath : public engine::Cloneable<SpawnOnDeath> {
public:
    std::vector<engine::GameObject*> spawnOnDeath;
    void OnDestroy() override;
    void OnApplicationQuit() override { spawnOnDeath.clear(); }
};

// Logs every contact (and presses routed to OnMouseDown).
class CollisionPrinter : public engine::Cloneable<CollisionPrinter>, public engine::IMouseDownHandler {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnMouseDown() override;
};

// Fires message when the pointer is pressed on the object's collider (OnMouseDown).
class EventOnMouseDown : public engine::Cloneable<EventOnMouseDown>, public engine::IMouseDownHandler {
public:
    engine::UiEvent<> message;
    void OnMouseDown() override { message.Invoke(); }
};

// A designer's remark, read by nothing.
class Note : public engine::Cloneable<Note> {
public:
    std::string note;
};

struct LinkedPercentage {
    float percentage = 0.0f;
};

class StandardClassExample : public engine::Cloneable<StandardClassExample> {
public:
    LinkedPercentage someData;
    std::vector<LinkedPercentage> someDataArray;
};

}  // namespace OrvendaFramework
