#pragma once
// One signed 32-bit value per cell packing biome id (bits 0..9), rainfall (10..16), temperature
// (17..23) and height class (24..30). Packed with exclusive-or: out-of-range fields flip their
// neighbours, and the extract functions read the signed value as it stands.
#include <cstdint>

namespace Kestrovan::Biomes {

struct RawBiomeData {
    static constexpr int MaxBiomes = 1024;
    static constexpr int FieldDivisor = 128;
    static constexpr int HeightDivisor = 16384;

    static constexpr int Create(int id, int temperature, int rainfall, int height) {
        // Unsigned so that shifting negative fields is plain bit movement.
        const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
        const std::uint32_t inner = u(temperature) ^ (u(height) << 7);
        const std::uint32_t climate = u(rainfall) ^ (inner << 7);
        return static_cast<int>(u(id) ^ (climate << 10));
    }
    static constexpr int ExtractID(int v) { return v % MaxBiomes; }
    static constexpr int ExtractRainfall(int v) { return (v >> 10) % FieldDivisor; }
    static constexpr int ExtractTemperature(int v) { return ((v >> 10) / FieldDivisor) % FieldDivisor; }
    static constexpr int ExtractHeight(int v) { return ((v >> 10) / HeightDivisor) % FieldDivisor; }
    // Id 0 and every negative value.
    static constexpr bool IsOceanic(int v) { return v % MaxBiomes < 1; }
};

}  // namespace Kestrovan::Biomes
