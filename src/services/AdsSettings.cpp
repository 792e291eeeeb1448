/*
 * Reads three advertising texts from a JSON file, turning a missing or malformed file into empty
 * strings rather than an exception.
 */
#include "services/AdsSettings.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "engine/core/Debug.h"

namespace Kestrovan {

AdsSettings AdsSettings::Load(const std::filesystem::path& path) {
    AdsSettings settings;
    std::ifstream in(path);
    // With exceptions off, bad JSON gives a discarded value; like the null of an unopened file, it
    // fails is_object below.
    const nlohmann::json document = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!document.is_object()) {
        engine::Debug::LogWarning(
            fmt::format("{} cannot be read; adverts start without a key", path.string()));
        return settings;
    }
    const auto text = [&](const char* key) {
        const auto found = document.find(key);
        return found != document.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    settings.appKey = text("appKey");
    settings.privacyUrl = text("privacyUrl");
    settings.termsUrl = text("termsUrl");
    return settings;
}

const AdsSettings& AdsSettings::Default() {
    // Read once, on the first call; later edits to the file are not seen until the next run.
    static const AdsSettings settings = Load(std::filesystem::path(KV_SOURCE_DIR) / "assets" / "ads.json");
    return settings;
}

}  // namespace Kestrovan
