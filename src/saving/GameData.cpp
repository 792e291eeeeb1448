#include "saving/GameData.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/Cursor.h"
#include "saving/Saving.h"
#include "saving/SlotLock.h"
#include "saving/WorldSlot.h"
#include "world/ChunkRegistry.h"
#include "world/WorldSettings.h"

namespace Kestrovan {
namespace {

std::uint32_t U32(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// One round of a 64-bit finaliser: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

}  // namespace

GameData::~GameData() {
    if (Instance == this) Instance = nullptr;
}

void GameData::Awake() {
    // Early, so that components waking after this one already find the game data.
    Instance = this;
}

void GameData::Start() {
    Instance = this;
    SpawnLocalPlayer();

    Saving::Instance = worldSaveData;
    Saving::GlobalData = globalSaveData;
    saveFileNumber = ReadSaveSlotPreference();
    if (worldSaveData) worldSaveData->saveFileNumber(saveFileNumber);
    if (globalSaveData) globalSaveData->saveFileNumber(-1);
    // Read through its range now, so a bad stored value is reported before the world starts.
    ReadChunkRangePreference();

    LoadPlayerStart();
    if (ClaimSlot()) LoadWorldSeed();
    threadedRandom.SetSeed(worldSeed.load());
    mainThreadRandom.SetSeed(worldSeed.load());

    if (hideMouse && engine::Application::fullScreen) {
        engine::Cursor::lockState = engine::CursorLockMode::Locked;
        if (engine::Application::isDebugBuild)
            engine::Debug::LogError(
                "Your cursor has been left as visible, this only happens for development builds and helps "
                "you "
                "click any errors in the console");
        else
            engine::Cursor::visible = false;
    }
}

void GameData::SpawnLocalPlayer() {
    if (networkedGame || networkHUD == nullptr) return;
    playerSpawned = true;
    networkHUD->SetActive(false);
    if (playerTemplate == nullptr) {
        engine::Debug::LogError("No player template set: the world starts without a player");
        return;
    }
    engine::GameObject& playerObject = engine::Instantiate(*playerTemplate);
    if (!adoptLocalPlayer) {
        engine::Debug::LogError("Nothing adopts the local player: the player layer is not connected");
    } else if (!adoptLocalPlayer(playerObject)) {
        engine::Debug::LogError("The player template has no Player component");
    }
}

void GameData::LoadPlayerStart() {
    Saving* store = worldSaveData;
    if (store && store->HasKey(PlayerPositionKey)) {
        playerStartingPosition = store->GetVector3(PlayerPositionKey);
        if (store->HasKey(PlayerDirectionKey))
            playerStartingDirection = store->GetVector3(PlayerDirectionKey) / StoredDirectionScale;
        if (store->HasKey(PlayerRegionKey))
            playerStartingRegion = BlockPosition(store->GetVector3(PlayerRegionKey));
    } else {
        newSaveFile = true;
    }
}

bool GameData::ClaimSlot() {
    // A session client plays no slot: its world stays in memory.
    if (worldSaveData == nullptr || worldInMemory) return true;
    const std::string folder = WorldSlot::WorldFolderOf(*worldSaveData, saveFileNumber);
    const SlotLock::Outcome lock = SlotLock::Take(folder);
    if (lock.state == SlotLock::State::Failed) {
        // A folder that cannot hold the lock is refused by the seed's check, with its reason.
        engine::Debug::LogWarning(
            fmt::format("Slot {} could not be locked in {}: {}", saveFileNumber, folder, lock.error));
        return true;
    }
    if (lock.state == SlotLock::State::Taken) return true;
    engine::Debug::LogError(
        fmt::format("Slot {} is not started: another game (process {}) is playing it in {}", saveFileNumber,
                    lock.holder, folder));
    // Nothing of this run may reach the files the other game is writing.
    slotRefused = true;
    worldSaveData->writable = false;
    if (globalSaveData) globalSaveData->writable = false;
    engine::PlayerPrefs::KeepFileAsItIs();
    return false;
}

void GameData::LoadWorldSeed() {
    // The host's seed comes with the session.
    if (awaitingSeed) return;
    if (worldSaveData == nullptr) {
        // NextInt gives 0..2147483646.
        worldSeed = newWorldSeed ? *newWorldSeed : engine::Random::Global().NextInt();
        return;
    }
    const auto seed =
        WorldSlot::SettleSeed(*worldSaveData, {.slot = saveFileNumber, .newWorldSeed = newWorldSeed});
    slotRefused = !seed.has_value();
    if (seed) worldSeed = *seed;
}

void GameData::OnApplicationQuit() {
    // Everything, not only the chunks: the player, settings and statistics of the session would
    // otherwise be lost whenever the game is closed instead of left through the menu.
    SaveAllData(true);
}

void GameData::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameData::StopWorldWorkers() {
    // The chunk manager's reset stops every worker thread and waits for each to end.
    RunWorldSteps(stopSteps, "Stop", false);
}

void GameData::SetWorldSeed(std::int32_t seed) {
    // Workers read the seed and the generators without a lock, so they stop before either
    // changes; the regeneration below starts them again.
    StopWorldWorkers();
    worldSeed = seed;
    threadedRandom.SetSeed(seed);
    mainThreadRandom.SetSeed(seed);
    awaitingSeed = false;
    RunWorldSteps(reseedSteps, "Reseed", false);
    engine::Debug::LogError(fmt::format("Set new seed: {}", seed));
}

std::int32_t GameData::ChunkSeed(std::int32_t seed, std::int32_t x, std::int32_t y, std::int32_t z,
                                 std::int32_t k) {
    // Unsigned, so the wrap-around that every stored world depends on is defined.
    const std::uint32_t s = U32(seed);
    return static_cast<std::int32_t>((U32(x) * s + U32(y) + U32(z) * U32(k)) * s);
}

std::int32_t GameData::RegionSeed(std::int32_t seed, std::int32_t x, std::int32_t z, std::int32_t k) {
    std::uint64_t value = Mix(U32(seed));
    value = Mix(value ^ (static_cast<std::uint64_t>(U32(x)) << 32 | U32(z)));
    value = Mix(value ^ U32(k));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value ^ (value >> 32)));
}

void GameData::ChangeThreadedSeed(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t k) {
    const std::int32_t seed = Instance ? Instance->worldSeed.load() : DefaultWorldSeed;
    threadedRandom.SetSeed(ChunkSeed(seed, x, y, z, k));
}

void GameData::ChangeCaveSeed(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t k) {
    const std::int32_t seed = Instance ? Instance->worldSeed.load() : DefaultWorldSeed;
    cavesRandom.SetSeed(ChunkSeed(seed, x, y, z, k));
}

void GameData::FinishLoadingData() {
    Saving* store = worldSaveData;
    const std::int32_t groundY = WorldSettings::Instance ? WorldSettings::Instance->groundLevelChunkY : 0;
    if (store && store->HasKey(PlayerChunkKey)) {
        // The starting area forms on the ground layer, whatever the height the player was saved
        // at: one saved flying above it would wait for a layer of sky that is never built.
        const BlockPosition stored(store->GetVector3(PlayerChunkKey));
        playerStartingChunk = BlockPosition(stored.x(), groundY, stored.z());
        return;
    }
    const std::int32_t regionSize = ChunkRegistry::RegionSize();
    playerStartingChunk = BlockPosition(regionSize / 2, groundY, regionSize / 2);
}

Chunk* GameData::GetPlayersStartingChunk(bool& notFound) const {
    notFound = true;
    if (ChunkRegistry::Instance == nullptr) return nullptr;
    return ChunkRegistry::Instance->GetChunk(playerStartingRegion, playerStartingChunk, notFound);
}

void GameData::SaveAllData(bool final) {
    // A refused slot's world is left exactly as it was found; a world in memory has nowhere to go.
    if (!slotRefused && !worldInMemory) RunWorldSteps(saveSteps, "Save", final);
    if (worldSaveData) worldSaveData->Save();
    if (globalSaveData) globalSaveData->Save();
}

std::optional<std::int32_t> GameData::ReadChunkRangePreference() {
    if (!engine::PlayerPrefs::HasKey(ChunkRangeKey)) return std::nullopt;
    const std::int32_t stored = engine::PlayerPrefs::GetInt(ChunkRangeKey, MaxChunkRange);
    const std::int32_t range = std::clamp(stored, MinChunkRange, MaxChunkRange);
    if (range != stored) {
        engine::Debug::LogWarning(fmt::format("Stored chunk range {} is outside {}..{}: using {}", stored,
                                              MinChunkRange, MaxChunkRange, range));
        engine::PlayerPrefs::SetInt(ChunkRangeKey, range);
    }
    return range;
}

std::int32_t GameData::ReadSaveSlotPreference() {
    const std::int32_t slot = engine::PlayerPrefs::GetInt(CurrentSaveFileKey, 0);
    // Slot -1 is the global store's file: a world written there would overwrite the settings.
    if (slot < 0 || slot > MaxSaveSlot) {
        engine::Debug::LogWarning(
            fmt::format("Stored save slot {} is not a world slot (0..{}): using slot 0", slot, MaxSaveSlot));
        return 0;
    }
    return slot;
}

}  // namespace Kestrovan
