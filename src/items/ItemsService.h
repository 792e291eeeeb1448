#pragma once
// The item subsystem in the scene: loads the authored tables, owns the item managers (each
// reached through its Instance), installs the block drop spawner, loads the slot's items when
// it starts and advances pick-ups, block healing, buffs and the current furnace each frame.
// Saving runs through the game data's save steps. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "items/ItemTables.h"

namespace Kestrovan {

class AlchemyManager;
class Alchemy;
class ArmourManager;
class BuffManager;
class ChestManager;
class Crafting;
class DurabilityManager;
class FoodManager;
class FurnaceManager;
class ItemDatabase;
class Saving;
class ToolManager;

class ItemsService : public engine::Component {
public:
    static inline ItemsService* Instance = nullptr;

    // Where the tables are read from; the checkout's assets/ by default.
    std::filesystem::path assetsFolder;
    // Whether this is a new save; the game data's flag by default.
    std::function<bool()> newSave;
    // Receives Report() after loading and when the service goes (the scene sends it to the run
    // report, which is written after the scene is gone).
    std::function<void(const nlohmann::json&)> onReport;

    ItemsService();
    ~ItemsService() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds every manager from the tables and installs the Instances (Awake does it from the
    // assets folder); store none means Saving::Instance.
    void Build(ItemTables tables, Saving* store);
    // Loads the slot's items, or the starting items of a new save.
    void LoadAll(bool isNewSave);
    // The inventory, chests, furnaces (caught up first) and remembered pairs into the store.
    void SaveAll();
    // One frame of dt seconds.
    void Tick(float dt);
    nlohmann::json Report() const;

    const ItemTables& Tables() const { return tables; }

private:
    void Release();

    ItemTables tables;
    std::unique_ptr<ItemDatabase> database;
    std::unique_ptr<ArmourManager> armour;
    std::unique_ptr<ToolManager> tools;
    std::unique_ptr<FoodManager> food;
    std::unique_ptr<BuffManager> buffs;
    std::unique_ptr<DurabilityManager> durability;
    std::unique_ptr<ChestManager> chests;
    std::unique_ptr<FurnaceManager> furnaces;
    std::unique_ptr<Crafting> crafting;
    std::unique_ptr<AlchemyManager> alchemyManager;
    std::unique_ptr<Alchemy> alchemy;
    bool loaded = false;
};

}  // namespace Kestrovan
