/*
 * Setters mark the vertices dirty only on a real change. The atlas is looked up by size on each
 * use, so texture, measurements and quads agree after a size change; without one the text measures
 * 0 and draws nothing.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Text::SetText(std::string_view t) {
    if (t == value) return;
    value = std::string(t);
    SetVerticesDirty();
}

void Text::SetFontSize(int s) {
    if (s == size) return;
    size = s;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == anchor) return;
    anchor = a;
    SetVerticesDirty();
}

std::shared_ptr<Texture2D> Text::mainTexture() const {
    auto font = FontAtlas::ForSize(size);
    return font ? font->texture() : nullptr;
}

float Text::preferredWidth() const {
    auto font = FontAtlas::ForSize(size);
    return font ? font->MeasureWidth(value, static_cast<float>(size)) : 0.0f;
}

float Text::preferredHeight() const {
    auto font = FontAtlas::ForSize(size);
    if (!font) return 0.0f;
    // Counts breaks, not lines: one break with lineSpacing 1.5 makes 2.5 line heights, and an
    // empty string still measures one.
    const auto lines = static_cast<float>(std::count(value.begin(), value.end(), '\n'));
    const float scale = static_cast<float>(size) / static_cast<float>(font->pixelSize());
    return font->lineHeight() * scale * (1.0f + lines * lineSpacing);
}

void Text::OnPopulateMesh(VertexHelper& helper) {
    auto font = FontAtlas::ForSize(size);
    if (!font || value.empty()) return;
    const int a = static_cast<int>(anchor);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
    // and row 1.
    const FontAtlas::Alignment align{a % 3, a / 3};
    const Color32 c(color());
    for (const GlyphQuad& g :
         font->LayoutInRect(value, rectTransform().rect(), static_cast<float>(size), align, lineSpacing))
        AddQuad(helper, g.screen, g.uv, c);
}

}  // namespace engine
