#include "screens/ScreenArt.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "BuildPaths.h"

namespace Kestrovan::Screens {
namespace {

std::filesystem::path ArtFolder() {
    return std::filesystem::path(KV_BUILD_DIR) / "art";
}

std::map<std::string, engine::Sprite, std::less<>>& Loaded() {
    static std::map<std::string, engine::Sprite, std::less<>> sprites;
    return sprites;
}

std::map<std::string, std::optional<engine::Sprite>, std::less<>>& Icons() {
    static std::map<std::string, std::optional<engine::Sprite>, std::less<>> icons;
    return icons;
}

}  // namespace

const engine::Sprite& ScreenArt::Get(std::string_view name) {
    auto& sprites = Loaded();
    if (auto found = sprites.find(name); found != sprites.end()) return found->second;
    const auto path = ArtFolder() / "ui" / (std::string(name) + ".png");
    return sprites.emplace(std::string(name), engine::Sprite::Load(path)).first->second;
}

const engine::Sprite* ScreenArt::Icon(std::string_view name) {
    auto& icons = Icons();
    auto found = icons.find(name);
    if (found == icons.end()) {
        std::optional<engine::Sprite> sprite;
        for (const char* folder : {"icons", "items"}) {
            const auto path = ArtFolder() / folder / (std::string(name) + ".png");
            std::error_code error;
            if (std::filesystem::exists(path, error)) {
                sprite = engine::Sprite::Load(path);
                break;
            }
        }
        found = icons.emplace(std::string(name), std::move(sprite)).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace Kestrovan::Screens
