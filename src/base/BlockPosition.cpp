/*
 * Implements the steps, wraps, hashing and text form of an integer position. Steps and offsets go
 * through the wrapping helpers, and float input goes through a saturating conversion, so extreme
 * coordinates give defined results. The methods that change a position in place also reset its
 * cached key, because GetKey would otherwise return the key of the old coordinates. The direction
 * functions share one axis convention: Right is +x, Top is +y and Front is +z.
 */
#include "base/BlockPosition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/ChunkSizes.h"
#include "engine/core/Debug.h"

namespace Kestrovan {
namespace {

// Coordinate arithmetic wraps like the stored 32-bit values instead of overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// A value outside the 32-bit range (or NaN) would be undefined to convert; clamp it instead.
std::int32_t ToInt32Saturated(double value) {
    if (std::isnan(value)) return 0;
    // Both limits are exact in a double, whereas a float would round 2147483647 up to 2147483648.
    // The final cast drops the fraction, so 1.9 gives 1 and -1.9 gives -1.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (value >= highest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Rounding happens before the truncating cast: 2.5 becomes 3 and -2.5 becomes -3.
std::int32_t RoundHalfAwayFromZero(float component) {
    return ToInt32Saturated(std::round(static_cast<double>(component)));
}

}  // namespace

BlockPosition::BlockPosition(const glm::vec3& worldPosition)
    : x_(RoundHalfAwayFromZero(worldPosition.x)),
      y_(RoundHalfAwayFromZero(worldPosition.y)),
      z_(RoundHalfAwayFromZero(worldPosition.z)) {}

void BlockPosition::AddY(std::int32_t n) {
    y_ = WrappingAdd(y_, n);
    key_ = KeyNotComputed;
}

void BlockPosition::WrapXZ(std::int32_t n) {
    key_ = KeyNotComputed;
    if (n <= 0) return;
    // The built-in remainder keeps the sign of the dividend, so a negative result is lifted by n:
    // with n = 16, -1 stays -1 and then becomes 15.
    x_ %= n;
    if (x_ < 0) x_ += n;
    z_ %= n;
    if (z_ < 0) z_ += n;
}

void BlockPosition::ModuloXZ(std::int32_t n) {
    key_ = KeyNotComputed;
    if (n <= 0) return;
    // No lift here, unlike WrapXZ: with n = 16, -17 gives -1 rather than 15.
    x_ %= n;
    z_ %= n;
}

std::string BlockPosition::ToString() const {
    // A stack buffer per call: worker and saving threads name files concurrently. The longest
    // text, three times -2147483648 and two commas, is 35 characters.
    std::array<char, 40> buffer{};
    const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "{},{},{}", x_, y_, z_);
    // end.size is the length the full text would need, even if it was cut, so it is capped at the
    // buffer. The length is passed explicitly because no terminator is written.
    return std::string(buffer.data(), std::min(end.size, buffer.size()));
}

std::int32_t BlockPosition::GetHashCode() const {
    // Mix the key bits so that neighbouring positions spread over the buckets.
    auto k = static_cast<std::uint64_t>(ComputeKey(x_, y_, z_));
    // In the key, z starts at bit 40, above the 32 bits that are returned. The shifts bring it
    // down: z = 1 sets bit 40, which this line also folds into bit 7.
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k ^ (k >> 32)));
}

BlockPosition operator+(const BlockPosition& position, const glm::vec3& offset) {
    // The conversion truncates instead of rounding as the vector constructor does: an offset of
    // 0.9 moves nothing.
    return {WrappingAdd(position.x_, ToInt32Saturated(offset.x)),
            WrappingAdd(position.y_, ToInt32Saturated(offset.y)),
            WrappingAdd(position.z_, ToInt32Saturated(offset.z))};
}

BlockPosition BlockPosition::GetAdjacent(std::int32_t x, std::int32_t y, std::int32_t z,
                                         FaceDirection direction, std::int32_t distance) {
    // A negative distance steps the opposite way, so Top with -1 gives y - 1. Last, or a number
    // outside the enumeration, leaves the switch and is logged below.
    switch (direction) {
        case FaceDirection::Top:
            return {x, WrappingAdd(y, distance), z};
        case FaceDirection::Bottom:
            return {x, WrappingSub(y, distance), z};
        case FaceDirection::Right:
            return {WrappingAdd(x, distance), y, z};
        case FaceDirection::Left:
            return {WrappingSub(x, distance), y, z};
        case FaceDirection::Front:
            return {x, y, WrappingAdd(z, distance)};
        case FaceDirection::Back:
            return {x, y, WrappingSub(z, distance)};
        case FaceDirection::Last:
            break;
    }
    // An empty name is replaced by the direction's number, so the log line still identifies the
    // value.
    const std::string_view name = FaceDirectionName(direction);
    engine::Debug::LogError(fmt::format(
        "Failed to find adjacent index for: {}, {}, {} Direction: {}", x, y, z,
        name.empty() ? fmt::format("{}", static_cast<std::int32_t>(direction)) : std::string(name)));
    return {x, y, z};
}

BlockPosition BlockPosition::GetAdjacent(const BlockPosition& position, FaceDirection direction,
                                         std::int32_t distance) {
    return GetAdjacent(position.x_, position.y_, position.z_, direction, distance);
}

void BlockPosition::MoveAdjacent(std::int32_t& x, std::int32_t& y, std::int32_t& z, FaceDirection direction) {
    // The axis signs must match GetAdjacent and GetRelativeDirection.
    switch (direction) {
        case FaceDirection::Top:
            y = WrappingAdd(y, 1);
            break;
        case FaceDirection::Bottom:
            y = WrappingSub(y, 1);
            break;
        case FaceDirection::Right:
            x = WrappingAdd(x, 1);
            break;
        case FaceDirection::Left:
            x = WrappingSub(x, 1);
            break;
        case FaceDirection::Front:
            z = WrappingAdd(z, 1);
            break;
        case FaceDirection::Back:
            z = WrappingSub(z, 1);
            break;
        case FaceDirection::Last:
            break;
    }
}

// Undoes GetAdjacent: a neighbour reached from b through Right has the larger x and reports Right.
// For a = (4, 0, 0) and b = (5, 9, 9) the answer is Left, since x decides first; equal positions
// give Last.
FaceDirection BlockPosition::GetRelativeDirection(const BlockPosition& a, const BlockPosition& b) {
    if (a.x_ < b.x_) return FaceDirection::Left;
    if (a.x_ > b.x_) return FaceDirection::Right;
    if (a.z_ < b.z_) return FaceDirection::Back;
    if (a.z_ > b.z_) return FaceDirection::Front;
    if (a.y_ < b.y_) return FaceDirection::Bottom;
    if (a.y_ > b.y_) return FaceDirection::Top;
    return FaceDirection::Last;
}

// Only one face is reported, even beyond an edge or corner: at width 16 and height 128, (-1, 130,
// 5) gives Left, not Top.
FaceDirection BlockPosition::GetOverflowDirection() const {
    if (x_ < 0) return FaceDirection::Left;
    if (x_ > ChunkSizes::ChunkWidthMinus1) return FaceDirection::Right;
    if (z_ < 0) return FaceDirection::Back;
    if (z_ > ChunkSizes::ChunkWidthMinus1) return FaceDirection::Front;
    if (y_ > ChunkSizes::ChunkHeightMinus1) return FaceDirection::Top;
    if (y_ < 0) return FaceDirection::Bottom;
    return FaceDirection::Last;
}

}  // namespace Kestrovan
