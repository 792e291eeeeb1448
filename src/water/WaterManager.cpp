#include "water/WaterManager.h"

#include "world/BlockRef.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "saving/RegionData.h"

namespace Kestrovan {

WaterManager::WaterManager() = default;

WaterManager::~WaterManager() {
    if (Instance == this) Instance = nullptr;
}

double WaterManager::GetWaterHeight(const BlockPosition& worldBlock) const {
    std::shared_lock guard(lock);
    const auto found = records.find(worldBlock);
    if (found == records.end() || found->second.levels.empty()) return 0.0;
    return *std::max_element(found->second.levels.begin(), found->second.levels.end());
}

void WaterManager::SetWaterHeight(std::int64_t source, const BlockPosition& worldBlock, double height,
                                  bool keepExisting, bool& created) {
    std::unique_lock guard(lock);
    auto [entry, inserted] = records.try_emplace(worldBlock);
    created = inserted;
    if (!inserted && keepExisting) return;
    entry->second.source = source;
    entry->second.levels.assign(1, height);
}

void WaterManager::AddSourceBlock(const BlockRef& block) {
    BlockPosition world = block.GetWorldPosition();
    bool created = false;
    SetWaterHeight(world.GetKey(), world, SourceHeight, false, created);
}

void WaterManager::ExpandWater(std::int64_t worldKey) {
    ++expandRequests;
    if (expandWater) expandWater(worldKey);
}

void WaterManager::Clear() {
    std::unique_lock guard(lock);
    records.clear();
}

void WaterManager::SaveData() {
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr) {
        engine::Debug::LogError("Water data not saved: there is no region data to give the world folder");
        return;
    }
    std::vector<BlockPosition> sources;
    {
        std::shared_lock guard(lock);
        for (const auto& [position, record] : records) {
            if (record.source == BlockPosition(position).GetKey()) sources.push_back(position);
        }
    }
    // The table's order changes from run to run; the file must not.
    std::sort(sources.begin(), sources.end(), [](const BlockPosition& a, const BlockPosition& b) {
        return std::tuple(a.x(), a.y(), a.z()) < std::tuple(b.x(), b.y(), b.z());
    });
    std::vector<std::uint8_t> bytes;
    bytes.reserve(sources.size() * 12);
    for (const BlockPosition& position : sources) {
        RegionData::AddIntToByteList(position.x(), bytes);
        RegionData::AddIntToByteList(position.y(), bytes);
        RegionData::AddIntToByteList(position.z(), bytes);
    }
    const std::filesystem::path path = std::filesystem::path(regions->WorldFolder()) / WaterFileName;
    if (const engine::Status written = engine::Files::WriteAllBytes(path, bytes); !written) {
        engine::Debug::LogError(fmt::format("Water data not saved to {}: {}", path.string(), written.error()));
    }
}

}  // namespace Kestrovan
