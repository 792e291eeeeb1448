#include "scenes/InteractionWiring.h"

#include "engine/core/GameObject.h"
#include "interaction/BlockInteractionHandler.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/ColliderEventsSender.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "player/Player.h"

namespace Kestrovan {

void WireInteraction(engine::GameObject& playerObject, Player& player) {
    // A world starting or loading begins with no screen open.
    BlockInteractionHandler::screenOpen = false;
    InteractionStats::Current() = InteractionStats{};

    InteractionServices& services = InteractionServices::Current();
    // The screen calls are the game interface's (BuildGameInterface).
    services.startWaterOverlay = nullptr;
    services.fadeWaterOverlay = nullptr;

    playerObject.AddComponent<ColliderEventsSender>();
    // Switched on by the player's spawn; the one scene object the handlers reach as Instance.
    auto& sender = engine::GameObject::Create("Camera Events").AddComponent<CameraEventsSender>();
    player.cameraRay = &sender;
}

}  // namespace Kestrovan
