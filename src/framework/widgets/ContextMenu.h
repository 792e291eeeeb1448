#pragma once
// A pop-up list of text entries opened at the pointer, towards the screen centre: in the upper
// half it hangs below the pointer, in the right half it extends to its left (with the menu's
// pivot at its lower-left corner). An entry runs an action or, after the pointer rests on it
// 0.2 s, opens a sub-menu beside it, which closes 0.4 s after the pointer left unless the
// pointer went into it. A left click anywhere hides open menus.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

using MenuAction = std::function<void()>;
class ContextMenuItem;

class ContextMenu : public engine::Cloneable<ContextMenu>, public engine::IPointerExitHandler {
public:
    ContextMenu() = default;
    ContextMenu(const ContextMenu&) = default;

    static inline engine::Vector2 startingClickPosition{0.0f};
    engine::Canvas* canvas = nullptr;
    TransitionalObjects::TransitionalObject* transition = nullptr;
    engine::VerticalLayoutGroup* menuLayout = nullptr;
    engine::GameObject* selector = nullptr;
    ContextMenuItem* menuItemTemplate = nullptr;
    ContextMenu* parentMenu = nullptr;
    std::vector<ContextMenuItem*> menuItems;

    void Start() override;
    void Update() override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnCloned(const engine::CloneMap& map) override;

    void AddMenuItem(std::string_view text, MenuAction action, ContextMenu* subMenu = nullptr);
    // Records the shown alphas and sizes the menu to its items.
    void FinaliseMenu();
    void Show();
    void ShowAtMousePosition();
    // Hides the menu and, recursively, the sub-menus of its items.
    void Hide();
    static void HideAllMenus();
    void SupressHiding();
    void CloseOtherSubMenus(ContextMenuItem& item);
    static engine::RectTransform* GetHighestMenu(ContextMenu& menu);
    static engine::Vector3 MouseToCanvasPosition(engine::Canvas& canvas);
    engine::RectTransform& rect() const;
};

class ContextMenuItem : public engine::Cloneable<ContextMenuItem>,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler {
public:
    ContextMenuItem() = default;
    ContextMenuItem(const ContextMenuItem&) = default;

    engine::Text* textLabel = nullptr;
    ContextMenu* parentMenu = nullptr;
    ContextMenu* subMenu = nullptr;
    engine::Text* subMenuArrow = nullptr;
    bool keepMenuOpen = false;
    MenuAction action;

    void Initialise(ContextMenu& menu, std::string_view text, MenuAction action, ContextMenu* subMenu);
    void OnClick();
    void OnPointerClick(engine::PointerEventData& e) override {
        if (e.button == 0) OnClick();
    }
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnCloned(const engine::CloneMap& map) override;
};

// The inventory screen's right-click menu with "Sort and Combine". The scene sets the screen's
// object (the menu opens only while it is itself active) and what sorting does.
class RightClickMenu : public engine::Component {
public:
    static inline RightClickMenu* Instance = nullptr;
    ContextMenu* menuTemplate = nullptr;
    bool supressMenu = false;
    ContextMenu* menu = nullptr;
    engine::GameObject* inventoryScreen = nullptr;
    std::function<void()> combineExcessItems;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SortAndCombine();
};

}  // namespace OrvendaFramework
