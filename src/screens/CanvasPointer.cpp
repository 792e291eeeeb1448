/*
 * Converts points between the screen, one borrowed rectangle and the world; the rectangle must
 * outlive this object.
 */
#include "screens/CanvasPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Kestrovan::Screens {

std::optional<glm::vec2> CanvasPointer::ScreenToLocalPoint(const glm::vec2& screen) const {
    engine::Vector2 local{0.0f};
    // Failure gives nullopt, so the zero start value is not mistaken for a point.
    if (!engine::ScreenPointToLocalPointInRectangle(*plane, {screen.x, screen.y}, nullptr, local))
        return std::nullopt;
    return glm::vec2(local.x, local.y);
}

glm::vec3 CanvasPointer::LocalToWorldPoint(const glm::vec2& local) const {
    return plane->transform().TransformPoint({local.x, local.y, 0.0f});
}

}  // namespace Kestrovan::Screens
