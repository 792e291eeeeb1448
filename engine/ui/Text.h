#pragma once
// A text in the rectangle, rasterised at its own font size (FontAtlas::ForSize), aligned by
// `alignment`; "\n" breaks lines. Each glyph is one quad of the stream, in string order.
// Text that does not fit is not wrapped or cut: masks clip it.
#include "engine/render/FontAtlas.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    Text(const Text&) = default;

    const std::string& text() const { return value; }
    void SetText(std::string_view t);
    int fontSize() const { return size; }
    void SetFontSize(int s);
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor a);
    float lineSpacing = 1.0f;

    // Width and height of the text at its size (layout and tests).
    float preferredWidth() const;
    float preferredHeight() const;

    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;

private:
    std::string value;
    int size = 14;
    TextAnchor anchor = TextAnchor::UpperLeft;
};

}  // namespace engine
