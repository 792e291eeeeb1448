#include "scenes/InteractionWiring.h"

#include "audio/AudioDatabase.h"
#include "engine/core/GameObject.h"
#include "interaction/BlockInteractionHandler.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/ColliderEventsSender.h"
#include "interaction/InteractionServices.h"
#include "interaction/InteractionStats.h"
#include "player/Player.h"

namespace Kestrovan {
namespace {

// The open screen until the interface exists.
ScreenKind openScreen = ScreenKind::None;

}  // namespace

void WireInteraction(engine::GameObject& playerObject, Player& player) {
    // A world starting or loading begins with no screen open.
    openScreen = ScreenKind::None;
    BlockInteractionHandler::interfaceOpen = false;
    InteractionStats::Current() = InteractionStats{};

    InteractionServices& services = InteractionServices::Current();
    services.playClip = [](SoundKind kind, const glm::vec3& at) {
        ++InteractionStats::Current().sounds;
        if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->PlayClip(kind, at, false);
    };
    services.playClipFromGroup = [](SoundGroup group, const glm::vec3& at) {
        ++InteractionStats::Current().sounds;
        if (AudioDatabase::Instance != nullptr) AudioDatabase::Instance->PlayClipFromGroup(group, at);
    };
    services.openScreen = [](ScreenKind screen) {
        openScreen = screen;
        BlockInteractionHandler::interfaceOpen = screen != ScreenKind::None;
    };
    services.closeScreen = [](bool) {
        openScreen = ScreenKind::None;
        BlockInteractionHandler::interfaceOpen = false;
    };
    services.openScreenKind = [] { return openScreen; };
    services.startWaterOverlay = nullptr;
    services.fadeWaterOverlay = nullptr;

    playerObject.AddComponent<ColliderEventsSender>();
    // Switched on by the player's spawn; the one scene object the handlers reach as Instance.
    auto& sender = engine::GameObject::Create("Camera Events").AddComponent<CameraEventsSender>();
    player.cameraRay = &sender;
}

}  // namespace Kestrovan
