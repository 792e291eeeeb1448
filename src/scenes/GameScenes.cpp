#include "scenes/GameScenes.h"

#include <memory>
#include <string>

#include "base/TemplateManager.h"
#include "base/Threading.h"
#include "blocklights/ObjectSpawningManager.h"
#include "blocks/BlockDatabase.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "gameplay/CropManager.h"
#include "gameplay/TreeManager.h"
#include "gameplay/WeatherController.h"
#include "generation/BiomeManager.h"
#include "generation/decoration/Decorator.h"
#include "generation/decoration/VillageBuilder.h"
#include "generation/structures/StructureData.h"
#include "interaction/ArrowManager.h"
#include "interaction/CameraEventsSender.h"
#include "interaction/Minecart.h"
#include "items/ItemsService.h"
#include "lighting/LightingManager.h"
#include "player/CharacterMotor.h"
#include "player/ExperienceManager.h"
#include "player/FPSInputController.h"
#include "player/FlyingControls.h"
#include "player/InputController.h"
#include "player/MouseLook.h"
#include "player/Player.h"
#include "player/PlayerItems.h"
#include "saving/GameData.h"
#include "saving/GameLink.h"
#include "saving/RegionData.h"
#include "saving/SaveLoadChunks.h"
#include "saving/SaveTimer.h"
#include "saving/Statistics.h"
#include "scenes/AudioWiring.h"
#include "scenes/CreatureWiring.h"
#include "scenes/GameInterface.h"
#include "scenes/InteractionWiring.h"
#include "scenes/ItemVisuals.h"
#include "scenes/MenuScene.h"
#include "scenes/MiniMapWiring.h"
#include "scenes/RunReport.h"
#include "scenes/SaveStores.h"
#include "scenes/SpawningWiring.h"
#include "scenes/TimeAndWaterReport.h"
#include "scenes/WorldEffects.h"
#include "scenes/WorldEntry.h"
#include "scenes/WorldStepList.h"
#include "scenes/WorldView.h"
#include "screens/HUDScreen.h"
#include "screens/ScreenHistory.h"
#include "streaming/ChunkManager.h"
#include "water/WaterManager.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

// A player still waiting for its start area after this long is let in anyway.
constexpr float MaxWorldLoadingTime = 30.0f;
// Default streaming radius in chunks; the stored "KestrovanChunkRange" replaces it.
constexpr std::int32_t StreamingRange = 16;

// The player: its body (capsule, motor, walking input, flight, turning) and the camera at eye
// height. Everything that moves it waits, disabled, until the player enters the world.
void BuildPlayerTemplate(engine::GameObject& player) {
    auto& body = player.AddComponent<engine::CharacterController>();
    // Feet one unit below the object's origin, head 0.9 above: a two-block gap fits.
    body.SetHeight(1.9f);
    body.SetRadius(0.35f);
    body.SetCenter(engine::Vector3(0.0f, -0.05f, 0.0f));
    body.stepOffset = 0.35f;
    body.slopeLimit = 45.0f;
    body.SetEnabled(false);
    auto& motor = player.AddComponent<Moving::CharacterMotor>();
    motor.controller = &body;
    // A held jump rises 1.25 blocks: onto the next block, never over two.
    motor.jumping.baseHeight = 1.0f;
    motor.jumping.extraHeight = 0.25f;
    motor.swimming.swimmingGravity = 2.0f;
    motor.SetEnabled(false);
    auto& walking = player.AddComponent<Moving::FPSInputController>();
    walking.motor = &motor;
    auto& flying = player.AddComponent<FlyingControls>();
    auto& turning = player.AddComponent<MouseLook>();
    turning.axis = LookAxis::Yaw;

    auto& eye = engine::GameObject::CreateTemplate("Main Camera");
    eye.transform().SetParent(&player.transform());
    eye.transform().SetLocalPosition(engine::Vector3(0.0f, 0.65f, 0.0f));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.farClipPlane = StreamingRange * 16.0f * 1.5f;
    // The day sky's horizon: the day fog takes this colour, so fogged chunks meet the sky.
    camera.backgroundColor = engine::RenderSettings::skyHorizonColor;
    eye.AddComponent<engine::AudioListener>();
    auto& tilting = eye.AddComponent<MouseLook>();
    tilting.axis = LookAxis::Pitch;
    walking.cameraLook = &tilting;

    auto& self = player.AddComponent<Player>();
    // Disabled until the world around the start is ready.
    self.SetEnabled(false);
    self.motor = &motor;
    self.collider = &body;
    self.flyingControls = &flying;
    self.mainCameraTransform = &eye.transform();
    self.mouseInput = {&turning, &tilting};
    // Hunger runs to the food table's 100: health regenerates in the top tenth, as 18 of 20 would.
    self.minimumHungerToRegenerateHealth = 90.0f;
    // The held tool, buffs, armour ceiling and hunger figures come from the item managers.
    player.AddComponent<PlayerItems>().player = &self;
}

void BuildMainScene(engine::Scene&, SceneSettings& settings) {
    // Objects wake in creation order and hear the quit in that order too: the game data saves
    // everything before the threading service stops the threads.
    auto& saveObject = engine::GameObject::Create("Save Data");
    auto& stores = saveObject.AddComponent<SaveStores>();

    auto& playerTemplate = engine::GameObject::CreateTemplate("Player");
    // Read by the player and its controls from their first frame.
    auto& input = engine::GameObject::Create("Input").AddComponent<InputController>();
    BuildPlayerTemplate(playerTemplate);
    // Awake before the item database, which puts the quick bar's icons into the HUD.
    Screens::HUDScreen& hud = BuildGameInterface(*playerTemplate.GetComponent<Player>(), input);
    // Before the game data: the stored volumes are read from the global store at the start.
    BuildAudioAndServices();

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
    // The command line's seed is for the first new world only; later ones draw their own.
    engine::GameObject::Create("World Entry").AddComponent<WorldEntry>().newWorldEntered = [&settings] {
        settings.newWorldSeed.reset();
    };

    auto& worldSettings = gameObject.AddComponent<WorldSettings>();
    worldSettings.worldLayerMask = engine::LayerMask(engine::LayerMask::GetMask({"World", "Ground"}));
    worldSettings.maxWorldLoadingTime = MaxWorldLoadingTime;
    // The calls that go up from the game data and the world settings.
    Player::ConnectToWorld(gameData, worldSettings);
    RegisterWorldSteps(gameData);
    // Before the world's services: a host's player is made when the session starts.
    if (settings.session.role != engine::NetRole::None) {
        NetSessionSettings session = settings.session;
        session.menuScene = std::string(GameScenes::MenuSceneName);
        NetSession::Build(session, gameData, playerTemplate);
    }

    engine::GameObject::Create("Threading").AddComponent<OrvendaFramework::Threading>();

    // World services, each reached through its Instance; the chunk manager waits for them.
    auto& services = engine::GameObject::Create("World Services");
    services.AddComponent<RegionData>();
    services.AddComponent<SaveLoadChunks>();
    services.AddComponent<SaveTimer>().interval = settings.saveInterval.value_or(SaveTimer::DefaultInterval);
    services.AddComponent<Statistics>();
    services.AddComponent<BlockDatabase>().LoadDefault();
    services.AddComponent<BiomeManager>();
    auto& decorator = services.AddComponent<Generators::Decorator>();
    // Generated blocks reach their kind's handler, in order: saplings and seeds start growing and
    // containers get their records, as placed ones do.
    decorator.generatedBlockPlaced = [](const Generators::GeneratedPlacement& placed) {
        if (CameraEventsSender::Instance != nullptr)
            CameraEventsSender::Instance->DeliverGenerated(placed.type, placed.world);
    };
    services.AddComponent<StructureData>();
    services.AddComponent<Generators::VillageBuilder>();
    services.AddComponent<TreeManager>();
    services.AddComponent<CropManager>();
    auto& sun = engine::GameObject::Create("Sun").AddComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    engine::RenderSettings::sun = &sun;
    auto& lighting = services.AddComponent<LightingManager>();
    lighting.mainDirectionalLight = &sun;
    // Ten minutes of day and five of night; the sun climbs over the first and last fifth of the
    // day, and a new world starts in the bright morning.
    lighting.dayTimeDuration = 600.0f;
    lighting.nightTimeDuration = 300.0f;
    lighting.dayTimeIntensityCurve =
        engine::AnimationCurve{{0.0f, 0.0f}, {0.2f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}};
    lighting.minimumLight = 0.2f;
    lighting.minSunAngle = 0.0f;
    lighting.maxSunAngle = 180.0f;
    lighting.startingTime = 150.0f;
    lighting.nightBackgroundColour = engine::Color(0.02f, 0.03f, 0.07f, 1.0f);
    lighting.fogColourNight = engine::Color(0.03f, 0.04f, 0.08f, 1.0f);
    // Fog ends a little inside the view range (of the far clip) so the last chunks melt into
    // the sky instead of ending at a hard edge; closer at night.
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    lighting.dayTimeFogDistance = 0.6f;
    lighting.dayTimeFogDepth = 90.0f;
    lighting.nightTimeFogDistance = 0.45f;
    lighting.nightTimeFogDepth = 60.0f;
    BuildSpawning(lighting);
    auto& water = services.AddComponent<WaterManager>();
    water.spawnNewWaterTime = 0.5f;
    water.animationSpeed = 0.05f;
    services.AddComponent<ObjectSpawningManager>();
    BuildCreatures(decorator, settings.creaturesDrawn);
    engine::GameObject& minecart = Minecart::CreateTemplate();
    // On a layer the camera ray hits, so that presses reach the cart.
    minecart.layer = engine::LayerMask::NameToLayer("Animals");
    services.AddComponent<TemplateManager>().minecart = &minecart;
    // Shots come from the scene's content; nothing of the game itself fires.
    engine::GameObject::Create("Arrows").AddComponent<ArrowManager>().arrowPrefab =
        &ArrowManager::CreateTemplate();
    // After the block database: drop tables are checked against the block definitions.
    services.AddComponent<ItemsService>().onReport = [](const nlohmann::json& report) {
        RunReport::Set("items", report);
    };
    // Cracks, pick-ups and the item in hand, once the item managers exist.
    ItemVisuals::Build(*playerTemplate.GetComponent<Player>());
    // The first shower comes soon after the start, so a session sees weather early. Showers
    // are long because dry ground shortens them by its rainfall (to under a tenth on the dry
    // start of seed 42).
    auto& weather = services.AddComponent<WeatherController>();
    weather.nextRainingTime = 5.0f;
    weather.minShowerLength = 300.0f;
    weather.maxShowerLength = 600.0f;
    weather.minDryLength = 120.0f;
    weather.maxDryLength = 480.0f;
    weather.snowCapDelay = 10.0f;

    services.AddComponent<ExperienceManager>();

    auto& world = engine::GameObject::Create("Chunk Manager");
    auto& manager = world.AddComponent<ChunkManager>();
    manager.maxSpawnRange = StreamingRange;
    // Large enough that the starting chunk has lit neighbours on every side and can be meshed.
    manager.startingAreaSize = 4;
    manager.minSpawnHeight = 0;
    manager.maxSpawnHeight = 1;
    // Carts and stuck arrows leave with their chunk; its record keeps the carts.
    manager.chunkReleased = [](Chunk& chunk) {
        Minecart::ReleaseChunk(chunk);
        if (ArrowManager::Instance != nullptr) ArrowManager::Instance->ReleaseChunk(chunk);
        ReleaseSpawnedEnemies(chunk);
    };
    ChunkCarts::Current.store(&Minecart::Carts(), std::memory_order_release);
    world.AddComponent<WorldView>();
    world.AddComponent<WorldEffects>();
    world.AddComponent<TimeAndWaterReport>();

    // After the input (its flags are this frame's when the ray reads them) and the selection box.
    WireInteraction(playerTemplate, *playerTemplate.GetComponent<Player>());
    WireMiniMap(*hud.mapHolder, manager, *playerTemplate.GetComponent<Player>());
}

}  // namespace

void GameScenes::Register(const SceneSettings& settings) {
    // Every scene load is a line of the screen history, between the screens it separates.
    engine::SceneManager::AddSceneLoadedListener([](engine::Scene& scene) {
        Screens::ScreenHistory::RecordSceneLoad(scene.name());
        // A world starts with no screen open, whatever the menu showed last.
        if (scene.name() == MainSceneName && Screens::ScreenHistory::Open() != "None")
            Screens::ScreenHistory::Record("None");
    });
    engine::SceneManager::RegisterScene(std::string(MenuSceneName), [](engine::Scene&) { BuildMenuScene(); });
    // Kept by the builder: what one build uses up (the new world's seed) the next one sees.
    auto kept = std::make_shared<SceneSettings>(settings);
    engine::SceneManager::RegisterScene(std::string(MainSceneName),
                                        [kept](engine::Scene& scene) { BuildMainScene(scene, *kept); });
}

}  // namespace Kestrovan
