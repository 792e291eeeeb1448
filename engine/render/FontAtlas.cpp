/*
 * Rasterises a font's Latin-1 glyphs into one texture and turns UTF-8 text into positioned quads
 * that sample it. FindFontFile picks the file, Load packs the glyphs and reads the kerning, and
 * Default and ForSize keep the resulting atlases for the life of the program. Layout and
 * MeasureWidth walk the text with the same pen rules, which LayoutInRect relies on to align lines,
 * so a change to one must be made in the other. Glyph metrics are stored at the atlas size and
 * scaled by the requested size over pixelSize_.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Debug.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Next code point of UTF-8 text; malformed bytes read as '?'.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text uses up only its lead byte; i has already
    // advanced, so callers' loops always end.
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return U'?';
    // Keeps the payload bits of the lead byte: for 0xC3 0xA9 the mask 0x1F leaves 3, and (3 << 6)
    // | 0x29 gives 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char b = byte(i);
        // The offending byte is not consumed, so the next call reads it as the start of a
        // character.
        if ((b & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace

std::string FontAtlas::FindFontFile() {
    std::string found;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        for (const char* family : {"DejaVu Sans", "sans-serif"}) {
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(config, pattern, &result);
            FcChar8* file = nullptr;
            if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // Copied here because the string belongs to the match, which is destroyed below.
                std::string path(reinterpret_cast<const char*>(file));
                // Only formats FreeType reads as outlines; fontconfig may offer bitmap fonts.
                if (path.ends_with(".ttf") || path.ends_with(".otf")) found = path;
            }
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
            if (!found.empty()) break;
        }
        FcConfigDestroy(config);
    }
    return found.empty() ? std::string(kFallbackFont) : found;
}

std::shared_ptr<FontAtlas> FontAtlas::Default() {
    // The initialiser runs once, so a null result is kept too and loading is not tried again.
    static std::shared_ptr<FontAtlas> atlas = [] {
        auto a = Load(FindFontFile(), 32);
        if (!a && std::filesystem::exists(kFallbackFont)) a = Load(kFallbackFont, 32);
        if (!a)
            Debug::LogError(
                "No font could be loaded; debug text will not be drawn (install fonts-dejavu-core)");
        return a;
    }();
    return atlas;
}

std::shared_ptr<FontAtlas> FontAtlas::ForSize(int pixelSize) {
    // Clamped before the lookup, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 160);
    static std::unordered_map<int, std::shared_ptr<FontAtlas>> sizes;
    if (auto it = sizes.find(pixelSize); it != sizes.end()) return it->second;
    std::shared_ptr<FontAtlas> atlas;
    // When even the default atlas is missing, no load is tried and null is stored for this size.
    if (Default()) {
        atlas = Load(FindFontFile(), pixelSize);
        if (!atlas) atlas = Load(kFallbackFont, pixelSize);
    }
    sizes[pixelSize] = atlas;
    return atlas;
}

// Packs glyphs left to right in rows, then reads the kerning while the face is still open. Returns
// null if FreeType cannot start or the file cannot be opened.
std::shared_ptr<FontAtlas> FontAtlas::Load(const std::string& fontFile, int pixelSize) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        Debug::LogWarning(fmt::format("Font {} could not be opened", fontFile));
        FT_Done_FreeType(library);
        return nullptr;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));

    auto atlas = std::make_shared<FontAtlas>();
    atlas->pixelSize_ = pixelSize;
    // FreeType gives these metrics in 1/64 pixel, so 2432 means 38 pixels.
    atlas->lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
    atlas->ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;

    const int kSide = pixelSize <= 40 ? 512 : 1024;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 0);
    // White with zero alpha: only the alpha carries the glyph shape, and bilinear filtering at its
    // edges blends in no black.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    int penX = 1, penY = 1, rowHeight = 0;
    for (int c = 32; c < 256; ++c) {
        // Control codes keep an advance of 0, which GlyphFor takes as missing.
        if (c >= 127 && c < 160) continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
        // A 20 pixel wide glyph at penX 495 would need 516 of 512 columns, so it starts a new row
        // below the tallest glyph of this one. The spare texel between glyphs keeps neighbours out
        // of filtered samples.
        if (penX + w + 1 > kSide) penX = 1, penY += rowHeight + 1, rowHeight = 0;
        if (penY + h + 1 > kSide) break;  // atlas full: the rest read as '?'
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rgba[(static_cast<size_t>(penY + y) * kSide + penX + x) * 4 + 3] =
                    g->bitmap.buffer[y * g->bitmap.pitch + x];
        // A space has an empty bitmap but still gets its advance, so it moves the pen without a
        // quad.
        Glyph& glyph = atlas->glyphs_[static_cast<size_t>(c)];
        // Rows are stored top first; texture v runs from the bottom, as the GL upload flips.
        glyph.uv = {static_cast<float>(penX) / kSide, 1.0f - static_cast<float>(penY + h) / kSide,
                    static_cast<float>(w) / kSide, static_cast<float>(h) / kSide};
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.bearing = {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top)};
        glyph.advance = static_cast<float>(g->advance.x) / 64.0f;
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    if (FT_HAS_KERNING(face)) {
        for (int a = 32; a < 256; ++a) {
            if (atlas->glyphs_[static_cast<size_t>(a)].advance <= 0.0f) continue;
            FT_UInt ia = FT_Get_Char_Index(face, static_cast<FT_ULong>(a));
            for (int b = 32; b < 256; ++b) {
                if (atlas->glyphs_[static_cast<size_t>(b)].advance <= 0.0f) continue;
                FT_Vector k{};
                if (FT_Get_Kerning(face, ia, FT_Get_Char_Index(face, static_cast<FT_ULong>(b)),
                                   FT_KERNING_DEFAULT, &k) == 0 &&
                    k.x != 0)
                    atlas->kerning_[static_cast<std::uint32_t>(a << 8 | b)] = static_cast<float>(k.x) / 64.0f;
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    atlas->texture_ = std::make_shared<Texture2D>(kSide, kSide);
    atlas->texture_->SetPixels(rgba);
    atlas->texture_->name = "font atlas";
    atlas->texture_->mipmaps = false;
    atlas->texture_->filterMode = FilterMode::Bilinear;
    atlas->texture_->wrapMode = TextureWrapMode::Clamp;
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t c) const {
    if (c < glyphs_.size() && glyphs_[c].advance > 0.0f) return glyphs_[c];
    // If the font has no '?' either, this is an empty glyph that draws nothing and takes no width.
    return glyphs_['?'];
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, const Vector2& topLeft, float size) const {
    std::vector<GlyphQuad> quads;
    float scale = size / static_cast<float>(pixelSize_);
    float x = topLeft.x;
    // Screen y grows upwards, so the baseline lies one scaled ascender below the top and later
    // lines subtract from it.
    float baseline = topLeft.y - ascender_ * scale;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c == U'\n') {
            x = topLeft.x;
            baseline -= lineHeight_ * scale;
            // No kerning is applied across a line break.
            previous = 0;
            continue;
        }
        if (previous) x += Kerning(previous, c) * scale;
        previous = c;
        const Glyph& g = GlyphFor(c);
        if (g.size.x > 0.0f && g.size.y > 0.0f) {
            // The rect starts at the glyph's bottom: a bearing of 22 with a height of 24 puts it 2
            // atlas pixels below the baseline.
            Rect r(x + g.bearing.x * scale, baseline + (g.bearing.y - g.size.y) * scale, g.size.x * scale,
                   g.size.y * scale);
            quads.push_back({r, g.uv});
        }
        x += g.advance * scale;
    }
    return quads;
}

// Width is the pen's travel, not the inked area, so the last character's full advance counts. Of
// several lines the widest is returned.
float FontAtlas::MeasureWidth(std::string_view text, float size) const {
    float scale = size / static_cast<float>(pixelSize_);
    float widest = 0.0f, x = 0.0f;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c == U'\n') {
            widest = std::max(widest, x), x = 0.0f, previous = 0;
            continue;
        }
        if (previous) x += Kerning(previous, c) * scale;
        previous = c;
        x += GlyphFor(c).advance * scale;
    }
    return std::max(widest, x);
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    // Codes above 255 would spill into the other half of the key; 'A' then 'V' is 65 << 8 | 86 =
    // 16726.
    if (kerning_.empty() || left > 255 || right > 255) return 0.0f;
    auto it = kerning_.find(static_cast<std::uint32_t>(left << 8 | right));
    return it == kerning_.end() ? 0.0f : it->second;
}

std::vector<GlyphQuad> FontAtlas::LayoutInRect(std::string_view text, const Rect& box, float size,
                                               Alignment alignment, float lineSpacing) const {
    const float scale = size / static_cast<float>(pixelSize_);
    const float step = lineHeight_ * scale * lineSpacing;
    std::vector<std::string_view> lines;
    // Empty text still yields one empty line, so lines.size() - 1 below cannot wrap around. A
    // trailing newline adds an empty line that counts towards the block height.
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The last line adds its plain height, not a full step: three lines of height 20 at spacing
    // 1.5 make 2 * 30 + 20 = 80.
    const float blockHeight = step * static_cast<float>(lines.size() - 1) + lineHeight_ * scale;
    float top = box.yMax();
    // A block of 80 in a box of 100 starts 10 below the top; a taller block overflows both edges
    // equally.
    if (alignment.vertical == 1) top = box.yMax() - (box.height - blockHeight) * 0.5f;
    if (alignment.vertical == 2) top = box.yMin() + blockHeight;
    std::vector<GlyphQuad> quads;
    for (std::string_view line : lines) {
        const float w = MeasureWidth(line, size);
        float left = box.xMin();
        if (alignment.horizontal == 1) left = box.xMin() + (box.width - w) * 0.5f;
        if (alignment.horizontal == 2) left = box.xMax() - w;
        // Lines are laid out one at a time because Layout's own line breaks ignore lineSpacing and
        // return to the same left edge.
        auto lineQuads = Layout(line, {left, top}, size);
        quads.insert(quads.end(), lineQuads.begin(), lineQuads.end());
        top -= step;
    }
    return quads;
}

}  // namespace engine
