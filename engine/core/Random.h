#pragma once
// Seeded pseudo-random generator with a fixed algorithm (PCG32, XSH-RR, one fixed stream), so a
// seed gives the same sequence on every machine and standard library. Not thread-safe: each
// thread uses its own generator, or the locked global source.
#include <cstdint>
#include <mutex>

namespace engine {

class Random {
public:
    // 32-bit seeds are widened with their sign.
    explicit Random(std::int64_t seed = 0) { SetSeed(seed); }

    void SetSeed(std::int64_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 2147483647).
    std::int32_t NextInt();
    // Uniform in [0, maxExclusive); 0 when maxExclusive is 0. A negative bound is a caller error:
    // it logs an error and returns 0.
    std::int32_t NextInt(std::int32_t maxExclusive);
    // Uniform in [min, maxExclusive); min when they are equal. maxExclusive below min logs an
    // error and returns min.
    std::int32_t NextInt(std::int32_t min, std::int32_t maxExclusive);
    // Uniform in [0, 1), 53 bits.
    double NextDouble();
    // Uniform in [0, 1), 24 bits.
    float NextFloat();
    // Uniform in [min, max]; the bounds may come in either order.
    float Range(float min, float max);
    // Same as NextInt(min, maxExclusive), for code written against the engine's Range.
    std::int32_t Range(std::int32_t min, std::int32_t maxExclusive) { return NextInt(min, maxExclusive); }

    // The engine's shared source, seeded from the clock at first use; every call takes a lock.
    class Shared;
    static Shared& Global();

private:
    std::uint64_t state = 0;
};

class Random::Shared {
public:
    std::int32_t NextInt();
    std::int32_t NextInt(std::int32_t maxExclusive);
    std::int32_t NextInt(std::int32_t min, std::int32_t maxExclusive);
    double NextDouble();
    float NextFloat();
    float Range(float min, float max);
    std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);
    // Tests pin the shared source to make a run reproducible.
    void SetSeed(std::int64_t seed);

private:
    friend class Random;
    explicit Shared(std::int64_t seed) : generator(seed) {}
    std::mutex mutex;
    Random generator;
};

}  // namespace engine
