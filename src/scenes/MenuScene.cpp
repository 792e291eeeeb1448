#include "scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/input/Cursor.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/InputController.h"
#include "saving/Statistics.h"
#include "scenes/AudioWiring.h"
#include "scenes/MenuScreensBuild.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SaveStores.h"

namespace Kestrovan {

void BuildMenuScene() {
    // The global store only: the menu plays no world, so nothing here may become the slot store
    // that a save writes into.
    auto& stores = engine::GameObject::Create("Save Data").AddComponent<SaveStores>();
    stores.holdsSlot = false;
    // The key panel binds through it.
    engine::GameObject::Create("Input").AddComponent<InputController>();
    BuildAudioAndServices();
    engine::GameObject::Create("Statistics").AddComponent<Statistics>();

    auto& camera = engine::GameObject::Create("Menu Camera").AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(0.16f, 0.24f, 0.36f, 1.0f);
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;

    engine::GameObject& canvasObject = engine::GameObject::Create("Menu Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const MenuLayout::WindowSize window{static_cast<float>(engine::Screen::width),
                                        static_cast<float>(engine::Screen::height)};
    engine::Transform& canvas = canvasObject.transform();
    MenuWidgets::Fill(canvas, {0, 0, window.width, window.height}, engine::Color(0.16f, 0.24f, 0.36f, 1.0f))
        .raycastTarget = false;
    BuildMainMenuScreen(canvas, window);
    BuildMenuPanels(canvas, window);
    BuildSharedScreens(canvas, window);
    // Last, so that its confirmation comes over everything.
    BuildWorldSelectScreen(canvas, window);
}

}  // namespace Kestrovan
