/*
 * Keeps scene objects in step with the item database's pool of pick-ups. Update compares each
 * slot's item with its View and calls Show, Fly or Hide as the item appears, is collected or goes.
 * For a lying pick-up the position flows from the physics body into the item; Show sends it the
 * other way once, at the start of a life. Views and pool slots share one index, and objects are
 * reused, so Show must undo what Fly and Hide left behind.
 */
#include "items/PickUpViews.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "items/Item.h"
#include "items/ItemDatabase.h"
#include "items/ItemsPlayer.h"
#include "meshing/BlockRenderer.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {
namespace {

constexpr float Mass = 0.1f;
// Where a collected pick-up flies to: the player's chest rather than its feet.
const engine::Vector3 CollectTarget(0.0f, 0.5f, 0.0f);

// Relies on the view being the first child, as CreateTemplate makes it; a child put before it
// would be spun and scaled instead.
engine::GameObject& ViewObject(engine::GameObject& object) {
    return object.transform().GetChild(0).gameObject();
}

}  // namespace

// Collider and body sit on the root and the picture on a child, so shrinking or turning the
// picture leaves the box itself alone.
engine::GameObject& PickUpViews::CreateTemplate() {
    engine::GameObject& object = engine::GameObject::CreateTemplate("Pick Up");
    object.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(Size));
    object.AddComponent<engine::Rigidbody>().SetMass(Mass);
    engine::GameObject& view = engine::GameObject::Create("View", &object.transform());
    view.transform().SetLocalScale(engine::Vector3(Size));
    view.AddComponent<engine::MeshFilter>();
    view.AddComponent<engine::MeshRenderer>();
    view.AddComponent<engine::SpriteRenderer>();
    view.AddComponent<BlockRenderer>();
    return object;
}

void PickUpViews::Awake() {
    Instance = this;
}

void PickUpViews::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::int32_t PickUpViews::Shown() const {
    return static_cast<std::int32_t>(
        std::count_if(views.begin(), views.end(), [](const View& v) { return v.shown; }));
}

engine::GameObject* PickUpViews::ObjectOf(std::int32_t poolIndex) const {
    if (poolIndex < 0 || poolIndex >= static_cast<std::int32_t>(views.size())) return nullptr;
    return views[static_cast<std::size_t>(poolIndex)].object;
}

void PickUpViews::Update() {
    ItemDatabase* database = ItemDatabase::Instance;
    if (database == nullptr || pickUpTemplate == nullptr) return;
    const std::int32_t count = database->CreatedPickUps();
    // Grown before the loop, since resizing would invalidate the View references taken inside it;
    // it never shrinks.
    if (static_cast<std::int32_t>(views.size()) < count) views.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        Item& item = database->PickUp(i);
        View& view = views[static_cast<std::size_t>(i)];
        if (!item.active) {
            if (view.shown) Hide(view);
            continue;
        }
        // A changed life means the slot was given out again before Update saw it inactive: a view
        // still shown for life 3 while the item is at life 4 must be set up afresh.
        if (!view.shown || view.life != item.life) Show(view, item);
        if (item.collecting) {
            Fly(view, item);
            continue;
        }
        engine::Transform& body = view.object->transform();
        // Where the physics put it is where the proximity test looks.
        item.position = body.position();
        engine::Transform& picture = ViewObject(*view.object).transform();
        // The angle is taken from the clock, not added up frame by frame: at 1.5 seconds it is 135
        // degrees.
        picture.SetRotation(engine::Quat::Euler(
            engine::Vector3(0.0f, SpinSpeed * static_cast<float>(engine::Time::time), 0.0f)));
    }
}

void PickUpViews::Show(View& view, Item& item) {
    if (view.object == nullptr) view.object = &engine::Instantiate(*pickUpTemplate);
    view.life = item.life;
    view.shown = true;
    view.collecting = false;
    engine::GameObject& object = *view.object;
    object.transform().SetPositionAndRotation(item.position, engine::Quat::identity);
    ViewObject(object).transform().SetLocalScale(engine::Vector3(Size));
    object.SetActive(true);
    // The last life may have ended in Fly, with the collider off and the body kinematic, and old
    // velocities would carry over into this one.
    if (auto* box = object.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetAngularVelocity(engine::Vector3(0.0f));
    }
    auto* meshRenderer = ViewObject(object).GetComponent<engine::MeshRenderer>();
    const ChunkManager* manager = ChunkManager::Instance();
    // Filled once per object, or at a later Show if no chunk manager existed yet. The pointers own
    // nothing, so the materials must outlive the renderers using them.
    if (meshRenderer != nullptr && meshRenderer->sharedMaterials.empty() && manager != nullptr) {
        // The chunk materials: a dropped block looks as it did in the world.
        for (engine::Material* material : manager->chunkMaterials)
            meshRenderer->sharedMaterials.emplace_back(std::shared_ptr<engine::Material>(), material);
    }
    if (auto* renderer = ViewObject(object).GetComponent<BlockRenderer>()) {
        renderer->itemType = item.type;
        renderer->blockType = item.blockType;
        renderer->Create(&item);
    }
}

void PickUpViews::Hide(View& view) {
    view.shown = false;
    view.collecting = false;
    if (view.object != nullptr) view.object->SetActive(false);
}

void PickUpViews::Fly(View& view, const Item& item) {
    engine::GameObject& object = *view.object;
    if (!view.collecting) {
        // Out of the physics: it no longer falls or pushes, it only moves to the player.
        view.collecting = true;
        view.collectFrom = object.transform().position();
        if (auto* box = object.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
        if (auto* body = object.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
    const ItemsPlayer* player = ItemsPlayer::Current;
    // Read anew on each call while collectFrom stays fixed, so the flight ends at a moving player
    // too. With no player the pick-up shrinks on the spot.
    const engine::Vector3 target = player != nullptr ? player->Position() + CollectTarget : view.collectFrom;
    const float t = std::clamp(item.collectTimer / Item::CollectDuration, 0.0f, 1.0f);
    object.transform().SetPosition(view.collectFrom + (target - view.collectFrom) * t);
    // Shrinks to 40 percent: 0.25 becomes 0.175 at t = 0.5 and 0.1 at t = 1.
    ViewObject(object).transform().SetLocalScale(engine::Vector3(Size * (1.0f - 0.6f * t)));
}

}  // namespace Kestrovan
