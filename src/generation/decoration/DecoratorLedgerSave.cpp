// The ledger between sessions: what waits for chunks not generated yet is stored with the
// regions, or the next session would generate those chunks without the writes.
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "generation/decoration/DecorationLedgerFile.h"
#include "generation/decoration/Decorator.h"
#include "saving/GameLink.h"
#include "saving/RegionData.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {

bool Decorator::SaveLedger(const std::filesystem::path& folder) {
    const DecorationLedgerContents contents = ledger.Export();
    const std::filesystem::path path = folder / DecorationLedgerFile::FileName;
    std::error_code ignored;
    // An empty ledger still replaces an old file, whose writes went in since.
    if (contents.parked.empty() && contents.records.empty() && !std::filesystem::exists(path, ignored)) return true;
    const std::vector<std::uint8_t> bytes = DecorationLedgerFile::Write(contents);
    if (const engine::Status written = engine::Files::WriteAllBytes(path, bytes); !written) {
        engine::Debug::LogError(fmt::format("Decoration ledger not saved to {}: {}", path.string(), written.error()));
        return false;
    }
    return true;
}

bool Decorator::LoadLedger(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / DecorationLedgerFile::FileName;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return true;
    const auto bytes = engine::Files::ReadAllBytes(path);
    if (!bytes) {
        engine::Debug::LogError(fmt::format("Decoration ledger not read from {}: {}; chunks not generated yet lose "
                                            "what their neighbours' decoration left for them",
                                            path.string(), bytes.error()));
        return false;
    }
    const DecorationLedgerFile::ReadResult read =
        DecorationLedgerFile::Read(*bytes, ChunkRegistry::chunkWidth, ChunkRegistry::chunkHeight);
    if (!read.ok()) {
        engine::Debug::LogError(fmt::format("Decoration ledger {} is ignored: {}", path.string(), read.error));
        return false;
    }
    ledger.Import(read.contents);
    return true;
}

void Decorator::SaveData() {
    const auto slot = GameLink::PlayedSlot();
    if (!slot || *slot < 0 || GameLink::SlotRefused()) return;
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr) {
        engine::Debug::LogError("Decoration ledger not saved: there is no region data to give the world folder");
        return;
    }
    SaveLedger(regions->WorldFolder());
}

void Decorator::LoadData() {
    const auto slot = GameLink::PlayedSlot();
    if (!slot || *slot < 0 || GameLink::SlotRefused()) return;
    if (RegionData* regions = RegionData::Instance) LoadLedger(regions->WorldFolder());
}

}  // namespace Kestrovan::Generators
