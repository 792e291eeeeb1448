#pragma once
// The authored animations of block objects (assets/animated_blocks.json): per object template,
// the texture tiles it steps through, by name, and the time each one stays. Names resolve to
// layers through the tile list (assets/textures.json). A broken entry is reported with the
// file, the entry and the field and left out: that template simply does not animate.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrovan {

struct AnimatedBlockEntry {
    std::string templateName;
    std::vector<std::int32_t> textureIndexes;
    float frameAnimationTime = 0.0f;
};

struct AnimatedBlockTable {
    std::vector<AnimatedBlockEntry> entries;
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
    // Null when the template has no (valid) entry.
    const AnimatedBlockEntry* Find(std::string_view templateName) const;

    static AnimatedBlockTable Load(const std::filesystem::path& file,
                                   std::span<const std::string> textureNames);
    // fileName only labels the error texts.
    static AnimatedBlockTable Parse(std::string_view json, std::string_view fileName,
                                    std::span<const std::string> textureNames);
    // The checkout's table, resolved through the checkout's tile list; errors are logged.
    static AnimatedBlockTable LoadDefault();
};

}  // namespace Kestrovan
