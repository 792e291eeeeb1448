#pragma once
// Glyphs of one font rasterised once into a texture, for debug text and interface labels.
// The font is found with fontconfig ("DejaVu Sans", else any sans-serif), falling back to the
// DejaVu Sans file of fonts-dejavu-core. Latin-1 is covered; other characters draw as '?'.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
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

private:
    const Glyph& GlyphFor(char32_t c) const;
    std::array<Glyph, 256> glyphs_{};
    std::shared_ptr<Texture2D> texture_;
    int pixelSize_ = 32;
    float lineHeight_ = 32.0f;
    float ascender_ = 24.0f;
};

}  // namespace engine
