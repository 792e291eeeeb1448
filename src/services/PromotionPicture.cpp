/*
 * Turns down a download at its first failed test and unpacks to RGBA what passed. Problem reads no
 * further than the picture's header, so a huge image is refused before memory is spent on its
 * pixels. Decode repeats none of those tests, so a caller runs Problem on the same bytes first.
 */
#include "services/PromotionPicture.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include <fmt/format.h>

namespace Kestrovan {
namespace {

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> JpegSignature{0xff, 0xd8, 0xff};

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> body, const std::array<std::uint8_t, N>& signature) {
    // The size test comes first: std::equal would read past the end of a body shorter than the
    // signature.
    return body.size() >= N && std::equal(signature.begin(), signature.end(), body.begin());
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

std::optional<std::string> PromotionPicture::Problem(long status, std::string_view contentType,
                                                     std::span<const std::uint8_t> body, std::size_t cap) {
    if (status != 200) return fmt::format("status {}", status);
    // Parameters are cut off and case is ignored: "Image/PNG; q=1" gives "image/png". Without a
    // semicolon, find returns npos and the whole text stays.
    const std::string type = Lower(contentType.substr(0, contentType.find(';')));
    if (type != "image/png" && type != "image/jpeg")
        return fmt::format("content type \"{}\" is no picture", type);
    if (body.size() > cap) return fmt::format("larger than {} bytes", cap);
    if (!StartsWith(body, PngSignature) && !StartsWith(body, JpegSignature))
        return "neither a PNG nor a JPEG";
    int width = 0;
    int height = 0;
    int channels = 0;
    // stb_image takes the length as an int, so a longer body must stop before the cast.
    if (body.size() > static_cast<std::size_t>(INT32_MAX) ||
        stbi_info_from_memory(body.data(), static_cast<int>(body.size()), &width, &height, &channels) == 0)
        return "unreadable picture header";
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        return fmt::format("{} by {} pixels, more than {} by {}", width, height, MaxSide, MaxSide);
    return std::nullopt;
}

std::optional<PromotionPicture> PromotionPicture::Decode(std::span<const std::uint8_t> body) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count.
    stbi_uc* pixels =
        stbi_load_from_memory(body.data(), static_cast<int>(body.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    PromotionPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace Kestrovan
