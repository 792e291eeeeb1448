/*
 * Maps a region's ledger contents to one file in the world folder and back. Reading goes from
 * ReadRegion to ReadFile, which leaves the caller's contents untouched unless the whole file
 * decodes. Writing encodes the contents, or deletes the file when there is nothing to store, so a
 * missing file and an empty ledger mean the same.
 */
#include "generation/decoration/DecorationLedgerFolder.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "generation/decoration/DecorationLedgerFile.h"
#include "saving/SaveOutcome.h"
#include "saving/SideCopy.h"
#include "saving/StoredFile.h"
#include "world/ChunkRegistry.h"

namespace Kestrovan::Generators {

std::filesystem::path DecorationLedgerFolder::RegionPath(std::int32_t regionX, std::int32_t regionZ) const {
    return folder / DecorationLedgerFile::RegionFileName(regionX, regionZ);
}

bool DecorationLedgerFolder::ReadRegion(std::int32_t regionX, std::int32_t regionZ,
                                        DecorationLedgerContents& contents) {
    return ReadFile(RegionPath(regionX, regionZ), contents);
}

bool DecorationLedgerFolder::ReadFile(const std::filesystem::path& path, DecorationLedgerContents& contents) {
    const StoredFile::ReadResult file = StoredFile::Read(path.string(), "Decoration ledger");
    // A region with nothing waiting has no file, because WriteRegion removes it, so this is a
    // success and contents stays as passed in.
    if (file.state == StoredFile::State::Missing) return true;
    if (file.state == StoredFile::State::Unreadable) return false;
    DecorationLedgerFile::ReadResult read =
        DecorationLedgerFile::Read(file.bytes, ChunkRegistry::chunkWidth, ChunkRegistry::chunkHeight);
    if (!read.ok()) {
        // Written again when its region is: what it held is kept beside it first.
        const SideCopy::Kept kept = SideCopy::KeepCopy(path.string());
        engine::Debug::LogError(fmt::format(
            "Decoration ledger {} is ignored: {}; {}", path.string(), read.error,
            kept.ok() ? "the file was kept as " + kept.path : "no copy could be kept: " + kept.error));
        // With no copy beside it, the damaged file is the last trace of its data, so its path is
        // handed to SaveOutcome.
        if (!kept.ok()) SaveOutcome::Protect(path.string());
        return false;
    }
    contents = std::move(read.contents);
    return true;
}

bool DecorationLedgerFolder::WriteRegion(std::int32_t regionX, std::int32_t regionZ,
                                         const DecorationLedgerContents& contents) {
    const std::filesystem::path path = RegionPath(regionX, regionZ);
    // Asked before the removal below as well, since deleting a file loses its data just as
    // overwriting does.
    if (StoredFile::WriteRefused(path.string(), "Decoration ledger")) return false;
    if (contents.parked.empty() && contents.records.empty()) {
        std::error_code failed;
        std::filesystem::remove(path, failed);
        // Removing a file that does not exist sets no error, so an empty region without a file
        // succeeds.
        if (!failed) return true;
        engine::Debug::LogError(
            fmt::format("Decoration ledger {} not removed: {}", path.string(), failed.message()));
        return false;
    }
    if (const engine::Status written =
            engine::Files::WriteAllBytes(path, DecorationLedgerFile::Write(contents));
        !written) {
        engine::Debug::LogError(
            fmt::format("Decoration ledger not saved to {}: {}", path.string(), written.error()));
        return false;
    }
    return true;
}

}  // namespace Kestrovan::Generators
