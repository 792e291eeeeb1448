/*
 * Builds menus from a cloned item template, places them by the screen half that was clicked, and
 * opens and closes nested ones through coroutines on their items. A menu is filled with
 * AddMenuItem, sized once by FinaliseMenu and then shown; showing relies on that final size.
 * Parent and sub-menu know each other, so hiding travels down through the items while a pointer
 * inside a sub-menu reports up through parentMenu to keep it open. The static
 * startingClickPosition is shared by all menus, so nested ones open in the same direction as the
 * first.
 */
#include "framework/widgets/ContextMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/transitions/TransitionalObject.h"
#include "interaction/FollowMouse.h"

namespace OrvendaFramework {

engine::RectTransform& ContextMenu::rect() const {
    return engine::RectTransform::Of(gameObject());
}

void ContextMenu::Start() {
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) {
            canvas = c;
            break;
        }
    gameObject().SetActive(false);
}

void ContextMenu::Update() {
    if (engine::Input::GetMouseButtonDown(0)) Hide();
}

void ContextMenu::OnPointerExit(engine::PointerEventData&) {
    if (selector) selector->SetActive(false);
}

void ContextMenu::AddMenuItem(std::string_view text, MenuAction action, ContextMenu* subMenu) {
    if (!menuItemTemplate) return;
    engine::Transform* parent = menuLayout ? &menuLayout->transform() : &transform();
    ContextMenuItem* item = engine::Instantiate(*menuItemTemplate, parent);
    if (!item) return;
    item->transform().SetLocalScale(engine::Vector3(1.0f));
    item->transform().SetLocalPosition(engine::Vector3(0.0f));
    // Must be active before FinaliseMenu, whose alpha recording covers active descendants only.
    item->gameObject().SetActive(true);
    item->Initialise(*this, text, std::move(action), subMenu);
    menuItems.push_back(item);
}

// Call after the last AddMenuItem: items added later are missing from both the recorded alphas and
// the height. Three items with a 30 high selector and padding 5 + 5 give 3 x 30 + 10 = 100.
void ContextMenu::FinaliseMenu() {
    if (transition) transition->InitialiseAlphaTransition();
    const float itemHeight = selector ? engine::RectTransform::Of(*selector).rect().height : 0.0f;
    const float pad =
        menuLayout ? static_cast<float>(menuLayout->padding.top + menuLayout->padding.bottom) : 0.0f;
    rect().SetSizeDelta({rect().rect().width, static_cast<float>(menuItems.size()) * itemHeight + pad});
}

void ContextMenu::Show() {
    if (transition) transition->TriggerTransition();
}

void ContextMenu::ShowAtMousePosition() {
    if (transition) transition->TriggerTransition();
    // Needed for a menu without a transition, which nothing else here would activate.
    gameObject().SetActive(true);
    const engine::Vector3 mouse = engine::Input::mousePosition();
    startingClickPosition = {mouse.x, mouse.y};
    // On an overlay canvas, screen pixels serve directly as the position; otherwise the pointer is
    // projected onto the canvas plane.
    if (!canvas || canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        transform().SetPosition({startingClickPosition.x, startingClickPosition.y, transform().position().z});
    else
        transform().SetPosition(MouseToCanvasPosition(*canvas));
    // Read back after placing, because the shift by the menu's size is in the rect's own units,
    // not in screen pixels.
    engine::Vector2 p = rect().anchoredPosition();
    const engine::Vector2 size = rect().rect().size();
    if (startingClickPosition.y > static_cast<float>(engine::Screen::height / 2)) p.y -= size.y;
    if (startingClickPosition.x > static_cast<float>(engine::Screen::width / 2)) p.x -= size.x;
    rect().SetAnchoredPosition(p);
}

void ContextMenu::Hide() {
    if (transition) transition->TriggerFadeOutIfActive();
    if (selector) selector->SetActive(false);
    for (ContextMenuItem* item : menuItems) {
        if (!item->subMenu) continue;
        // Cancels a pending delayed opening, which would otherwise bring up a sub-menu after its
        // parent was hidden.
        item->StopAllCoroutines();
        item->keepMenuOpen = false;
        item->subMenu->Hide();
    }
}

void ContextMenu::HideAllMenus() {
    for (ContextMenu* menu : engine::FindObjectsOfType<ContextMenu>()) menu->Hide();
}

// Called on the parent when the pointer enters an item of its sub-menu. The flag makes a running
// CloseSubMenuAfterDelay leave the sub-menu open, and the selector returns after OnPointerExit
// switched it off.
void ContextMenu::SupressHiding() {
    for (ContextMenuItem* item : menuItems) item->keepMenuOpen = true;
    if (selector) selector->SetActive(true);
}

void ContextMenu::CloseOtherSubMenus(ContextMenuItem& item) {
    for (ContextMenuItem* other : menuItems)
        if (other != &item && other->subMenu) other->subMenu->Hide();
}

// The parentMenu links must not form a cycle, or the walk never ends.
engine::RectTransform* ContextMenu::GetHighestMenu(ContextMenu& menu) {
    ContextMenu* m = &menu;
    while (m->parentMenu) m = m->parentMenu;
    return &m->rect();
}

engine::Vector3 ContextMenu::MouseToCanvasPosition(engine::Canvas& canvas) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector3 world{0.0f};
    engine::ScreenPointToWorldPointInRectangle(engine::RectTransform::Of(canvas.gameObject()),
                                               {mouse.x, mouse.y}, canvas.camera(), world);
    return world;
}

void ContextMenu::OnCloned(const engine::CloneMap& map) {
    canvas = map.Map(canvas);
    transition = map.Map(transition);
    menuLayout = map.Map(menuLayout);
    selector = map.Map(selector);
    menuItemTemplate = map.Map(menuItemTemplate);
    parentMenu = map.Map(parentMenu);
    for (auto*& item : menuItems) item = map.Map(item);
}

void ContextMenuItem::Initialise(ContextMenu& menu, std::string_view text, MenuAction a, ContextMenu* sub) {
    gameObject().name = std::string(text);
    parentMenu = &menu;
    if (textLabel) textLabel->SetText(text);
    action = std::move(a);
    subMenu = sub;
    if (!subMenu) {
        if (subMenuArrow) subMenuArrow->gameObject().SetActive(false);
    } else {
        // The link back up is what lets the sub-menu's items call SupressHiding on this menu.
        subMenu->parentMenu = &menu;
    }
}

// An entry with a sub-menu ignores its action.
void ContextMenuItem::OnClick() {
    if (!subMenu && action) action();
}

namespace {
// The caller makes sure that subMenu is set. The sub-menu starts at the item's position and is
// then shifted in local space, first by half the parent's width to reach the item's right edge.
engine::Routine OpenSubMenuAfterDelay(ContextMenuItem& item) {
    co_await engine::WaitForSeconds{0.2f};
    ContextMenu& sub = *item.subMenu;
    sub.transform().SetPosition(item.transform().position());
    engine::Vector3 p = sub.transform().localPosition();
    p.x += item.parentMenu->rect().rect().width * 0.5f;
    const float bottomPad = sub.menuLayout ? static_cast<float>(sub.menuLayout->padding.bottom) : 0.0f;
    const float h = engine::RectTransform::Of(item.gameObject()).rect().height * 0.5f + bottomPad;
    // Upper half: the sub-menu hangs down with its top near the item's. With a 30 high item and
    // bottom padding 5, h is 20, so a 100 high sub-menu spans from 80 below the item's centre to
    // 20 above it. Lower half: it grows upwards from 20 below.
    if (ContextMenu::startingClickPosition.y > static_cast<float>(engine::Screen::height / 2))
        p.y -= sub.rect().rect().height - h;
    else
        p.y -= h;
    // Twice the width, since x already stands at the right edge. With both menus 160 wide the left
    // edge goes from 80 to -240, and the right edge meets the item's left edge at -80.
    if (ContextMenu::startingClickPosition.x > static_cast<float>(engine::Screen::width / 2))
        p.x -= 2.0f * sub.rect().rect().width;
    sub.transform().SetLocalPosition(p);
    sub.gameObject().SetActive(true);
    sub.Show();
}

engine::Routine CloseSubMenuAfterDelay(ContextMenuItem& item) {
    co_await engine::WaitForSeconds{0.4f};
    if (!item.keepMenuOpen && item.subMenu) item.subMenu->Hide();
}
}  // namespace

void ContextMenuItem::OnPointerEnter(engine::PointerEventData&) {
    // Cleared on entry so that a later exit can close the sub-menu again.
    keepMenuOpen = false;
    if (!parentMenu) return;
    if (parentMenu->selector && !parentMenu->selector->activeSelf()) parentMenu->selector->SetActive(true);
    if (parentMenu->parentMenu) parentMenu->parentMenu->SupressHiding();
    parentMenu->CloseOtherSubMenus(*this);
    if (parentMenu->selector) parentMenu->selector->transform().SetPosition(transform().position());
    if (subMenu && !subMenu->gameObject().activeSelf()) StartCoroutine(OpenSubMenuAfterDelay(*this));
}

void ContextMenuItem::OnPointerExit(engine::PointerEventData&) {
    if (!subMenu) return;
    // Leaving within the 0.2 s cancels the opening before the closing timer starts.
    StopAllCoroutines();
    StartCoroutine(CloseSubMenuAfterDelay(*this));
}

// action is not remapped: a pointer captured in it keeps referring to the same object as before
// the cloning.
void ContextMenuItem::OnCloned(const engine::CloneMap& map) {
    textLabel = map.Map(textLabel);
    parentMenu = map.Map(parentMenu);
    subMenu = map.Map(subMenu);
    subMenuArrow = map.Map(subMenuArrow);
}

void RightClickMenu::Start() {
    Instance = this;
    if (!menuTemplate) return;
    menu = engine::Instantiate(*menuTemplate, &transform());
    if (!menu) return;
    menu->transform().SetLocalScale(engine::Vector3(1.0f));
    menu->transform().SetLocalPosition(engine::Vector3(0.0f));
    menu->AddMenuItem("Sort and Combine", [this] { SortAndCombine(); });
    menu->FinaliseMenu();
}

void RightClickMenu::OnDestroy() {
    // A newer instance may have taken over; destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void RightClickMenu::Update() {
    if (inventoryScreen && !inventoryScreen->activeSelf()) return;
    // Swallows a single frame. The flag is kept while the inventory screen is inactive, as that
    // check returns first.
    if (supressMenu) {
        supressMenu = false;
        return;
    }
    const bool carrying = Kestrovan::FollowMouse::Instance && Kestrovan::FollowMouse::Instance->hasObject();
    if (carrying || !engine::Input::GetMouseButtonDown(1) || !menu) return;
    // Hide first: in the opposite order the menu just opened would be faded out again.
    ContextMenu::HideAllMenus();
    menu->ShowAtMousePosition();
}

void RightClickMenu::SortAndCombine() {
    // Does nothing until the scene supplies the function; calling an empty std::function throws.
    if (combineExcessItems) combineExcessItems();
}

}  // namespace OrvendaFramework
