/*
 * Keeps a block view and a picture view under one anchor and shows at most one of them. Create
 * builds and links the objects, and Start finds the player and its items among the parents. Each
 * Update then compares the held stack with what was last shown, rebuilds the view only on a
 * difference, and advances the swing, whose single timer is negative at rest.
 */
#include "player/HeldItemView.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemIcons.h"
#include "meshing/BlockRenderer.h"
#include "player/InputController.h"
#include "player/MouseLook.h"
#include "player/Player.h"
#include "player/PlayerItems.h"
#include "streaming/ChunkManager.h"

namespace Kestrovan {
namespace {

constexpr float BlockScale = 0.28f;
constexpr float PictureScale = 0.45f;

engine::GameObject& Part(const char* name, engine::Transform& parent, int layer) {
    engine::GameObject& part = engine::GameObject::Create(name, &parent);
    part.layer = layer;
    part.SetActive(false);
    return part;
}

}  // namespace

HeldItemView& HeldItemView::Create(engine::Transform& camera) {
    const int layer = engine::LayerMask::NameToLayer("CarriedItem");
    engine::GameObject& anchor = engine::GameObject::Create("Tool Position", &camera);
    anchor.layer = layer;
    anchor.transform().SetLocalPosition(RestPosition);

    engine::GameObject& block = Part("Held Block", anchor.transform(), layer);
    block.transform().SetLocalScale(engine::Vector3(BlockScale));
    block.transform().SetLocalEulerAngles(engine::Vector3(8.0f, 40.0f, 0.0f));
    block.AddComponent<engine::MeshFilter>();
    block.AddComponent<engine::MeshRenderer>();
    block.AddComponent<BlockRenderer>();

    engine::GameObject& picture = Part("Held Picture", anchor.transform(), layer);
    picture.transform().SetLocalScale(engine::Vector3(PictureScale));
    // Turned into the view with its tip up and forward, as a hand holds a tool.
    picture.transform().SetLocalEulerAngles(engine::Vector3(0.0f, -25.0f, 0.0f));
    picture.AddComponent<engine::SpriteRenderer>();

    // Added to the camera's own object, so that Start's search through the parents can reach the
    // player and its items.
    auto& view = camera.gameObject().AddComponent<HeldItemView>();
    view.toolPosition = &anchor.transform();
    view.heldBlock = &block;
    view.heldPicture = &picture;
    return view;
}

// The copied pointers still name the source's objects; the map swaps them for the clone's own, so
// a clone does not swing or hide the original's views.
void HeldItemView::OnCloned(const engine::CloneMap& map) {
    toolPosition = map.Map(toolPosition);
    heldBlock = map.Map(heldBlock);
    heldPicture = map.Map(heldPicture);
}

void HeldItemView::Start() {
    player = gameObject().GetComponentInParent<Player>();
    items = gameObject().GetComponentInParent<PlayerItems>();
}

void HeldItemView::Refresh() {
    // Only the local player's items are attached; a passive copy holds nothing.
    const ItemStack stack = items != nullptr && items->IsAttached() ? items->HeldStack() : nullptr;
    const ItemType type = stack != nullptr ? stack->type : ItemType::None;
    const BlockType block = stack != nullptr ? stack->blockType : BlockType::Uncalculated;
    // Type and block are compared along with the address, so different contents at the same
    // address are noticed too. shownStack serves this comparison only and is never dereferenced.
    if (stack.get() == shownStack && type == shownType && block == shownBlock) return;
    shownStack = stack.get();
    shownType = type;
    shownBlock = block;
    const bool showBlock = type == ItemType::Block;
    const engine::Sprite* sprite = showBlock ? nullptr : ItemIcons::Get(type);
    if (heldBlock != nullptr) heldBlock->SetActive(showBlock);
    if (heldPicture != nullptr) heldPicture->SetActive(sprite != nullptr);
    if (showBlock && heldBlock != nullptr) {
        auto* meshRenderer = heldBlock->GetComponent<engine::MeshRenderer>();
        const ChunkManager* manager = ChunkManager::Instance();
        // Filled while the list is still empty and a chunk manager exists. Each entry aliases an
        // empty shared_ptr and so owns nothing: the renderer never deletes a material, and the
        // manager's materials must outlive it.
        if (meshRenderer != nullptr && meshRenderer->sharedMaterials.empty() && manager != nullptr) {
            for (engine::Material* material : manager->chunkMaterials)
                meshRenderer->sharedMaterials.emplace_back(std::shared_ptr<engine::Material>(), material);
        }
        if (auto* renderer = heldBlock->GetComponent<BlockRenderer>()) {
            renderer->itemType = ItemType::Block;
            renderer->blockType = block;
            renderer->Create(nullptr);
        }
    }
    if (sprite != nullptr && heldPicture != nullptr) {
        if (auto* renderer = heldPicture->GetComponent<engine::SpriteRenderer>()) renderer->sprite = *sprite;
    }
}

void HeldItemView::Update() {
    Refresh();
    // Swings only while the player looks around: an open screen frees the pointer for itself.
    const bool playing = player != nullptr && player->HasControl() && !player->mouseInput.empty() &&
                         player->mouseInput.front() != nullptr && player->mouseInput.front()->enabled();
    const InputController* input = InputController::Instance;
    // A press during a running swing is ignored, since the timer must be negative to start one.
    if (playing && swingTime < 0.0f && input != nullptr && input->leftMouseButton) swingTime = 0.0f;
    if (swingTime >= 0.0f) Swing(engine::Time::deltaTime);
    // Puts the timer at its end, so the next frame's Swing goes straight to the end-of-swing check
    // instead of playing the rest.
    if (!playing && swingTime >= 0.0f) swingTime = SwingTime;
}

void HeldItemView::Swing(float dt) {
    if (toolPosition == nullptr) return;
    swingTime += dt;
    if (swingTime >= SwingTime) {
        const bool playing = player != nullptr && player->HasControl();
        // Held down (digging): the next swing follows at once.
        if (playing && engine::Input::GetMouseButton(0)) {
            // Subtracting keeps the overshoot, so repeats hold their pace: 0.29 s plus a 0.02 s
            // frame is 0.31, and the next swing starts at 0.01.
            swingTime -= SwingTime;
        } else {
            swingTime = -1.0f;
            toolPosition->SetLocalPosition(RestPosition);
            toolPosition->SetLocalRotation(engine::Quat::identity);
            return;
        }
    }
    // s rises from 0 to 1 at half time and falls back to 0, so a swing starts and ends at rest and
    // repeats join without a jump. At 0.15 s the anchor is at (0.32, -0.41, 0.84).
    const float s = std::sin(std::numbers::pi_v<float> * swingTime / SwingTime);
    toolPosition->SetLocalPosition(RestPosition + engine::Vector3(-0.1f * s, -0.05f * s, 0.12f * s));
    // Down and across the view: the picture stays turned to the eye through the whole swing.
    toolPosition->SetLocalEulerAngles(engine::Vector3(-30.0f * s, 0.0f, 40.0f * s));
}

}  // namespace Kestrovan
