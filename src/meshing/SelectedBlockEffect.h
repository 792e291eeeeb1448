#pragma once
// The one selection box of the game scene, marking the block under the player's aim. The camera
// ray and the block handlers move, scale, show and hide it through Instance. Main thread only.
#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Kestrovan {

class SelectedBlockEffect : public engine::Component {
public:
    inline static SelectedBlockEffect* Instance = nullptr;

    engine::Transform* cachedTransform = nullptr;
    // The visible box (set in the scene).
    engine::MeshRenderer* selectedBlockMesh = nullptr;

    ~SelectedBlockEffect() override;

    void Start() override;
    // A destroyed box must not stay reachable: the handlers would move a freed object.
    void OnDestroy() override;
};

}  // namespace Kestrovan
