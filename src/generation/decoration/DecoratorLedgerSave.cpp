// The ledger between sessions: what waits for chunks not generated yet is stored with the
// regions, or the next session would generate those chunks without the writes.
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "generation/decoration/DecorationLedgerFile.h"
#include "generation/decoration/Decorator.h"
#include "saving/GameLink.h"
#include "saving/RegionData.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {

void Decorator::UseLedgerFolder(const std::filesystem::path& folder) {
    if (ledger.HasStore() && ledgerFolder.Folder() == folder) return;
    {
        // The terrain worker reads the folder under the ledger's lock.
        auto guard = ledger.Lock();
        ledgerFolder.SetFolder(folder);
    }
    ledger.AttachStore(&ledgerFolder, ChunkRegistry::RegionSize());
}

bool Decorator::SaveLedger(const std::filesystem::path& folder) {
    UseLedgerFolder(folder);
    return ledger.SaveRegions();
}

bool Decorator::LoadLedger(const std::filesystem::path& folder) {
    UseLedgerFolder(folder);
    const std::filesystem::path path = folder / DecorationLedgerFile::WorldFileName;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return true;
    // A save from before the ledger was kept by region.
    DecorationLedgerContents contents;
    if (!DecorationLedgerFolder::ReadFile(path, contents)) return false;
    ledger.Import(contents);
    // Into region files before anything generates, so the old file never comes back over
    // what the world did since; a quit halfway reads both again, and a write read twice
    // settles as once.
    if (!ledger.SaveRegions()) return false;
    std::error_code failed;
    std::filesystem::remove(path, failed);
    if (failed) {
        engine::Debug::LogError(
            fmt::format("Decoration ledger {} not removed after it went into region files: {}", path.string(),
                        failed.message()));
        return false;
    }
    return true;
}

std::size_t Decorator::StoreLedgerRegionsOutside(const BlockPosition& low, const BlockPosition& high) {
    return ledger.StoreRegionsOutside(low.x(), low.z(), high.x(), high.z());
}

void Decorator::SaveData() {
    const auto slot = GameLink::PlayedSlot();
    if (!slot || *slot < 0 || GameLink::SlotRefused()) return;
    RegionData* regions = RegionData::Instance;
    if (regions == nullptr) {
        engine::Debug::LogError(
            "Decoration ledger not saved: there is no region data to give the world folder");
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
