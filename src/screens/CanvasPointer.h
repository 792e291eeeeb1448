#pragma once
// The interface canvas as the pointer carrier sees it: screen points onto the plane of a
// rectangle of the canvas, and back into the world. Main thread only.
#include "interaction/PointerCanvas.h"

namespace engine {
class RectTransform;
}

namespace Kestrovan::Screens {

class CanvasPointer final : public PointerCanvas {
public:
    explicit CanvasPointer(engine::RectTransform& plane) : plane(&plane) {}

    std::optional<glm::vec2> ScreenToLocalPoint(const glm::vec2& screen) const override;
    glm::vec3 LocalToWorldPoint(const glm::vec2& local) const override;

private:
    engine::RectTransform* plane;
};

}  // namespace Kestrovan::Screens
