#include "screens/ScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/transitions/ColourTransition.h"
#include "framework/transitions/TransitionalObject.h"

namespace Kestrovan::Screens {

TransitionalObjects::TransitionalObject& AddFader(engine::GameObject& object, float seconds, bool shown) {
    const bool wasActive = object.activeSelf();
    // Transitions are set before the object wakes: its Awake initialises them.
    object.SetActive(false);
    auto& fader = object.AddComponent<TransitionalObjects::TransitionalObject>();
    auto& alpha = object.AddComponent<TransitionalObjects::AlphaTransition>();
    alpha.parent = &fader;
    alpha.transitionInTime = seconds;
    alpha.fadeOutTime = seconds;
    alpha.startFaded = !shown;
    fader.transitions = {&alpha};
    // One group carries the alpha of the whole tree, whatever is added under it later.
    auto* group = object.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &object.AddComponent<engine::CanvasGroup>();
    fader.affectedCanvasGroups = {group};
    fader.canvasStartIndex = 0;
    fader.childrenMaxAlpha = {1.0f};
    object.SetActive(wasActive);
    return fader;
}

}  // namespace Kestrovan::Screens
