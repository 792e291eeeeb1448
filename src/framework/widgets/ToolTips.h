#pragma once
// The one tooltip panel: shows a short text at the hovered control after a delay, through its
// transition. TooltipTrigger sits on controls (pointer enter starts the wait, leaving cancels
// it and hides the tooltip). While disabled (an icon is dragged) triggers still wait, but Show
// does nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace OrvendaFramework {

class ToolTips : public engine::Component {
public:
    static inline ToolTips* Instance = nullptr;
    float defaultTriggerTime = 0.5f;
    engine::Text* label = nullptr;
    TransitionalObjects::TransitionalObject* transition = nullptr;
    bool disabled = false;

    void Awake() override;
    void OnDestroy() override;
    void Show(std::string_view text, const engine::Vector3& worldPosition);
    // Fades the tooltip out while it shows or is still on its way in.
    void Hide();
    void Disable() { disabled = true; }
    void Enable() { disabled = false; }
};

class TooltipTrigger : public engine::Cloneable<TooltipTrigger>,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    TooltipTrigger() = default;
    TooltipTrigger(const TooltipTrigger&) = default;
    float triggerTime = -1.0f;  // negative: the tooltip's default
    std::string tooltipText;

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

}  // namespace OrvendaFramework
