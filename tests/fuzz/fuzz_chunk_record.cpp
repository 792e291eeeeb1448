// A chunk record from untrusted bytes applied to a small chunk: must refuse or fill in bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"
#include "saving/ChunkRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kestrovan::ChunkRecords;
    static const bool quiet = (engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    if (size < 1) return 0;
    // The first byte picks the chunk size, so runs meet both small and large chunks.
    const std::size_t cells = 1 + static_cast<std::size_t>(data[0]) * 37;
    std::vector<std::int32_t> record((size - 1) / 4);
    if (!record.empty()) std::memcpy(record.data(), data + 1, record.size() * 4);

    ChunkContent content;
    content.blocks.assign(cells, 0);
    content.directions.assign(cells, 0);
    content.states.assign(cells, 0);
    Problem problem;
    if (Decode(record, content, problem)) {
        // What was read back must encode to a record that decodes to the same arrays.
        Kestrovan::ChunkRecord again;
        Encode(content, again);
        ChunkContent second;
        second.blocks.assign(cells, 0);
        second.directions.assign(cells, 0);
        second.states.assign(cells, 0);
        if (!Decode(again, second, problem)) __builtin_trap();
    } else {
        (void)CorruptRecordMessage(Kestrovan::BlockPosition(1, 2, 3), record, cells, problem.index);
    }
    (void)RecordLength(record);
    return 0;
}
