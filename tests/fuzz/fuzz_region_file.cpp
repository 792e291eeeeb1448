// A region file from untrusted bytes: the reader must stay in bounds and every record it returns
// must have the length its own header gives.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Debug.h"
#include "saving/ChunkRecord.h"
#include "saving/RegionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kestrovan;
    static const bool quiet = (engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    const auto result = RegionFile::Read(std::span<const std::uint8_t>(data, size));
    for (const ChunkRecord& record : result.records) {
        // The length its header gives (odd section sizes are the chunk loader's to refuse).
        if (record.size() < ChunkRecords::StartingIndex + 1) __builtin_trap();
        const std::uint64_t herdsAt = ChunkRecords::StartingIndex + static_cast<std::uint64_t>(record[3]) +
                                      static_cast<std::uint64_t>(record[4]) +
                                      static_cast<std::uint64_t>(record[5]);
        if (herdsAt >= record.size()) __builtin_trap();
        if (herdsAt + 1 + 5 * static_cast<std::uint64_t>(record[herdsAt]) != record.size()) __builtin_trap();
        ChunkRecords::Layout layout;
        ChunkRecords::Problem problem;
        (void)ChunkRecords::CheckRecord(record, 16 * 16 * 16, layout, problem);
    }
    return 0;
}
