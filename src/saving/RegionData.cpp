#include "saving/RegionData.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "saving/GameLink.h"
#include "saving/RegionFile.h"
#include "saving/SaveLoadChunks.h"
#include "saving/SaveOutcome.h"
#include "saving/Saving.h"
#include "saving/SideCopy.h"

namespace Kestrovan {

namespace {

using engine::Debug;
namespace Files = engine::Files;

bool IsPrime(std::int64_t n) {
    if (n < 2) return false;
    for (std::int64_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) return false;
    }
    return true;
}

std::int64_t SmallestPrimeAbove(std::int64_t n) {
    std::int64_t candidate = std::max<std::int64_t>(n + 1, 2);
    while (!IsPrime(candidate)) ++candidate;
    return candidate;
}

}  // namespace

RegionData::~RegionData() {
    if (Instance == this) Instance = nullptr;
    if (Current == this) Current = nullptr;
}

void RegionData::Awake() {
    Instance = this;
    Current = this;
}

void RegionData::Initialise() {
    // A new visit may play another slot: take its folder now, while no worker runs.
    SetWorldFolder(ComputeWorldFolder());
    Initialise(GameLink::TotalWorldHeight(), GameLink::ChunkHeight());
}

void RegionData::Initialise(std::int32_t totalWorldHeight, std::int32_t chunkHeight) {
    const std::int64_t rows =
        chunkHeight > 0 ? (std::max(totalWorldHeight, 0) + chunkHeight - 1) / chunkHeight : 1;
    const std::int64_t cells =
        static_cast<std::int64_t>(regionSize) * regionSize * std::max<std::int64_t>(rows, 1);
    regionDictionarySize = static_cast<std::int32_t>(SmallestPrimeAbove(cells));
    regionCapacity = static_cast<std::size_t>(cells);
    std::lock_guard lock(tablesLock);
    chunkData.clear();
    releasedRegions.clear();
    protectedRegions.clear();
    setAsideRegions.clear();
    failedEarlyWrites.clear();
    keptAreaKnown = false;
}

BlockPosition RegionData::ChunkIndexToRegion(BlockPosition region, BlockPosition& chunkIndex) const {
    return ChunkIndexToRegion(region, chunkIndex, regionSize);
}

std::string RegionData::WorldFolder() {
    {
        std::lock_guard lock(tablesLock);
        if (!worldFolder.empty()) return worldFolder;
    }
    return ComputeWorldFolder();
}

std::string RegionData::ComputeWorldFolder() {
    // Built from the slot store on the main thread; workers use the folder captured then.
    std::string folder = (Saving::Instance != nullptr)
                             ? (Saving::Instance->Initialise(), Saving::Instance->savePath)
                             : Saving::StoreFolder();
    const std::int32_t slot = GameLink::PlayedSlot().value_or(0);
    return folder + "/world" + std::to_string(slot);
}

void RegionData::SetWorldFolder(std::string folder) {
    std::lock_guard lock(tablesLock);
    worldFolder = std::move(folder);
}

std::string RegionData::RegionFilePath(const BlockPosition& region) {
    const std::string folder = WorldFolder();
    if (!Files::IsDirectory(folder)) {
        if (auto status = Files::CreateDirectories(folder); !status)
            Debug::LogError(fmt::format("Failed to create the world folder {}: {}", folder, status.error()));
    }
    return folder + "/region" + region.ToString() + ".lcd";
}

void RegionData::InitialiseRegionData(const BlockPosition& region) {
    if (HasRegion(region)) return;
    LoadRegion(region);
}

bool RegionData::HasRegion(const BlockPosition& region) {
    std::lock_guard lock(tablesLock);
    return chunkData.contains(Key(region));
}

void RegionData::LoadRegion(const BlockPosition& region) {
    RegionFile::ReadResult file;
    if (GameLink::WorldInMemory()) {
        // A client's world is the host's seed alone: nothing of the slot is read.
        std::lock_guard lock(tablesLock);
        chunkData.try_emplace(Key(region));
        return;
    }
    const std::string path = RegionFilePath(region);
    std::error_code missing;
    // Anything at the path counts, a folder or a broken link too: it is not ours to replace.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, missing))) {
        auto bytes = Files::ReadAllBytes(path);
        if (!bytes) {
            Protect(region,
                    fmt::format("Cannot read the region file {} ({}): its chunks are made in memory and "
                                "it is not saved over in this run",
                                path, bytes.error()));
        } else {
            file = RegionFile::Read(*bytes, regionCapacity);
        }
        if (bytes && !file.ok()) {
            Debug::LogError(fmt::format("Invalid Save File: {} {}", path, file.error));
            // The region is written again from what could be read; keep the original.
            const SideCopy::Kept kept = SideCopy::KeepCopy(path);
            if (!kept.ok())
                Protect(region,
                        fmt::format("Failed to keep a copy of {}: {}; it is not saved over in this run", path,
                                    kept.error));
            else if (!file.headerValid)
                Protect(region,
                        fmt::format("Kept {} as {}; it is not saved over in this run", path, kept.path));
        }
    }

    std::lock_guard lock(tablesLock);
    const std::int64_t key = Key(region);
    const bool active = std::find(activeRegions.begin(), activeRegions.end(), region) != activeRegions.end();
    auto [it, added] = chunkData.try_emplace(key);
    RegionTable& table = it->second;
    if (added) {
        table.reserve(static_cast<std::size_t>(std::max(regionDictionarySize, 0)));
    } else if (!active) {
        table.clear();
    }
    // Records stored since the region was last written are newer than the file's.
    for (std::size_t n = 0; n < file.records.size(); ++n) {
        ChunkRecord& record = file.records[n];
        const std::int64_t chunkKey = BlockPosition::ComputeKey(record[0], record[1], record[2]);
        if (table.contains(chunkKey)) {
            if (!active)
                Debug::LogError(fmt::format("Duplicate: {}, {} X: {} Y: {} Z: {}", n, chunkKey, record[0],
                                            record[1], record[2]));
        } else {
            table.emplace(chunkKey, PackedRecord(record));
        }
        // Each flat copy goes as soon as it is packed, so a region read never holds both whole.
        ChunkRecord().swap(record);
    }
}

void RegionData::ShowChunkNeedsSaved(const BlockPosition& region, const BlockPosition&) {
    std::lock_guard lock(tablesLock);
    if (std::find(activeRegions.begin(), activeRegions.end(), region) == activeRegions.end())
        activeRegions.push_back(region);
}

void RegionData::StoreChunkRecord(const BlockPosition& region, const BlockPosition& chunkIndex,
                                  std::span<const std::int32_t> record) {
    // Packed before the lock: the other threads' lookups need not wait for it.
    PackedRecord packed(record);
    while (true) {
        // A region written without its file read first would lose the records in the file.
        InitialiseRegionData(region);
        std::lock_guard lock(tablesLock);
        auto regionIt = chunkData.find(Key(region));
        // Released since it was read: read it again rather than start an empty table.
        if (regionIt == chunkData.end()) continue;
        regionIt->second[BlockPosition::ComputeKey(chunkIndex.x(), chunkIndex.y(), chunkIndex.z())] =
            std::move(packed);
        if (std::find(activeRegions.begin(), activeRegions.end(), region) == activeRegions.end())
            activeRegions.push_back(region);
        return;
    }
}

bool RegionData::TryGetChunkRecord(const BlockPosition& region, const BlockPosition& chunkIndex,
                                   ChunkRecord& record) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::lock_guard lock(tablesLock);
            auto regionIt = chunkData.find(Key(region));
            if (regionIt != chunkData.end()) {
                auto it = regionIt->second.find(
                    BlockPosition::ComputeKey(chunkIndex.x(), chunkIndex.y(), chunkIndex.z()));
                if (it == regionIt->second.end()) return false;
                it->second.Unpack(record);
                return true;
            }
            // Never read, or released as the player moved away: only a region read before can
            // have been released, and its file holds every record it had.
            if (!releasedRegions.contains(Key(region))) return false;
        }
        InitialiseRegionData(region);
    }
    return false;
}

std::size_t RegionData::ReleaseRegionsOutside(const BlockPosition& centre, std::int32_t radius) {
    return ReleaseRegionsOutside(
        BlockPosition(centre.x() - radius, centre.y() - radius, centre.z() - radius),
        BlockPosition(centre.x() + radius, centre.y() + radius, centre.z() + radius));
}

std::size_t RegionData::ReleaseRegionsOutside(const BlockPosition& low, const BlockPosition& high) {
    // Records of a world in memory have no file to be read back from.
    if (GameLink::WorldInMemory()) return 0;
    // No region is being written meanwhile, so every region that is not active is on disk whole.
    std::lock_guard fileGuard(fileLock);
    std::lock_guard lock(tablesLock);
    keptAreaKnown = true;
    keptLow = low;
    keptHigh = high;
    std::unordered_set<std::int64_t> kept;
    for (std::int32_t y = low.y(); y <= high.y(); ++y) {
        for (std::int32_t z = low.z(); z <= high.z(); ++z) {
            for (std::int32_t x = low.x(); x <= high.x(); ++x)
                kept.insert(BlockPosition::ComputeKey(x, y, z));
        }
    }
    for (const BlockPosition& region : activeRegions)
        kept.insert(BlockPosition::ComputeKey(region.x(), region.y(), region.z()));
    std::size_t released = 0;
    for (auto it = chunkData.begin(); it != chunkData.end();) {
        if (kept.contains(it->first)) {
            ++it;
            continue;
        }
        releasedRegions.insert(it->first);
        it = chunkData.erase(it);
        ++released;
    }
    return released;
}

std::size_t RegionData::SaveRegionsLeftBehind() {
    std::vector<BlockPosition> leftBehind;
    BlockPosition low;
    BlockPosition high;
    {
        std::lock_guard lock(tablesLock);
        if (!keptAreaKnown) return 0;
        low = keptLow;
        high = keptHigh;
        for (const BlockPosition& region : activeRegions) {
            const bool near = region.x() >= low.x() && region.x() <= high.x() && region.y() >= low.y() &&
                              region.y() <= high.y() && region.z() >= low.z() && region.z() <= high.z();
            // A protected region keeps its records in memory; a failed write is not retried
            // every pass.
            if (near || protectedRegions.contains(Key(region)) || failedEarlyWrites.contains(Key(region)))
                continue;
            leftBehind.push_back(region);
        }
    }
    if (leftBehind.empty()) return 0;
    std::size_t written = 0;
    for (const BlockPosition& region : leftBehind) {
        if (SaveRegion(region)) {
            ++written;
        } else {
            std::lock_guard lock(tablesLock);
            failedEarlyWrites.insert(Key(region));
        }
    }
    ReleaseRegionsOutside(low, high);
    return written;
}

std::size_t RegionData::RecordCount(const BlockPosition& region) {
    std::lock_guard lock(tablesLock);
    auto it = chunkData.find(Key(region));
    return it == chunkData.end() ? 0 : it->second.size();
}

std::vector<BlockPosition> RegionData::ActiveRegions() {
    std::lock_guard lock(tablesLock);
    return activeRegions;
}

bool RegionData::SaveRegion(const BlockPosition& region) {
    if (GameLink::WorldInMemory()) {
        // Kept in memory for the session: the records stay, nothing reaches the slot.
        std::lock_guard lock(tablesLock);
        std::erase(activeRegions, region);
        return true;
    }
    InitialiseRegionData(region);
    const std::string path = RegionFilePath(region);
    std::lock_guard fileGuard(fileLock);
    // Not kept between writes: it grows to the largest region, megabytes where every layer of
    // a region was generated, and would hold that for the rest of the run.
    std::vector<std::uint8_t> bytes;
    {
        std::lock_guard lock(tablesLock);
        if (protectedRegions.contains(Key(region))) {
            // Its records stay in memory for this run; the file keeps what it held.
            std::erase(activeRegions, region);
            return false;
        }
        RegionTable& table = chunkData[Key(region)];
        std::vector<const PackedRecord*> records;
        records.reserve(table.size());
        for (const auto& [key, record] : table) records.push_back(&record);
        RegionFile::Write(records, bytes);
        // Records stored from here on mark the region again.
        std::erase(activeRegions, region);
    }
    lastRegionPath = path;
    if (auto status = Files::WriteAllBytes(path, bytes); !status) {
        Debug::LogError(fmt::format("Failed to save world: {} {}", path, status.error()));
        SaveOutcome::Record(path, false);
        std::lock_guard lock(tablesLock);
        if (std::find(activeRegions.begin(), activeRegions.end(), region) == activeRegions.end())
            activeRegions.push_back(region);
        return false;
    }
    SaveOutcome::Record(path, true);
    Debug::Log("Saved world: " + path);
    return true;
}

void RegionData::Protect(const BlockPosition& region, const std::string& message) {
    {
        std::lock_guard lock(tablesLock);
        if (!protectedRegions.insert(Key(region)).second) return;
    }
    Debug::LogError(message);
}

bool RegionData::IsProtected(const BlockPosition& region) {
    std::lock_guard lock(tablesLock);
    return protectedRegions.contains(Key(region));
}

bool RegionData::SetAsideRecord(const BlockPosition& region, const BlockPosition& chunkIndex) {
    const std::string path = RegionFilePath(region);
    {
        std::lock_guard fileGuard(fileLock);
        bool first = false;
        {
            std::lock_guard lock(tablesLock);
            if (protectedRegions.contains(Key(region))) return false;
            first = !setAsideRegions.contains(Key(region));
        }
        // A record that no file holds has no copy to fall back on: it stays as it is.
        if (first && !Files::IsFile(path)) return false;
        if (first) {
            const SideCopy::Kept kept = SideCopy::KeepCopy(path);
            if (!kept.ok()) {
                Protect(region,
                        fmt::format("Failed to keep a copy of {}: {}; it is not saved over in this run", path,
                                    kept.error));
                return false;
            }
            Debug::LogWarning(
                fmt::format("Kept {} as {} before dropping its unusable records", path, kept.path));
        }
    }
    // Dropped, so the next write leaves it out and later starts do not report it again.
    std::lock_guard lock(tablesLock);
    setAsideRegions.insert(Key(region));
    auto it = chunkData.find(Key(region));
    if (it == chunkData.end()) return false;
    it->second.erase(BlockPosition::ComputeKey(chunkIndex.x(), chunkIndex.y(), chunkIndex.z()));
    if (std::find(activeRegions.begin(), activeRegions.end(), region) == activeRegions.end())
        activeRegions.push_back(region);
    return true;
}

std::size_t RegionData::SaveActiveRegions() {
    std::size_t written = 0;
    for (const BlockPosition& region : ActiveRegions()) {
        if (SaveRegion(region)) ++written;
    }
    return written;
}

void RegionData::SaveAllChunks(bool final) {
    const auto slot = GameLink::PlayedSlot();
    if (!slot || *slot < 0 || GameLink::SlotRefused()) return;
    if (!final) {
        // The timed save: loaded chunks stay in play, so their records are made here.
        if (SaveLoadChunks* saver = SaveLoadChunks::Instance) {
            saver->BeginTimedSave(GameLink::LoadedChunks());
        } else {
            SaveActiveRegions();
        }
        return;
    }
    GameLink::QueueChunksNeedingSave();
    if (final && SaveLoadChunks::Instance != nullptr) SaveLoadChunks::Instance->DoFinalSave();
}

void RegionData::ClearData() {
    std::lock_guard lock(tablesLock);
    chunkData.clear();
    activeRegions.clear();
    failedEarlyWrites.clear();
    keptAreaKnown = false;
}

void RegionData::ClearActiveRegions() {
    std::lock_guard lock(tablesLock);
    activeRegions.clear();
}

void RegionData::DeleteWorldSaveFiles() {
    ClearData();
    Saving* store = Saving::Instance;
    if (store == nullptr) return;
    store->Initialise();
    if (Files::IsDirectory(store->savePath)) {
        const std::int32_t slot = engine::PlayerPrefs::GetInt(Saving::CurrentSaveFile, 0);
        const std::string world = store->savePath + "/world" + std::to_string(slot);
        if (auto status = Files::RemoveAll(world); !status)
            Debug::LogError(fmt::format("Failed to delete {}: {}", world, status.error()));
        const std::string file = store->savePath + "/Save" + std::to_string(slot) + ".sav";
        if (auto status = Files::Remove(file); !status)
            Debug::LogError(fmt::format("Failed to delete {}: {}", file, status.error()));
    }
    Debug::Log("Deleted world save files");
}

void RegionData::AddIntToByteList(std::int32_t value, std::vector<std::uint8_t>& bytes) {
    const auto v = static_cast<std::uint32_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    bytes.push_back(static_cast<std::uint8_t>(v >> 16));
    bytes.push_back(static_cast<std::uint8_t>(v >> 24));
}

void RegionData::ReplaceIntInByteList(std::size_t position, std::int32_t value,
                                      std::vector<std::uint8_t>& bytes) {
    // Out of range is a caller's bug; refuse instead of writing past the list.
    if (position > bytes.size() || bytes.size() - position < 4) {
        Debug::LogError(fmt::format("ReplaceIntInByteList: position {} outside a list of {} bytes", position,
                                    bytes.size()));
        return;
    }
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[position + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace Kestrovan
