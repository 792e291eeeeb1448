/*
 * Turns an area's collider into random spawn points and tracks when the area was last used. Start
 * switches the collider off, GetPosition reads its dimensions to draw a point, and ReadyToSpawn
 * compares the time stamped there with the no-repeat interval.
 */
#include "creatures/SpawnArea.h"

#include <cmath>

#include "creatures/SpawningManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace SpawningFramework {
namespace {

// Draws from the enclosing cube until a point falls inside the sphere, which keeps the points
// evenly spread; about half the draws are accepted.
engine::Vector3 InsideUnitSphere(engine::Random& random) {
    engine::Vector3 p;
    do {
        p = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
    return p;
}

engine::Vector3 OnUnitSphere(engine::Random& random) {
    while (true) {
        const engine::Vector3 p = InsideUnitSphere(random);
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Too near the centre to give a direction reliably.
        if (length > 1e-4f) return p / length;
    }
}

}  // namespace

void SpawnArea::Start() {
    if (collider == nullptr) collider = gameObject().GetComponent<engine::Collider>();
    if (collider != nullptr) collider->SetEnabled(false);
}

bool SpawnArea::ReadyToSpawn() const {
    // Used at 12 with an interval of 5, the area is ready once the clock passes 17.
    return lastTimeRan == 0.0f || SpawningManager::Now() > lastTimeRan + noRepeatInterval;
}

engine::Vector3 SpawnArea::GetPosition() {
    lastTimeRan = SpawningManager::Now();
    const engine::Vector3 p = transform().position();
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) {
        const float r = sphere->radius();
        switch (type) {
            case SpawnAreaShape::WithinArea:
                return p + InsideUnitSphere(random) * r;
            case SpawnAreaShape::OnEdges:
                return p + OnUnitSphere(random) * r;
            case SpawnAreaShape::WithinFlatSphere: {
                // Dropping the height flattens the ball onto a disc, so points gather more densely
                // towards the centre.
                engine::Vector3 point = p + InsideUnitSphere(random) * r;
                point.y = p.y;
                return point;
            }
            case SpawnAreaShape::OnFlatEdges: {
                // Whole degrees only: 90 gives a point r further along x with z unchanged.
                const float a = static_cast<float>(random.NextInt(360)) * engine::Mathf::Deg2Rad;
                return {p.x + std::sin(a) * r, p.y, p.z + std::cos(a) * r};
            }
        }
        engine::Debug::LogError("Error whilst trying to spawn within circle/sphere");
        return p;
    }
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
        // One fraction for all three axes: the point lies on the box's diagonal.
        const engine::Vector3 low = box->center() - box->size() * 0.5f;
        const engine::Vector3 high = box->center() + box->size() * 0.5f;
        const float t = random.Range(0.0f, 1.0f);
        // The corners are in the object's local space, so its rotation and scale apply here.
        return transform().TransformPoint(low + (high - low) * t);
    }
    // Reached without a collider too, as a dynamic_cast of null gives null.
    return p;
}

}  // namespace SpawningFramework
