#include "scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "scenes/SaveStores.h"
#include "world/GameData.h"
#include "world/Player.h"
#include "world/Threading.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// A player still waiting for its start area after this long is let in anyway.
constexpr float MaxWorldLoadingTime = 30.0f;

void BuildMenuScene(engine::Scene&) {}

void BuildMainScene(engine::Scene&, const SceneSettings& settings) {
    // Objects wake in creation order and hear the quit in that order too: the game data saves
    // everything before the threading service stops the threads.
    auto& saveObject = engine::GameObject::Create("Save Data");
    auto& stores = saveObject.AddComponent<SaveStores>();

    auto& playerTemplate = engine::GameObject::CreateTemplate("Player");
    // Disabled until the world around the start is ready.
    playerTemplate.AddComponent<Player>().SetEnabled(false);

    // The local game's connection panel; its presence makes the game data spawn the player.
    auto& networkHud = engine::GameObject::Create("Network HUD");

    auto& gameObject = engine::GameObject::Create("Game Data");
    auto& gameData = gameObject.AddComponent<GameData>();
    gameData.worldSaveData = &stores.world;
    gameData.globalSaveData = &stores.global;
    gameData.hideMouse = true;
    gameData.playerTemplate = &playerTemplate;
    gameData.networkedGame = false;
    gameData.networkHUD = &networkHud;
    gameData.newWorldSeed = settings.newWorldSeed;

    auto& worldSettings = gameObject.AddComponent<WorldSettings>();
    worldSettings.worldLayerMask = engine::LayerMask(engine::LayerMask::GetMask({"World", "Ground"}));
    worldSettings.maxWorldLoadingTime = MaxWorldLoadingTime;

    engine::GameObject::Create("Threading").AddComponent<OrvendaFramework::Threading>();
}

}  // namespace

void GameScenes::Register(const SceneSettings& settings) {
    engine::SceneManager::RegisterScene(std::string(MenuSceneName), BuildMenuScene);
    engine::SceneManager::RegisterScene(
        std::string(MainSceneName), [settings](engine::Scene& scene) { BuildMainScene(scene, settings); });
}

}  // namespace Kestrovan
