#pragma once
// The decoration ledger's regions as files in a world folder, one a region beside the region
// files. Called with the ledger's lock held, which serialises the files.
#include <cstdint>
#include <filesystem>

#include "generation/decoration/DecorationLedger.h"

namespace Kestrovan::Generators {

class DecorationLedgerFolder : public DecorationLedgerStore {
public:
    void SetFolder(std::filesystem::path path) { folder = std::move(path); }
    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path RegionPath(std::int32_t regionX, std::int32_t regionZ) const;

    // A damaged or unreadable file is logged and taken as empty; it is replaced when the region
    // is next written.
    bool ReadRegion(std::int32_t regionX, std::int32_t regionZ, DecorationLedgerContents& contents) override;
    bool WriteRegion(std::int32_t regionX, std::int32_t regionZ,
                     const DecorationLedgerContents& contents) override;

    // One ledger file, whole or not at all: a missing one adds nothing, an unreadable or damaged
    // one is logged and adds nothing (false).
    static bool ReadFile(const std::filesystem::path& path, DecorationLedgerContents& contents);

private:
    std::filesystem::path folder;
};

}  // namespace Kestrovan::Generators
