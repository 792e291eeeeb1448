// Packed integers and the session's messages: round trips and every refusal of bad bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/net/NetMessage.h"
#include "engine/net/PackedReader.h"
#include "engine/net/PackedWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns a copy of the written bytes because the buffer is local. Eight bytes are ample, as the
// longest packed form takes five.
Bytes Packed(std::uint32_t value) {
    std::array<std::uint8_t, 8> buffer{};
    engine::PackedWriter writer(buffer);
    writer.WritePackedUInt32(value);
    EXPECT_TRUE(writer.ok());
    return Bytes(writer.written().begin(), writer.written().end());
}

TEST(PackedValues, RoundTripThroughTheirShortestForm) {
    struct Case {
        std::int64_t value;
        std::size_t bytes;
    };
    // Each byte carries seven bits of the value: 127 fits in one and 128 needs two. Four bytes
    // hold 28 bits, so the 31 bits of the largest int32 already take five, and so does every
    // negative number, whose top bit is set.
    const Case cases[] = {{0, 1},
                          {127, 1},
                          {128, 2},
                          {std::numeric_limits<std::int32_t>::max(), 5},
                          {0xFFFFFFFFll, 5},
                          {-1, 5},
                          {std::numeric_limits<std::int32_t>::min(), 5}};
    for (const Case& c : cases) {
        // The cast wraps modulo 2^32, so -1 and 0xFFFFFFFF become the same pattern. The signed
        // result is cast back the same way before comparing.
        const auto pattern = static_cast<std::uint32_t>(c.value);
        const Bytes bytes = Packed(pattern);
        EXPECT_EQ(bytes.size(), c.bytes) << c.value;
        engine::PackedReader reader(bytes);
        std::int32_t back = 0;
        ASSERT_TRUE(reader.ReadPackedInt32(back)) << c.value;
        EXPECT_EQ(static_cast<std::uint32_t>(back), pattern) << c.value;
        EXPECT_TRUE(reader.AtEnd()) << c.value;
    }
    // The low seven bits of 128 are zero and more follows, giving 0x80; the rest is 128 >> 7 = 1.
    EXPECT_EQ(Packed(128), (Bytes{0x80, 0x01}));
}

// A refused read must leave both the output and the read position untouched. The fifth byte
// supplies bits 28 to 31, so 0x0F is its largest value and 0x10 would set bit 32.
TEST(PackedValues, ReaderRefusesMalformedIntegersWithoutMoving) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"empty", {}},
                 {"truncated", {0x80}},
                 {"truncated after four", {0xFF, 0xFF, 0xFF, 0xFF}},
                 {"six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
                 {"fifth byte 0x10", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}}};
    for (const auto& c : cases) {
        engine::PackedReader reader(c.bytes);
        // A non-zero start value reveals a reader that clears or partly fills its output before
        // failing.
        std::uint32_t value = 7;
        EXPECT_FALSE(reader.ReadPackedUInt32(value)) << c.name;
        EXPECT_EQ(value, 7u) << c.name;
        EXPECT_EQ(reader.Remaining(), c.bytes.size()) << c.name;
    }
    // The largest fifth byte still fits.
    const Bytes top{0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    engine::PackedReader reader(top);
    std::uint32_t value = 0;
    EXPECT_TRUE(reader.ReadPackedUInt32(value));
    EXPECT_EQ(value, 0xFFFFFFFFu);
}

TEST(PackedValues, WriterNeverPassesItsBuffer) {
    std::array<std::uint8_t, 4> buffer{};
    // The writer sees only three of the four bytes; the last one stays outside as a guard and must
    // still be zero at the end.
    engine::PackedWriter writer(std::span<std::uint8_t>(buffer).first(3));
    writer.WritePackedUInt32(0x7F);
    // Needs five bytes where two are left, and the size stays at 1, so no part of the value is
    // counted as written.
    writer.WritePackedUInt32(0xFFFFFFFF);
    EXPECT_FALSE(writer.ok());
    EXPECT_EQ(writer.size(), 1u);
    // One byte would still fit, yet it is refused as well: after a failure the writer accepts
    // nothing more.
    writer.WriteByte(1);
    EXPECT_EQ(writer.size(), 1u);
    EXPECT_EQ(buffer[3], 0);
}

TEST(NetMessages, EncodeAndDecodeBothKinds) {
    const Bytes state{0xAA, 0xBB};
    // The id 300 is above 127, so it packs into two bytes and the decoder has to find the flag
    // after an id of variable length.
    const Bytes encoded = engine::EncodeObjectState(300, true, state);
    const engine::NetDecodeResult decoded = engine::DecodeNetMessage(encoded);
    ASSERT_TRUE(decoded.message) << decoded.error;
    EXPECT_EQ(decoded.message->kind, engine::NetMessageKind::ObjectState);
    EXPECT_EQ(decoded.message->netId, 300u);
    EXPECT_TRUE(decoded.message->flag);
    EXPECT_EQ(Bytes(decoded.message->payload.begin(), decoded.message->payload.end()), state);

    const engine::NetDecodeResult spawn = engine::DecodeNetMessage(engine::EncodeSpawnPlayer(0x10001, false));
    ASSERT_TRUE(spawn.message) << spawn.error;
    EXPECT_EQ(spawn.message->kind, engine::NetMessageKind::SpawnPlayer);
    EXPECT_EQ(spawn.message->netId, 0x10001u);
    EXPECT_FALSE(spawn.message->flag);
}

// The short cases follow the layout of kind byte, packed id and flag byte, each breaking one part
// of it. Kinds 0 and 3 lie on either side of the accepted 1 and 2, and a flag must be 0 or 1.
TEST(NetMessages, DecoderRefusesBadForms) {
    Bytes spawnWithTrailing = engine::EncodeSpawnPlayer(5, true);
    spawnWithTrailing.push_back(0);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {{"empty", {}},
                 {"kind only", {1}},
                 {"unknown kind", {3, 1, 1}},
                 {"kind zero", {0, 1, 1}},
                 {"truncated netId", {1, 0x80}},
                 {"six-byte netId", {1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 1}},
                 {"flag 2", {2, 5, 2}},
                 {"no flag", {2, 5}},
                 {"trailing byte", spawnWithTrailing},
                 {"5 KiB", [] {
                      // Starts from the encoder's own output and pads it with zeros to 5120 bytes,
                      // so the length is what gets it refused.
                      Bytes big = engine::EncodeObjectState(1, true, {});
                      big.resize(5 * 1024, 0);
                      return big;
                  }()}};
    for (const auto& c : cases) {
        const engine::NetDecodeResult decoded = engine::DecodeNetMessage(c.bytes);
        EXPECT_FALSE(decoded.message) << c.name;
        // A refusal also has to carry an error text, which the tests above print when decoding
        // fails unexpectedly.
        EXPECT_FALSE(decoded.error.empty()) << c.name;
    }
}

}  // namespace
