/*
 * Keeps ten activity counters in memory and moves them to and from the save stores. Start picks
 * the store to read by the active scene's name and remembers that choice, which SaveData later
 * uses to leave the slot store alone in the menu. Loading and saving walk one fixed list of kinds
 * and share two lookups, one giving the store key and one the counter field. Increments touch
 * memory alone until SaveData runs.
 */
#include "saving/Statistics.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "saving/Saving.h"

namespace Kestrovan {

namespace {

constexpr std::string_view UnhandledKind =
    "StatisticType not handled. Double click on this error and add it to the switch!";

// The order the counters are written in.
constexpr std::array<StatisticKind, 10> SaveOrder{
    StatisticKind::AnimalsRaised,  StatisticKind::AnimalsKilled, StatisticKind::BlocksChopped,
    StatisticKind::BlocksDug,      StatisticKind::BlocksMined,   StatisticKind::BlocksPlaced,
    StatisticKind::CropsHarvested, StatisticKind::EnemiesKilled, StatisticKind::FoodEaten,
    StatisticKind::TimesDied,
};

}  // namespace

// An older component destroyed after a newer one has started must not clear the newer one's
// registration.
Statistics::~Statistics() {
    if (Instance == this) Instance = nullptr;
}

// These keys name the entries in saved files, so changing one makes existing counts load as 0. A
// new kind needs a case here and in Counter, and a place in SaveOrder, whose size is fixed at ten.
std::string_view Statistics::KeyOf(StatisticKind kind) {
    switch (kind) {
        case StatisticKind::BlocksMined:
            return BlocksMinedTag;
        case StatisticKind::BlocksChopped:
            return BlocksChoppedTag;
        case StatisticKind::BlocksDug:
            return BlocksDugTag;
        case StatisticKind::BlocksPlaced:
            return BlocksPlacedTag;
        case StatisticKind::EnemiesKilled:
            return EnemiesKilledTag;
        case StatisticKind::TimesDied:
            return TimesDiedTag;
        case StatisticKind::FoodEaten:
            return FoodEatenTag;
        case StatisticKind::CropsHarvested:
            return CropsHarvestedTag;
        case StatisticKind::AnimalsKilled:
            return AnimalsKilledTag;
        case StatisticKind::AnimalsRaised:
            return AnimalsRaisedTag;
    }
    return {};
}

// Null means a value outside the enumerators. LoadFrom and SaveData dereference without a check
// because SaveOrder lists only handled kinds.
std::int32_t* Statistics::Counter(StatisticKind kind) {
    switch (kind) {
        case StatisticKind::BlocksMined:
            return &blocksMined;
        case StatisticKind::BlocksChopped:
            return &blocksChopped;
        case StatisticKind::BlocksDug:
            return &blocksDug;
        case StatisticKind::BlocksPlaced:
            return &blocksPlaced;
        case StatisticKind::EnemiesKilled:
            return &enemiesKilled;
        case StatisticKind::TimesDied:
            return &timesDied;
        case StatisticKind::FoodEaten:
            return &foodEaten;
        case StatisticKind::CropsHarvested:
            return &cropsHarvested;
        case StatisticKind::AnimalsKilled:
            return &animalsKilled;
        case StatisticKind::AnimalsRaised:
            return &animalsRaised;
    }
    return nullptr;
}

void Statistics::Start() {
    Instance = this;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Having no active scene counts as being outside the menu, so the slot store is then chosen.
    inMenu = scene != nullptr && scene->name() == MenuSceneName;
    Saving* store = inMenu ? Saving::GlobalData : Saving::Instance;
    if (store != nullptr) LoadFrom(*store);
}

void Statistics::LoadFrom(Saving& store) {
    // The loop reads the integer table directly, so the file must be loaded first.
    store.Initialise();
    for (StatisticKind kind : SaveOrder) {
        // Not the store's -1: a world without the key has counted nothing yet.
        const auto it = store.intValues.find(KeyOf(kind));
        *Counter(kind) = it == store.intValues.end() ? 0 : it->second;
    }
}

void Statistics::OnApplicationQuit() {
    SaveData();
}

// The sum is taken in unsigned arithmetic, so it wraps without undefined behaviour: 2147483647
// plus 1 becomes -2147483648. A negative amount lowers the counter.
void Statistics::IncrementStat(StatisticKind kind, std::int32_t amount) {
    std::int32_t* counter = Counter(kind);
    if (counter == nullptr) {
        engine::Debug::LogError(UnhandledKind);
        return;
    }
    *counter =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(*counter) + static_cast<std::uint32_t>(amount));
}

std::int32_t Statistics::GetStatistic(StatisticKind kind) {
    const std::int32_t* counter = Counter(kind);
    if (counter == nullptr) {
        engine::Debug::LogError(UnhandledKind);
        return -1;
    }
    return *counter;
}

void Statistics::SaveData() {
    Saving* slot = inMenu ? nullptr : Saving::Instance;
    Saving* global = Saving::GlobalData;
    for (StatisticKind kind : SaveOrder) {
        if (slot != nullptr) slot->SetInt(KeyOf(kind), *Counter(kind));
    }
    // The global copy always shows the world saved last, so it takes the counter as it is.
    for (StatisticKind kind : SaveOrder) {
        if (global != nullptr) global->SetInt(KeyOf(kind), *Counter(kind));
    }
    // Saving comes after all ten counters are set, so one write of each store carries the whole
    // set.
    if (slot != nullptr) slot->Save();
    if (global != nullptr) global->Save();
}

}  // namespace Kestrovan
