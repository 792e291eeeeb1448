// The slot's water file: the world x, y and z of every source, twelve bytes a source.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "saving/GameLink.h"
#include "saving/RegionData.h"
#include "water/WaterManager.h"

namespace Kestrovan {
namespace {

constexpr std::size_t RecordBytes = 12;

std::int32_t ReadInt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) |
                                     static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

}  // namespace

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
    std::vector<std::uint8_t> bytes;
    bytes.reserve(sources.size() * RecordBytes);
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

void WaterManager::LoadData() {
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr || GameLink::WorldInMemory()) return;
    const std::filesystem::path path = std::filesystem::path(regions->WorldFolder()) / WaterFileName;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return;
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        engine::Debug::LogError(fmt::format("Water data not read from {}: {}; the world has no water sources",
                                            path.string(), bytes.error()));
        return;
    }
    const std::vector<std::uint8_t>& data = *bytes;
    if (data.size() % RecordBytes != 0) {
        engine::Debug::LogWarning(fmt::format("Water data {} ends in a partial record of {} bytes; it is ignored",
                                              path.string(), data.size() % RecordBytes));
    }
    for (std::size_t at = 0; at + RecordBytes <= data.size(); at += RecordBytes) {
        BlockPosition position(ReadInt(data, at), ReadInt(data, at + 4), ReadInt(data, at + 8));
        bool changed = false;
        RegisterWater(position.GetKey(), position, SourceHeight, true, changed);
    }
}

}  // namespace Kestrovan
