#include "generation/decoration/DecorationLedgerFolder.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "generation/decoration/DecorationLedgerFile.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {

std::filesystem::path DecorationLedgerFolder::RegionPath(std::int32_t regionX, std::int32_t regionZ) const {
    return folder / DecorationLedgerFile::RegionFileName(regionX, regionZ);
}

bool DecorationLedgerFolder::ReadRegion(std::int32_t regionX, std::int32_t regionZ, DecorationLedgerContents& contents) {
    return ReadFile(RegionPath(regionX, regionZ), contents);
}

bool DecorationLedgerFolder::ReadFile(const std::filesystem::path& path, DecorationLedgerContents& contents) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return true;
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        engine::Debug::LogError(fmt::format("Decoration ledger not read from {}: {}; chunks not generated yet lose "
                                            "what their neighbours' decoration left for them",
                                            path.string(), bytes.error()));
        return false;
    }
    DecorationLedgerFile::ReadResult read =
        DecorationLedgerFile::Read(*bytes, ChunkRegistry::chunkWidth, ChunkRegistry::chunkHeight);
    if (!read.ok()) {
        engine::Debug::LogError(fmt::format("Decoration ledger {} is ignored: {}", path.string(), read.error));
        return false;
    }
    contents = std::move(read.contents);
    return true;
}

bool DecorationLedgerFolder::WriteRegion(std::int32_t regionX, std::int32_t regionZ,
                                         const DecorationLedgerContents& contents) {
    const std::filesystem::path path = RegionPath(regionX, regionZ);
    if (contents.parked.empty() && contents.records.empty()) {
        std::error_code failed;
        std::filesystem::remove(path, failed);
        if (!failed) return true;
        engine::Debug::LogError(fmt::format("Decoration ledger {} not removed: {}", path.string(), failed.message()));
        return false;
    }
    if (const engine::Status written = engine::Files::WriteAllBytes(path, DecorationLedgerFile::Write(contents));
        !written) {
        engine::Debug::LogError(fmt::format("Decoration ledger not saved to {}: {}", path.string(), written.error()));
        return false;
    }
    return true;
}

}  // namespace Kestrovan::Generators
