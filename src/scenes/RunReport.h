#pragma once
// The JSON written at exit by `--report FILE`: counters and timings of one run. Any subsystem
// adds its fields by key; a provider is asked for its value only when the report is written.
// Thread-safe.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace Kestrovan {

class RunReport {
public:
    using Provider = std::function<nlohmann::json()>;

    // Replaces the field's value.
    static void Set(std::string_view key, nlohmann::json value);
    // Adds to a counter (0 when absent or not an integer).
    static void Add(std::string_view key, std::int64_t amount);
    // The field's value is computed when the report is built; a later Set of the key wins.
    static void SetProvider(std::string_view key, Provider provider);
    static void Remove(std::string_view key);
    static void Clear();

    // Fields and provider values together, keys sorted.
    static nlohmann::json Build();
    static engine::Status Write(const std::filesystem::path& path);
};

}  // namespace Kestrovan
