#pragma once
// Glyphs of one font rasterised once into a texture, for debug text and interface labels.
// The font is found with fontconfig ("DejaVu Sans", else any sans-serif), falling back to the
// DejaVu Sans file of fonts-dejavu-core. Latin-1 is covered; other characters draw as '?'.
// Each pixel size has its own atlas (ForSize), so small text is rasterised small rather than
// scaled down; pairs are kerned from the font's kerning table; "\n" breaks lines. No shaping:
// the text is Latin.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct GlyphQuad {
    Rect screen;  // bottom-left pixels
    Rect uv;
};

class FontAtlas {
public:
    struct Glyph {
        Rect uv;                // in the atlas, 0..1 with v = 0 at the atlas bottom
        Vector2 size{0.0f};     // bitmap pixels at the atlas size
        Vector2 bearing{0.0f};  // left, top from the baseline
        float advance = 0.0f;
    };

    // Null when no font can be loaded (logged once); text is then not drawn.
    static std::shared_ptr<FontAtlas> Default();
    // The atlas rasterised at this pixel size (clamped to 4..160), made on first use and kept.
    // Null when no font can be loaded.
    static std::shared_ptr<FontAtlas> ForSize(int pixelSize);
    static std::shared_ptr<FontAtlas> Load(const std::string& fontFile, int pixelSize);
    // The font file fontconfig picks, or the DejaVu fallback path.
    static std::string FindFontFile();

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }

    // Quads of the text with its first line's top-left at `topLeft` (bottom-left pixels).
    std::vector<GlyphQuad> Layout(std::string_view utf8, const Vector2& topLeft, float pixelSize) const;
    float MeasureWidth(std::string_view utf8, float pixelSize) const;
    // Kerning between two characters at the atlas size (0 when the font has none).
    float Kerning(char32_t left, char32_t right) const;

    // 0 left / top, 1 centre / middle, 2 right / bottom.
    struct Alignment {
        int horizontal = 0;
        int vertical = 0;
    };
    // Quads of the text laid out inside `box` (bottom-left pixels): each line aligned on its own,
    // the block of lines aligned vertically; lines are lineHeight x lineSpacing apart. Glyph
    // quads come in string order.
    std::vector<GlyphQuad> LayoutInRect(std::string_view utf8, const Rect& box, float pixelSize,
                                        Alignment alignment, float lineSpacing = 1.0f) const;

private:
    const Glyph& GlyphFor(char32_t c) const;
    std::array<Glyph, 256> glyphs_{};
    std::unordered_map<std::uint32_t, float> kerning_;  // (left << 8) | right
    std::shared_ptr<Texture2D> texture_;
    int pixelSize_ = 32;
    float lineHeight_ = 32.0f;
    float ascender_ = 24.0f;
};

}  // namespace engine
