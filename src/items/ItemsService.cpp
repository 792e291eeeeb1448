/*
 * Runs the item subsystem from loading to teardown. Awake reads the tables and hands them to
 * Build, which makes the managers, publishes them through their Instance pointers and installs the
 * block drop spawner; Start then fills them from the save slot through LoadAll. After that Tick
 * advances them and SaveAll writes them back. A null database means nothing is built, which
 * LoadAll, Tick and Release test first, while the loaded flag keeps SaveAll from writing before a
 * load has finished.
 */
#include "items/ItemsService.h"

#include "blocks/BlockDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "items/ArmourManager.h"
#include "items/BuffManager.h"
#include "items/ChestManager.h"
#include "items/DurabilityManager.h"
#include "items/FoodManager.h"
#include "items/ItemDatabase.h"
#include "items/ItemTableLoader.h"
#include "items/ToolManager.h"
#include "items/crafting/Alchemy.h"
#include "items/crafting/AlchemyManager.h"
#include "items/crafting/Crafting.h"
#include "items/crafting/FurnaceManager.h"
#include "saving/GameData.h"

namespace Kestrovan {

ItemsService::ItemsService() = default;

// After OnDestroy this second Release finds no database and returns at once, so either path may
// end the service.
ItemsService::~ItemsService() {
    Release();
}

void ItemsService::Awake() {
    Instance = this;
    ItemTables loaded =
        ItemTableLoader::Load(assetsFolder.empty() ? ItemTableLoader::DefaultFolder() : assetsFolder);
    // Drop names can only be checked if the block database already exists; otherwise the check is
    // skipped. Errors are logged but do not stop the build.
    if (const BlockDatabase* blocks = BlockDatabase::Instance) {
        for (std::string& e : ItemTableLoader::CheckDropNames(blocks->blocks, loaded))
            loaded.errors.push_back(std::move(e));
    }
    for (const std::string& e : loaded.errors) engine::Debug::LogError(e);
    Build(std::move(loaded), nullptr);
}

void ItemsService::Start() {
    // A newSave function, if set, decides alone; with neither it nor GameData the slot counts as
    // an existing save.
    const bool isNew =
        newSave ? newSave() : (GameData::Instance != nullptr && GameData::Instance->newSaveFile);
    LoadAll(isNew);
}

void ItemsService::Build(ItemTables loadedTables, Saving* store) {
    // Takes down an earlier build first, so Build may be called again. This also resets loaded,
    // and SaveAll stays idle until the next LoadAll.
    Release();
    tables = std::move(loadedTables);
    database = std::make_unique<ItemDatabase>(tables);
    database->store = store;
    armour = std::make_unique<ArmourManager>(tables.armour);
    tools = std::make_unique<ToolManager>(tables.tools);
    food = std::make_unique<FoodManager>();
    food->foodBaseValues = tables.food;
    food->maxHunger = tables.maxHunger;
    food->toolSwingingDecrease = tables.toolSwingingDecrease;
    food->swimmingDecrease = tables.swimmingDecrease;
    food->jumpingDecrease = tables.jumpingDecrease;
    buffs = std::make_unique<BuffManager>(tables.buffs);
    durability = std::make_unique<DurabilityManager>();
    chests = std::make_unique<ChestManager>();
    chests->store = store;
    chests->chestCapacityBlockTypes = tables.chestCapacityBlockTypes;
    chests->chestCapacities = tables.chestCapacities;
    furnaces = std::make_unique<FurnaceManager>(tables.heatSources, tables.smelting);
    furnaces->store = store;
    crafting = std::make_unique<Crafting>(tables.recipes);
    alchemyManager = std::make_unique<AlchemyManager>(tables.ingredients);
    alchemyManager->store = store;
    alchemy = std::make_unique<Alchemy>();

    ItemDatabase::Instance = database.get();
    ArmourManager::Instance = armour.get();
    ToolManager::Instance = tools.get();
    FoodManager::Instance = food.get();
    BuffManager::Instance = buffs.get();
    DurabilityManager::Instance = durability.get();
    ChestManager::Instance = chests.get();
    FurnaceManager::Instance = furnaces.get();
    Crafting::Instance = crafting.get();
    AlchemyManager::Instance = alchemyManager.get();
    Alchemy::Instance = alchemy.get();
    Instance = this;

    // The lambda captures nothing and looks the service up at each call, so it holds no pointer to
    // a service that has gone. A block whose spawnOnDestroy names no table drops nothing.
    Block::SetDropSpawner([](const Block& definition, const glm::vec3& at) {
        ItemsService* service = ItemsService::Instance;
        if (service == nullptr) return;
        const auto table = service->tables.drops.find(definition.spawnOnDestroy);
        if (table != service->tables.drops.end()) table->second.SpawnItems(at);
    });
}

void ItemsService::LoadAll(bool isNewSave) {
    if (database == nullptr) return;
    database->Start(isNewSave);
    chests->LoadData();
    furnaces->LoadData();
    alchemyManager->Load();
    loaded = true;
    if (onReport) onReport(Report());
}

void ItemsService::SaveAll() {
    if (!loaded) return;
    database->Save();
    chests->SaveAll();
    furnaces->SaveData();
    alchemyManager->Save();
}

void ItemsService::Update() {
    Tick(engine::Time::deltaTime);
}

void ItemsService::Tick(float dt) {
    if (database == nullptr) return;
    database->UpdatePickUps(dt);
    durability->Update();
    buffs->Update(dt);
    furnaces->Update();
}

void ItemsService::OnDestroy() {
    // Reported before Release, since the stack, chest and furnace counts fall to 0 once the
    // managers are gone.
    if (onReport && database != nullptr) onReport(Report());
    Release();
}

void ItemsService::Release() {
    if (database == nullptr) return;
    // The spawner is taken out before the managers go; they are then destroyed in the reverse
    // order of Build, so the database outlives the rest.
    Block::SetDropSpawner(nullptr);
    // The managers clear their own Instance when they go.
    alchemy.reset();
    alchemyManager.reset();
    crafting.reset();
    furnaces.reset();
    chests.reset();
    durability.reset();
    buffs.reset();
    food.reset();
    tools.reset();
    armour.reset();
    database.reset();
    if (Instance == this) Instance = nullptr;
    loaded = false;
}

nlohmann::json ItemsService::Report() const {
    nlohmann::json report = nlohmann::json::object();
    report["definitions"] = tables.items.size();
    report["recipes"] = tables.recipes.size();
    report["smeltingRows"] = tables.smelting.size();
    report["inventoryStacks"] = database ? database->StackCount() : 0;
    report["chests"] = chests ? chests->chests.size() : 0;
    report["furnaces"] = furnaces ? furnaces->furnaces.size() : 0;
    return report;
}

}  // namespace Kestrovan
