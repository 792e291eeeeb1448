// The mini-map's objects on the HUD: a masked square with a dark backing, the turning map
// inside it (larger by the square's diagonal, so no corner shows empty at any angle) and the
// frame with the player's arrow on top.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "screens/MiniMap.h"
#include "screens/ScreenArt.h"

namespace Kestrovan::Screens {
namespace {

engine::RectTransform& Stretched(engine::GameObject& object) {
    auto& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
    rect.SetSizeDelta(engine::Vector2(0.0f, 0.0f));
    rect.SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    return rect;
}

}  // namespace

MiniMap& MiniMap::Create(engine::Transform& parent) {
    auto& root = engine::GameObject::Create("Mini Map", &parent);
    Stretched(root);
    auto& backing = root.AddComponent<engine::Image>();
    backing.SetColor(engine::Color(0.08f, 0.08f, 0.1f, 0.85f));
    backing.raycastTarget = false;
    root.AddComponent<engine::Mask>();

    auto& turning = engine::GameObject::Create("Map Turn", &root.transform());
    Stretched(turning);
    turning.transform().SetLocalScale(engine::Vector3(std::sqrt(2.0f), std::sqrt(2.0f), 1.0f));
    auto& picture = engine::GameObject::Create("Map Image", &turning.transform());
    Stretched(picture);
    auto& image = picture.AddComponent<engine::Image>();
    image.raycastTarget = false;
    // Shown once the map has a size and a texture: an image without a sprite draws white.
    picture.SetActive(false);

    auto& border = engine::GameObject::Create("Map Frame", &root.transform());
    Stretched(border);
    auto& frameImage = border.AddComponent<engine::Image>();
    frameImage.raycastTarget = false;
    frameImage.SetSprite(ScreenArt::Get("minimap_frame"));

    // Added last: its Awake sees the image.
    auto& map = turning.AddComponent<MiniMap>();
    map.mapImage = &image;
    map.frame = &border;
    map.backing = &backing;
    return map;
}

}  // namespace Kestrovan::Screens
