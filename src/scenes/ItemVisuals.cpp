/*
 * Makes the objects that show items in the world and lends them to the block code for as long as
 * the component lives. Build creates the crack overlay, the pick-up views and the held item, and
 * stores the overlay in crackTemplate; Start hands that on, so the field has to be set before
 * Start runs. Start also fills two global function hooks of BlockRenderer, which OnDestroy empties
 * again.
 */
#include "scenes/ItemVisuals.h"

#include <array>
#include <filesystem>

#include "BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "items/DurabilityManager.h"
#include "items/ItemDatabase.h"
#include "items/ItemIcons.h"
#include "items/PickUpViews.h"
#include "meshing/BlockDamageEffect.h"
#include "meshing/BlockRenderer.h"
#include "player/HeldItemView.h"
#include "player/Player.h"

namespace Kestrovan {
namespace {

// Just outside the faces, so the cracks never fight the block's own faces for depth.
constexpr float FaceOffset = 0.505f;

struct Face {
    engine::Vector3 position;
    engine::Vector3 angles;
};

}  // namespace

// The sprites reach effect.sprites in the order of the table: +z, -z, +x, -x, +y, -y.
engine::GameObject& ItemVisuals::CreateCrackTemplate() {
    engine::GameObject& overlay = engine::GameObject::CreateTemplate("Block Damage");
    auto& effect = overlay.AddComponent<BlockDamageEffect>();
    // On a block one unit wide, centred on the overlay, the faces lie at 0.5, so each picture
    // floats 0.005 outside.
    const float o = FaceOffset;
    // A sprite lies in its object's x-y plane: each face turns that plane onto itself.
    const std::array<Face, 6> faces{{{{0, 0, o}, {0, 0, 0}},
                                     {{0, 0, -o}, {0, 180, 0}},
                                     {{o, 0, 0}, {0, 90, 0}},
                                     {{-o, 0, 0}, {0, -90, 0}},
                                     {{0, o, 0}, {90, 0, 0}},
                                     {{0, -o, 0}, {-90, 0, 0}}}};
    for (const Face& face : faces) {
        engine::GameObject& side = engine::GameObject::Create("Crack", &overlay.transform());
        side.transform().SetLocalPosition(face.position);
        side.transform().SetLocalEulerAngles(face.angles);
        effect.sprites.push_back(&side.AddComponent<engine::SpriteRenderer>());
    }
    return overlay;
}

ItemVisuals& ItemVisuals::Build(Player& playerTemplate) {
    auto& object = engine::GameObject::Create("Item Visuals");
    auto& visuals = object.AddComponent<ItemVisuals>();
    visuals.crackTemplate = &CreateCrackTemplate();
    object.AddComponent<PickUpViews>().pickUpTemplate = &PickUpViews::CreateTemplate();
    // A player template without a camera gets no held item; the rest is built all the same.
    if (playerTemplate.mainCameraTransform != nullptr)
        HeldItemView::Create(*playerTemplate.mainCameraTransform);
    return visuals;
}

void ItemVisuals::Start() {
    // Neither function captures this component; the item database is looked up at each call, and
    // without one the item is not released.
    BlockRenderer::ItemSprite = [](ItemType type) { return ItemIcons::Get(type); };
    BlockRenderer::ReturnItem = [](Item& item) {
        if (ItemDatabase::Instance != nullptr) ItemDatabase::Instance->ReleasePickUp(item);
    };
    DurabilityManager* durability = DurabilityManager::Instance;
    // Left only after the hooks are set, as those do not depend on the durability manager.
    if (durability == nullptr) return;
    durability->damageEffectTemplate = crackTemplate;
    auto images = BlockDamageEffect::LoadCrackSprites(std::filesystem::path(KV_BUILD_DIR) / "art" / "icons");
    // Stops at the shorter list: ten pictures for eight places fill eight. A picture 32 pixels
    // wide gets 32 pixels per unit and so spans one unit; one without a texture is passed on
    // unscaled.
    for (std::size_t i = 0; i < images.size() && i < durability->blockDamageImages.size(); ++i) {
        // One picture covers one face.
        if (images[i].texture) images[i].pixelsPerUnit = static_cast<float>(images[i].texture->width());
        durability->blockDamageImages[i] = images[i];
    }
}

void ItemVisuals::OnDestroy() {
    BlockRenderer::ItemSprite = nullptr;
    BlockRenderer::ReturnItem = nullptr;
    // Clears the template only if it is still this component's own, so one set by another since
    // then stays.
    if (DurabilityManager* durability = DurabilityManager::Instance)
        if (durability->damageEffectTemplate == crackTemplate) durability->damageEffectTemplate = nullptr;
}

}  // namespace Kestrovan
