#pragma once
// The player's activity counters. Each persists in the slot store (this world) and in the
// global store, whose copy the main menu shows. Main thread only.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace Kestrovan {

class Saving;

enum class StatisticKind : std::int32_t {
    BlocksMined = 0,
    BlocksChopped = 1,
    BlocksDug = 2,
    BlocksPlaced = 3,
    EnemiesKilled = 4,
    TimesDied = 5,
    FoodEaten = 6,
    CropsHarvested = 7,
    AnimalsKilled = 8,
    AnimalsRaised = 9,
};

class Statistics : public engine::Component {
public:
    static inline Statistics* Instance = nullptr;

    static constexpr std::string_view BlocksMinedTag = "BlocksMined";
    static constexpr std::string_view BlocksChoppedTag = "BlocksChopped";
    static constexpr std::string_view BlocksDugTag = "BlocksDug";
    static constexpr std::string_view BlocksPlacedTag = "BlocksPlaced";
    static constexpr std::string_view EnemiesKilledTag = "EnemiesKilled";
    static constexpr std::string_view TimesDiedTag = "TimesDied";
    static constexpr std::string_view FoodEatenTag = "FoodEaten";
    static constexpr std::string_view CropsHarvestedTag = "CropsHarvested";
    static constexpr std::string_view AnimalsKilledTag = "AnimalsKilled";
    static constexpr std::string_view AnimalsRaisedTag = "AnimalsRaised";
    static constexpr std::string_view MenuSceneName = "Menu Scene";

    std::int32_t blocksMined = 0;
    std::int32_t blocksChopped = 0;
    std::int32_t blocksDug = 0;
    std::int32_t blocksPlaced = 0;
    std::int32_t enemiesKilled = 0;
    std::int32_t timesDied = 0;
    std::int32_t foodEaten = 0;
    std::int32_t cropsHarvested = 0;
    std::int32_t animalsKilled = 0;
    std::int32_t animalsRaised = 0;

    Statistics() = default;
    ~Statistics() override;

    // Registers as Instance and reads the counters: from the global store in the main menu,
    // else from the slot store.
    void Start() override;
    void OnApplicationQuit() override;

    void IncrementStat(StatisticKind kind, std::int32_t amount);
    // -1 (logged) for a kind outside the ten.
    std::int32_t GetStatistic(StatisticKind kind);
    // Writes the counters to both stores and saves both; in the main menu only the global one,
    // since no world is played there.
    void SaveData();
    // Reads every counter from the store; an absent key gives 0.
    void LoadFrom(Saving& store);

    static std::string_view KeyOf(StatisticKind kind);

private:
    std::int32_t* Counter(StatisticKind kind);

    bool inMenu = false;
};

}  // namespace Kestrovan
