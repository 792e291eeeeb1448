#pragma once
// Integer triple used for block indices inside a chunk, chunk indices and region indices.
// Copied freely; holds no heap data. The 64-bit map key is computed once and cached.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "base/FaceDirection.h"

namespace Kestrovan {

class BlockPosition {
public:
    // Cached-key value meaning "not computed yet".
    static constexpr std::int64_t KeyNotComputed = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t KeyMultiplier = 1048576;  // 2^20, the stride between key fields

    constexpr BlockPosition() = default;
    constexpr BlockPosition(std::int32_t x, std::int32_t y, std::int32_t z) : x_(x), y_(y), z_(z) {}
    // Copies take the coordinates only; the copy recomputes its own key.
    constexpr BlockPosition(const BlockPosition& other) : x_(other.x_), y_(other.y_), z_(other.z_) {}
    constexpr BlockPosition& operator=(const BlockPosition& other) {
        x_ = other.x_;
        y_ = other.y_;
        z_ = other.z_;
        key_ = KeyNotComputed;
        return *this;
    }
    // World-space vector: each component rounded to nearest, halves away from zero.
    explicit BlockPosition(const glm::vec3& worldPosition);

    constexpr std::int32_t x() const { return x_; }
    constexpr std::int32_t y() const { return y_; }
    constexpr std::int32_t z() const { return z_; }
    constexpr void SetX(std::int32_t value) {
        x_ = value;
        key_ = KeyNotComputed;
    }
    constexpr void SetY(std::int32_t value) {
        y_ = value;
        key_ = KeyNotComputed;
    }
    constexpr void SetZ(std::int32_t value) {
        z_ = value;
        key_ = KeyNotComputed;
    }

    void AddY(std::int32_t n);
    // x and z into 0..n-1 (floored remainder). n <= 0 leaves the value unchanged.
    void WrapXZ(std::int32_t n);
    // x and z into their truncated remainder (sign of the dividend). n <= 0 leaves it unchanged.
    void ModuloXZ(std::int32_t n);
    constexpr void ClearKey() { key_ = KeyNotComputed; }

    // x ^ (y << 20) ^ (z << 40); unique while x, y lie in -2^19..2^19-1 and z in -2^23..2^23-1.
    std::int64_t GetKey() {
        if (key_ == KeyNotComputed) key_ = ComputeKey(x_, y_, z_);
        return key_;
    }
    // The stored key field as it stands (KeyNotComputed until GetKey runs).
    constexpr std::int64_t CachedKey() const { return key_; }
    static constexpr std::int64_t ComputeKey(std::int32_t x, std::int32_t y, std::int32_t z) {
        // Unsigned so that the shifted-out bits are simply lost, as the stored keys expect.
        const auto ux = static_cast<std::uint64_t>(static_cast<std::int64_t>(x));
        const auto uy = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));
        const auto uz = static_cast<std::uint64_t>(static_cast<std::int64_t>(z));
        return static_cast<std::int64_t>(ux ^ (uy << 20) ^ (uz << 40));
    }

    glm::vec3 ToVector() const {
        return {static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(z_)};
    }
    // "x,y,z" in decimal; names chunk and region data. Safe to call from any thread.
    std::string ToString() const;

    // 32-bit hash from the coordinates alone, so a cached key never changes it.
    std::int32_t GetHashCode() const;

    constexpr bool Equals(const BlockPosition& other) const {
        return x_ == other.x_ && y_ == other.y_ && z_ == other.z_;
    }
    friend constexpr bool operator==(const BlockPosition& a, const BlockPosition& b) { return a.Equals(b); }

    // Each coordinate increased by the vector component truncated toward zero.
    friend BlockPosition operator+(const BlockPosition& position, const glm::vec3& offset);

    static BlockPosition GetAdjacent(std::int32_t x, std::int32_t y, std::int32_t z, FaceDirection direction,
                                     std::int32_t distance = 1);
    static BlockPosition GetAdjacent(const BlockPosition& position, FaceDirection direction,
                                     std::int32_t distance = 1);
    // One step along direction, in place; an invalid direction changes nothing and logs nothing.
    static void MoveAdjacent(std::int32_t& x, std::int32_t& y, std::int32_t& z, FaceDirection direction);
    // The face in which a lies as seen from b; the first differing axis decides, in the order x, z, y.
    static FaceDirection GetRelativeDirection(const BlockPosition& a, const BlockPosition& b);

    // Treats the position as a chunk-local index: the chunk face beyond which it lies, or Last.
    FaceDirection GetOverflowDirection() const;

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t z_ = 0;
    std::int64_t key_ = KeyNotComputed;
};

}  // namespace Kestrovan

template <>
struct std::hash<Kestrovan::BlockPosition> {
    std::size_t operator()(const Kestrovan::BlockPosition& position) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(position.GetHashCode()));
    }
};
