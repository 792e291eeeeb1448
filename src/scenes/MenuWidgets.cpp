/*
 * Builds single interface parts for a screen: each call makes a game object under a parent, places
 * it, adds its components and returns the main one for the caller to adjust. Panel, Fill, Label,
 * the button, the slider and the field all go through Part, which turns a y-down window rectangle
 * into anchored coordinates. Buttons and fields then nest a Label, and a slider nests a stretched
 * Group. The builders share just the sprite cache in UiSprite, which outlives any one scene's
 * objects.
 */
#include "scenes/MenuWidgets.h"

#include <filesystem>
#include <map>
#include <utility>

#include "BuildPaths.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "framework/transitions/ColourTransition.h"
#include "framework/transitions/TransitionalObject.h"

namespace Kestrovan::MenuWidgets {

// Looks up by string_view without building a string, as std::less<> allows it. The returned
// reference stays good while more sprites load, because a std::map never moves its entries.
const engine::Sprite& UiSprite(std::string_view name) {
    static std::map<std::string, engine::Sprite, std::less<>> loaded;
    if (const auto it = loaded.find(name); it != loaded.end()) return it->second;
    const std::filesystem::path path =
        std::filesystem::path(KV_BUILD_DIR) / "art" / "ui" / (std::string(name) + ".png");
    engine::Sprite sprite;
    if (std::filesystem::exists(path)) sprite = engine::Sprite::Load(path);
    // Covers both a file that does not exist and a load that gave no texture. The substitute is
    // cached under the same name, so the disk is not tried again and the warning is not repeated.
    if (sprite.texture == nullptr) {
        engine::Debug::LogWarning("Interface sprite " + path.string() + " is missing: a plain one is used");
        sprite = engine::Sprite::Create(engine::Texture2D::White(), engine::Rect(0, 0, 1, 1));
    }
    return loaded.emplace(std::string(name), std::move(sprite)).first->second;
}

engine::GameObject& Group(std::string name, engine::Transform& parent) {
    engine::GameObject& group = engine::GameObject::Create(std::move(name), &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(group);
    // Anchors on opposite corners with a zero size delta make the rectangle equal to the parent's,
    // and it follows when the parent is resized.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return group;
}

void Place(engine::GameObject& object, const ScreenRect& rect) {
    engine::RectTransform& transform = engine::RectTransform::Of(object);
    // Anchor and pivot are both the top-left corner, so position and size can be taken straight
    // from the rectangle. Interface y grows upwards while the rectangle's grows downwards, hence
    // the sign change: {100, 40, 200, 30} becomes position (100, -40) and size (200, 30).
    transform.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    transform.SetPivot({0.0f, 1.0f});
    transform.SetSizeDelta({rect.width, rect.height});
    transform.SetAnchoredPosition({rect.x, -rect.y});
}

namespace {

engine::GameObject& Part(std::string name, engine::Transform& parent, const ScreenRect& rect) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
    Place(object, rect);
    return object;
}

}  // namespace

engine::Image& Panel(engine::Transform& parent, const ScreenRect& rect, std::string_view sprite) {
    auto& image = Part("Panel", parent, rect).AddComponent<engine::Image>();
    image.SetSprite(UiSprite(sprite));
    return image;
}

engine::Image& Fill(engine::Transform& parent, const ScreenRect& rect, const engine::Color& colour) {
    auto& image = Part("Fill", parent, rect).AddComponent<engine::Image>();
    image.SetColor(colour);
    return image;
}

engine::Text& Label(engine::Transform& parent, const ScreenRect& rect, std::string_view text, int size,
                    engine::TextAnchor anchor, const engine::Color& colour) {
    auto& label = Part("Label", parent, rect).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(anchor);
    label.SetColor(colour);
    return label;
}

engine::Button& MakeButton(engine::Transform& parent, const ScreenRect& rect, std::string_view text,
                           std::function<void()> onClick) {
    // The object is named after its text, so "Play" gives "Play Button"; changing the text changes
    // the name that a lookup would need.
    engine::GameObject& object = Part(std::string(text) + " Button", parent, rect);
    object.AddComponent<engine::Image>().SetSprite(UiSprite("button"));
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    // The label is a child of the button, so its rectangle starts at 0, 0 and not at the button's
    // window position.
    Label(object.transform(), {0, 0, rect.width, rect.height}, text, 20, engine::TextAnchor::MiddleCenter,
          LightText);
    return button;
}

engine::Slider& MakeSlider(engine::Transform& parent, const ScreenRect& rect,
                           std::function<void(float)> onChange) {
    engine::GameObject& object = Part("Slider", parent, rect);
    object.AddComponent<engine::Image>().SetColor(engine::Color(0.25f, 0.25f, 0.3f, 1.0f));
    auto& slider = object.AddComponent<engine::Slider>();
    // The fill starts out stretched over the whole track, which agrees with the value of 1 set
    // below.
    engine::GameObject& fill = Group("Fill", object.transform());
    fill.AddComponent<engine::Image>().SetColor(engine::Color(0.35f, 0.65f, 0.35f, 1.0f));
    slider.fillRect = &engine::RectTransform::Of(fill);
    // The starting value is set without notifying and before the listener is added, so building a
    // slider does not run onChange.
    slider.SetValueWithoutNotify(1.0f);
    slider.onValueChanged.AddListener(std::move(onChange));
    return slider;
}

// The transition, its canvas group and the fade sit on the same object and are joined here by
// pointers, so none of the three may be removed alone. The same time is used for fading in and
// out.
TransitionalObjects::TransitionalObject& Appearance(engine::GameObject& object, float seconds) {
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& appearance = object.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& fade = object.AddComponent<TransitionalObjects::AlphaTransition>();
    fade.parent = &appearance;
    fade.transitionInTime = seconds;
    fade.fadeOutTime = seconds;
    appearance.transitions = {&fade};
    appearance.affectedCanvasGroups = {&group};
    // One entry for the one canvas group listed above; keep the two lists the same length and
    // order.
    appearance.childrenMaxAlpha = {1.0f};
    return appearance;
}

engine::TextField& MakeField(engine::Transform& parent, const ScreenRect& rect, int characterLimit,
                             std::function<void()> onEndEdit) {
    engine::GameObject& object = Part("Name Field", parent, rect);
    object.AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0.85f));
    auto& field = object.AddComponent<engine::TextField>();
    // The text is inset by 6 pixels on both sides: a field 200 wide gets a label 188 wide,
    // starting at x = 6.
    field.textComponent = &Label(object.transform(), {6, 0, rect.width - 12, rect.height}, "", 20,
                                 engine::TextAnchor::MiddleLeft);
    field.characterLimit = characterLimit;
    // The event passes the entered text, which is dropped here, so the callback has to read it
    // from the field. The callback must not be empty, because calling an empty std::function
    // throws.
    field.onEndEdit.AddListener([onEndEdit = std::move(onEndEdit)](const std::string&) { onEndEdit(); });
    return field;
}

}  // namespace Kestrovan::MenuWidgets
