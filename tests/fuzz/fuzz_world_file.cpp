// A world file from untrusted bytes: decoding never reads out of bounds, and whatever decodes
// encodes back to exactly the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "saving/WorldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kestrovan;
    const std::span<const std::uint8_t> bytes(data, size);
    const WorldFile::DecodeResult result = WorldFile::Decode(bytes);
    if (result.contents.has_value() == !result.error.empty()) __builtin_trap();
    if (result.contents) {
        const std::vector<std::uint8_t> again = WorldFile::Encode(*result.contents);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) __builtin_trap();
    }
    return 0;
}
