/*
 * Registers a scene builder that puts up two question panels, wires their buttons to one Gdpr
 * component and tells that component which panels, addresses and following scene it works with.
 * The builder itself shows or hides neither panel; it hands both to the component. Nothing is
 * built at registration.
 */
#include "scenes/ConsentScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Cursor.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "scenes/MenuWidgets.h"
#include "services/AdsSettings.h"
#include "services/Gdpr.h"
#include "services/loading.h"

namespace Kestrovan {
namespace {

using namespace MenuLayout;
using namespace MenuWidgets;

// Places everything relative to the panel's box. With a box at y 100 and 500 wide, the title
// starts at y 120 and the text at y 180, 440 wide, which leaves 30 on either side. The buttons are
// added by the caller.
engine::GameObject& Question(engine::Transform& canvas, WindowSize window, const char* name,
                             const char* title, const char* text) {
    engine::GameObject& panel = Group(name, canvas);
    const ScreenRect box = ConsentPanel(window);
    Panel(panel.transform(), box);
    Label(panel.transform(), {box.x, box.y + 20, box.width, 40}, title, 28);
    Label(panel.transform(), {box.x + 30, box.y + 80, box.width - 60, 90}, text, 18);
    return panel;
}

void Build(const std::string& nextScene) {
    auto& camera = engine::GameObject::Create("Consent Camera").AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color(0.16f, 0.24f, 0.36f, 1.0f);
    // A scene that locked or hid the pointer may have come before, and the buttons need it free
    // and visible.
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
    engine::GameObject& canvasObject = engine::GameObject::Create("Consent Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::Transform& canvas = canvasObject.transform();
    // Measured once, while building; the layout is not worked out again here if the window changes
    // size.
    const WindowSize window{static_cast<float>(engine::Screen::width),
                            static_cast<float>(engine::Screen::height)};

    // Objects wake once the scene is built, so the screen finds its panels set.
    auto& screen = engine::GameObject::Create("Consent").AddComponent<Gdpr>();
    // The button actions copy this pointer and call through it on each click, so the component has
    // to live as long as the buttons.
    Gdpr* consent = &screen;
    engine::GameObject& terms = Question(canvas, window, "Privacy Terms Panel", "Before you play",
                                         "Please read and accept the privacy terms.");
    MakeButton(terms.transform(), ConsentButton(window, 0), "Privacy policy",
               [consent] { consent->OpenPrivacy(); });
    MakeButton(terms.transform(), ConsentButton(window, 1), "Terms of use",
               [consent] { consent->OpenTerms(); });
    MakeButton(terms.transform(), ConsentButton(window, 2), "Accept", [consent] { consent->GdprAccept(); });
    engine::GameObject& ads = Question(canvas, window, "Ads Panel", "Adverts",
                                       "May adverts be chosen for you from how you use the game?");
    MakeButton(ads.transform(), ConsentButton(window, 0), "Allow", [consent] { consent->AdsTrue(); });
    // Position 2, not 1: Refuse takes the same place in its panel as Accept does in the first one,
    // and the middle place stays empty.
    MakeButton(ads.transform(), ConsentButton(window, 2), "Refuse", [consent] { consent->AdsFalse(); });

    // The fields are set in the same build, before the component wakes and needs them.
    screen._panelGdpr = &terms;
    screen._panelAds = &ads;
    screen._privacyUrl = AdsSettings::Default().privacyUrl;
    screen._termsUrl = AdsSettings::Default().termsUrl;
    screen.nextScene = nextScene;
}

}  // namespace

void RegisterConsentScreen(std::string nextScene) {
    // The scene name is copied into the action, since the builder runs after this function has
    // returned.
    engine::SceneManager::RegisterScene(std::string(loading::ConsentSceneName),
                                        [nextScene](engine::Scene&) { Build(nextScene); });
}

}  // namespace Kestrovan
