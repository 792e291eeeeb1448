#pragma once
// The authored sound data of assets/sounds.json: per kind a pitch range and a volume, the
// members of each group, the number of pooled sources and the music clip's name. Loading checks
// every entry; a bad one is logged and falls back (pitch 1 to 1, volume 1, an empty group),
// so a bad file never stops the game.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"

namespace Kestrovan {

struct SoundTable {
    static constexpr std::size_t KindCount = static_cast<std::size_t>(SoundKind::Last);
    static constexpr std::size_t GroupCount = static_cast<std::size_t>(SoundGroup::Last);
    static constexpr std::int32_t MaxPoolSize = 32;

    std::array<float, KindCount> minPitch{};
    std::array<float, KindCount> maxPitch{};
    std::array<float, KindCount> volume{};
    std::array<std::vector<SoundKind>, GroupCount> groups;
    std::int32_t poolSize = 16;
    std::string music = "music";

    SoundTable();

    static SoundTable Parse(const nlohmann::json& document, const std::string& origin);
    // A missing or unreadable file gives the fallback table, logged.
    static SoundTable Load(const std::filesystem::path& path);
    static std::filesystem::path DefaultPath();
};

}  // namespace Kestrovan
