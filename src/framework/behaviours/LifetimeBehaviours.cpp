/*
 * Reacts to contacts, clicks, visibility and destruction by removing, switching off, spawning or
 * logging objects. The contact removers share one layer test, and DestroyWhenOffScreen hands the
 * removal to a DestroyAfterParticles when it has one.
 */
#include "framework/behaviours/LifetimeBehaviours.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace OrvendaFramework {
namespace {
bool Masked(std::uint32_t mask, const engine::GameObject& go) {
    // The range check comes first because shifting a 32-bit value by a negative amount or by 32 or
    // more is undefined. A mask of 4 (bit 2) accepts layer 2 alone, and a mask of 0 accepts
    // nothing.
    return go.layer >= 0 && go.layer < 32 && (mask & (1u << go.layer)) != 0;
}
}  // namespace

void DestroyOnCollide::Hit(const engine::GameObject& other) {
    if (!Masked(collisionLayer, other)) return;
    if (deactivate)
        gameObject().SetActive(false);
    else
        engine::Destroy(gameObject());
}

void DestroyOnCollide::OnTriggerEnter(engine::Collider& other) {
    Hit(other.gameObject());
}

void DestroyOnCollide::OnCollisionEnter(const engine::Collision& c) {
    if (c.gameObject) Hit(*c.gameObject);
}

void DestroyOnLayer::Awake() {
    // The timed removal is queued at creation, so it needs no contact and no Update.
    engine::Destroy(gameObject(), kLifetime);
}

void DestroyOnLayer::Touch(engine::Collider& other) {
    if (!Masked(collisionLayer, other.gameObject())) return;
    if (deactivate)
        gameObject().SetActive(false);
    else
        engine::Destroy(other.gameObject());
}

void DestroyAfterParticles::Initialise() {
    SetEnabled(true);
    float lifetime = 0.0f;
    if (particles) {
        particles->Stop();
        // A particle emitted just before Stop still has up to startLifetime to live, so the
        // removal waits that long. Without a particle system the wait is 0.
        lifetime = particles->startLifetime;
    }
    engine::Destroy(gameObject(), lifetime);
}

void DestroyWhenOffScreen::Start() {
    // References that are already set are kept; the search only fills in missing ones.
    if (!watchedRenderer) watchedRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>();
    if (!particleFinisher)
        particleFinisher = gameObject().GetComponentInChildren<DestroyAfterParticles>(true);
}

void DestroyWhenOffScreen::Update() {
    // Without a renderer there is nothing to judge by, so the object stays.
    if (!watchedRenderer || watchedRenderer->isVisible) return;
    if (particleFinisher)
        particleFinisher->Initialise();
    else
        engine::Destroy(gameObject());
}

void SpawnOnClick::Update() {
    if (!objectToSpawn || !engine::Input::GetMouseButtonDown(0)) return;
    // The world origin is the fallback: with no main camera, or no Ground or World surface within
    // 1000 units along the ray, the copy still appears there and is counted.
    engine::Vector3 ground{0.0f};
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
        if (auto hit = engine::Physics::Raycast(ray.origin, ray.direction, 1000.0f,
                                                engine::LayerMask::GetMask({"Ground", "World"})))
            ground = hit->point;
    }
    engine::Instantiate(*objectToSpawn, ground, engine::Quat::identity);
    ++spawnCount;
}

void SpawnOnDeath::OnDestroy() {
    // Null entries are skipped, and the list that OnApplicationQuit has emptied spawns nothing.
    for (engine::GameObject* t : spawnOnDeath)
        if (t) engine::Instantiate(*t, transform().position(), transform().rotation());
}

void CollisionPrinter::OnTriggerEnter(engine::Collider& other) {
    engine::Debug::Log(gameObject().name + " Hit Trigger " + other.gameObject().name);
}

void CollisionPrinter::OnCollisionEnter(const engine::Collision& c) {
    engine::Debug::Log(gameObject().name + " Hit Collider " +
                       (c.gameObject ? c.gameObject->name : std::string()));
}

void CollisionPrinter::OnCollisionStay(const engine::Collision& c) {
    engine::Debug::Log(gameObject().name + " Hit Collider " +
                       (c.collider ? c.collider->gameObject().name : std::string()));
}

void CollisionPrinter::OnMouseDown() {
    engine::Debug::Log("Mouse Pressed: " + gameObject().name);
}

}  // namespace OrvendaFramework
