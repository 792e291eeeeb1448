/*
 * Finds sprites by name in the build's art folder and keeps them in two function-local maps, one
 * for interface sprites and one for icons. ItemIcon turns a block or item into a name and passes
 * it to Icon, which does the lookup. Entries are not erased here and std::map does not move its
 * nodes, so the references and pointers handed out stay valid as more sprites load.
 */
#include "screens/ScreenArt.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "blocks/BlockDatabase.h"
#include "engine/core/Files.h"
#include "items/ItemIcons.h"

namespace Kestrovan::Screens {
namespace {

std::filesystem::path ArtFolder() {
    return std::filesystem::path(KV_BUILD_DIR) / "art";
}

std::map<std::string, engine::Sprite, std::less<>>& Loaded() {
    static std::map<std::string, engine::Sprite, std::less<>> sprites;
    return sprites;
}

// An empty optional records a name that has no file, so the folders are not searched for it again.
std::map<std::string, std::optional<engine::Sprite>, std::less<>>& Icons() {
    static std::map<std::string, std::optional<engine::Sprite>, std::less<>> icons;
    return icons;
}

// The art's tile names, by texture layer.
const std::vector<std::string>& TileNames() {
    // The line number is the texture layer, so blank lines are kept: "a", "", "b" puts b at layer
    // 2. The list is read once; if the file cannot be read, it stays empty and block icons come
    // back as nullptr.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> lines;
        auto text = engine::Files::ReadAllText(ArtFolder() / "blocks.txt");
        if (!text) return lines;
        std::string line;
        for (char c : text.value()) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line.push_back(c);
            }
        }
        // The last line may lack its line break.
        if (!line.empty()) lines.push_back(line);
        return lines;
    }();
    return names;
}

}  // namespace

const engine::Sprite* ScreenArt::ItemIcon(ItemType type, BlockType block) {
    if (type == ItemType::Block) {
        const auto& faces = BlockDatabase::Definition(block).texture;
        // The front face: a cube icon is painted from its side and top.
        constexpr std::size_t Front = 4;
        if (faces.size() <= Front) return nullptr;
        const auto layer = static_cast<std::size_t>(faces[Front]);
        const auto& names = TileNames();
        // With 7 names, layer 6 is the last that has an icon.
        return layer < names.size() ? Icon(names[layer]) : nullptr;
    }
    const std::string_view name = ItemIcons::Name(type);
    return name.empty() ? nullptr : Icon(name);
}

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
        // The order matters: a name present in both folders takes its picture from icons.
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
