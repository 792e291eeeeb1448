// The water file's bytes: sealed files read whole, damage is told apart from data, and files
// from before the seal still load.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "water/WaterFileFormat.h"

namespace Kestrovan {
namespace {

// Lays out sources by hand as twelve bytes each, x, y and z with the low byte first and no header
// or end mark. It stays independent of Write, so the older layout is checked on its own.
std::vector<std::uint8_t> Legacy(const std::vector<BlockPosition>& sources) {
    std::vector<std::uint8_t> bytes;
    for (const BlockPosition& p : sources) {
        for (std::int32_t v : {p.x(), p.y(), p.z()}) {
            // Unsigned shifts are plain bit moves for negative coordinates too: -5 becomes
            // 0xFFFFFFFB and is stored as FB FF FF FF.
            const auto u = static_cast<std::uint32_t>(v);
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<std::uint8_t>(u >> shift));
        }
    }
    return bytes;
}

// Negative values and one too large for 16 bits, -40000, make a lost sign or a cut coordinate show
// up.
const std::vector<BlockPosition> Sources = {BlockPosition(-5, 80, 7), BlockPosition(192, 84, 192),
                                            BlockPosition(3000, 1, -40000)};

TEST(WaterFileFormatTest, SealedAndOlderFilesReadWhole) {
    for (const auto& bytes : {WaterFileFormat::Write(Sources), Legacy(Sources)}) {
        const WaterFileFormat::ReadResult read = WaterFileFormat::Read(bytes);
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.sources, Sources);
    }
    const WaterFileFormat::ReadResult none = WaterFileFormat::Read(WaterFileFormat::Write({}));
    EXPECT_EQ(none.problem, "");
    EXPECT_TRUE(none.sources.empty());
}

TEST(WaterFileFormatTest, DamageIsToldApartFromSourcesAndWhatIsSoundIsKept) {
    const std::vector<std::uint8_t> sealed = WaterFileFormat::Write(Sources);
    std::vector<std::uint8_t> flipped = sealed;
    // Turns x from -5 into -261. The height is untouched, so the record still looks plausible and
    // is kept, but a problem must be reported.
    flipped[9] ^= 0x01;  // the first source's x
    std::vector<std::uint8_t> garbage;
    // The unsigned factor makes the product wrap, so the bytes repeat on each run. 4092 is 341
    // times 12, so the length alone passes for whole unsealed records.
    for (int i = 0; i < 4092; ++i) garbage.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 13));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t sourcesKept;
    };
    // The cut file holds 8 leading bytes, two records and 5 bytes of the third. The older file
    // keeps 31 of 36 bytes: two records and 7 left over.
    const std::vector<Case> cases = {
        {"zeros", std::vector<std::uint8_t>(sealed.size(), 0), 0},
        {"garbage", garbage, 0},
        {"cut in half", std::vector<std::uint8_t>(sealed.begin(), sealed.begin() + 8 + 12 * 2 + 5), 2},
        {"cut before its end", std::vector<std::uint8_t>(sealed.begin(), sealed.end() - 4), 3},
        {"a changed byte", flipped, 3},
        {"an older file with a partial record",
         [] {
             auto bytes = Legacy(Sources);
             bytes.resize(bytes.size() - 5);
             return bytes;
         }(),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WaterFileFormat::ReadResult read = WaterFileFormat::Read(c.bytes);
        EXPECT_NE(read.problem, "");
        EXPECT_EQ(read.sources.size(), c.sourcesKept);
        for (const BlockPosition& p : read.sources)
            EXPECT_TRUE(p.y() >= 0 && p.y() < WaterFileFormat::MaxHeight);
    }
}

}  // namespace
}  // namespace Kestrovan
