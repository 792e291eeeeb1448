/*
 * Advances one 64-bit state and derives integers, doubles and floats from its 32-bit outputs.
 * Bounded integers may use up several outputs because some are rejected, a double takes two and a
 * float one, so the mix of calls decides where in the sequence the next value comes from. The
 * shared source wraps a single generator and holds its mutex for the whole of each call, so a
 * value built from several outputs is never split between threads.
 */
#include "engine/core/Random.h"

#include <chrono>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// PCG32's default stream; fixed so that a seed means the same sequence everywhere.
constexpr std::uint64_t Increment = 1442695040888963407ull;
constexpr std::uint64_t Multiplier = 6364136223846793005ull;
}  // namespace

// The first step from zero leaves the state at Increment; the seed is added and the second step
// mixes it through the multiplier. Both discarded outputs belong to the definition of the
// sequence: dropping one would change what every seed yields.
void Random::SetSeed(std::int64_t seed) {
    state = 0;
    NextUInt();
    state += static_cast<std::uint64_t>(seed);
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state;
    state = old * Multiplier + Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a left shift of 32 into
    // 0 when the rotation is 0, because shifting a 32-bit value by its full width is undefined.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

namespace {
// Unbiased value in [0, bound) for bound > 0 (Lemire's multiply-and-reject).
std::uint32_t Bounded(Random& random, std::uint32_t bound) {
    std::uint64_t m = static_cast<std::uint64_t>(random.NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // Unsigned wraparound makes this 2^32 mod bound. For a bound of 10 it is 6, so products
        // whose low half is below 6 are drawn again. It is always less than bound, which is why
        // the division can be skipped when low is not.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(random.NextUInt()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32u);
}
}  // namespace

std::int32_t Random::NextInt() {
    return static_cast<std::int32_t>(Bounded(*this, 2147483647u));
}

std::int32_t Random::NextInt(std::int32_t maxExclusive) {
    if (maxExclusive < 0) {
        Debug::LogError("Random: the upper bound must not be negative");
        return 0;
    }
    if (maxExclusive == 0) return 0;
    return static_cast<std::int32_t>(Bounded(*this, static_cast<std::uint32_t>(maxExclusive)));
}

std::int32_t Random::NextInt(std::int32_t min, std::int32_t maxExclusive) {
    if (maxExclusive < min) {
        Debug::LogError("Random: the upper bound must not be below the lower bound");
        return min;
    }
    // Subtracted in 64 bits because the span may not fit a signed 32-bit value: from -2147483648
    // to 2147483647 it is 4294967295, which an unsigned one still holds.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    if (range == 0) return min;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + Bounded(*this, range));
}

double Random::NextDouble() {
    const std::uint32_t high = NextUInt() >> 5u;  // 27 bits
    const std::uint32_t low = NextUInt() >> 6u;   // 26 bits
    // The factor is 2^26, which puts high above the 26 bits of low; dividing the 53-bit whole by
    // 2^53 is exact and stays below 1.
    return (static_cast<double>(high) * 67108864.0 + static_cast<double>(low)) / 9007199254740992.0;
}

float Random::NextFloat() {
    // 24 bits are what a float's significand holds, so the conversion is exact and cannot round up
    // to 1.
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    // 24 bits over [0, 1] inclusive, so both bounds can come out.
    const float t = static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

Random::Shared& Random::Global() {
    static Shared shared(
        static_cast<std::int64_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                                  std::chrono::steady_clock::now().time_since_epoch().count()));
    return shared;
}

std::int32_t Random::Shared::NextInt() {
    std::lock_guard lock(mutex);
    return generator.NextInt();
}
std::int32_t Random::Shared::NextInt(std::int32_t maxExclusive) {
    std::lock_guard lock(mutex);
    return generator.NextInt(maxExclusive);
}
std::int32_t Random::Shared::NextInt(std::int32_t min, std::int32_t maxExclusive) {
    std::lock_guard lock(mutex);
    return generator.NextInt(min, maxExclusive);
}
double Random::Shared::NextDouble() {
    std::lock_guard lock(mutex);
    return generator.NextDouble();
}
float Random::Shared::NextFloat() {
    std::lock_guard lock(mutex);
    return generator.NextFloat();
}
float Random::Shared::Range(float min, float max) {
    std::lock_guard lock(mutex);
    return generator.Range(min, max);
}
std::int32_t Random::Shared::Range(std::int32_t min, std::int32_t maxExclusive) {
    std::lock_guard lock(mutex);
    return generator.NextInt(min, maxExclusive);
}
void Random::Shared::SetSeed(std::int64_t seed) {
    std::lock_guard lock(mutex);
    generator.SetSeed(seed);
}

}  // namespace engine
