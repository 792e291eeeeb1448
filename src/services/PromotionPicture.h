#pragma once
// Checks a downloaded promotion picture before anything decodes it: status 200, an image
// content type, within the size cap, a PNG or JPEG signature, and at most 1024 by 1024 pixels
// by its header. Then decodes it to RGBA.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrovan {

struct PromotionPicture {
    static constexpr int MaxSide = 1024;

    int width = 0;
    int height = 0;
    // Top row first.
    std::vector<std::uint8_t> rgba;

    // Why the download is refused; nothing when it may be decoded.
    static std::optional<std::string> Problem(long status, std::string_view contentType,
                                              std::span<const std::uint8_t> body, std::size_t cap);
    // Null when the decoder fails after all.
    static std::optional<PromotionPicture> Decode(std::span<const std::uint8_t> body);
};

}  // namespace Kestrovan
