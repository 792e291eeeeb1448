// The slot's water file (its bytes: WaterFileFormat), read at the start and written by the save.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "saving/GameLink.h"
#include "saving/RegionData.h"
#include "saving/SaveOutcome.h"
#include "saving/SideCopy.h"
#include "saving/StoredFile.h"
#include "water/WaterFileFormat.h"
#include "water/WaterManager.h"

namespace Kestrovan {

void WaterManager::SaveData() {
    // A session client's water stays with its world, in memory.
    if (GameLink::WorldInMemory()) return;
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr) {
        engine::Debug::LogError("Water data not saved: there is no region data to give the world folder");
        return;
    }
    std::vector<BlockPosition> sources;
    {
        std::shared_lock guard(lock);
        for (const auto& [position, record] : waterData) {
            if (record.isSource) sources.push_back(position);
        }
    }
    // The table's order changes from run to run; the file must not.
    std::sort(sources.begin(), sources.end(), [](const BlockPosition& a, const BlockPosition& b) {
        return std::tuple(a.x(), a.y(), a.z()) < std::tuple(b.x(), b.y(), b.z());
    });
    const std::string path = (std::filesystem::path(regions->WorldFolder()) / WaterFileName).string();
    if (StoredFile::WriteRefused(path, "Water data")) return;
    const engine::Status written = engine::Files::WriteAllBytes(path, WaterFileFormat::Write(sources));
    if (!written)
        engine::Debug::LogError(fmt::format("Water data not saved to {}: {}", path, written.error()));
    SaveOutcome::Record(path, written.ok());
}

void WaterManager::LoadData() {
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr || GameLink::WorldInMemory()) return;
    const std::string path = (std::filesystem::path(regions->WorldFolder()) / WaterFileName).string();
    const StoredFile::ReadResult file = StoredFile::Read(path, "Water data");
    if (file.state != StoredFile::State::Read) return;
    const WaterFileFormat::ReadResult read = WaterFileFormat::Read(file.bytes);
    if (!read.problem.empty()) {
        // Rewritten from what could be read at the next save: the original is kept first.
        const SideCopy::Kept kept = SideCopy::KeepCopy(path);
        engine::Debug::LogWarning(fmt::format(
            "Water data {} is damaged ({}): {} sources read, {}", path, read.problem, read.sources.size(),
            kept.ok() ? "the file was kept as " + kept.path : "no copy could be kept: " + kept.error));
        if (!kept.ok()) SaveOutcome::Protect(path);
    }
    for (BlockPosition position : read.sources) {
        bool changed = false;
        RegisterWater(position.GetKey(), position, SourceHeight, true, changed);
    }
}

}  // namespace Kestrovan
