#pragma once
// The one texture array the interface draws from: sprites and font glyph pages are packed into
// layers of 1024 x 1024 on first use (shelf packing, one pixel of repeated edge around each),
// so a whole canvas of images and texts is one draw. Texture 0's first pixels are white: plain
// colour quads sample there. A texture whose version changes is copied again on its next use.
// Main thread only.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Where a texture sits in the array: its full 0..1 uv square maps to uv0..uv1 of `layer`
// (v from the bottom, as everywhere).
struct UiTextureRegion {
    Vector2 uv0{0.0f};
    Vector2 uv1{0.0f};
    int layer = 0;
    // A uv of the source texture (0..1, bottom-left) in the array.
    Vector2 Map(const Vector2& uv) const { return uv0 + (uv1 - uv0) * uv; }
};

class UiTextureArray {
public:
    static constexpr int kLayerSize = 1024;
    static constexpr int kMaxLayers = 16;

    static UiTextureArray& Shared();

    // The region of the texture, packing it (or copying it again) when needed. Null or a full
    // array gives the white region (logged once).
    UiTextureRegion Find(const std::shared_ptr<Texture2D>& texture);
    UiTextureRegion White() const { return white_; }
    // The array the shader samples; its version moves when pixels change.
    const Texture2DArray& texture();
    int layers() const { return static_cast<int>(layerPixels_.size()); }
    // Packed textures so far (tests, the report).
    int entries() const { return static_cast<int>(entries_.size()); }

private:
    UiTextureArray();
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        const Texture2D* key = nullptr;
        std::uint64_t version = 0;
        int x = 0, y = 0, w = 0, h = 0, layer = 0;
        UiTextureRegion region;
    };
    struct Shelf {
        int layer, y, height, x;
    };
    bool Allocate(int w, int h, int& layer, int& x, int& y);
    void Copy(const Texture2D& source, const Entry& e);
    UiTextureRegion RegionOf(int layer, int x, int y, int w, int h) const;

    std::vector<std::vector<std::uint8_t>> layerPixels_;
    std::vector<Shelf> shelves_;
    std::vector<Entry> entries_;
    std::shared_ptr<Texture2DArray> array_;
    UiTextureRegion white_;
    bool dirty_ = true;
    bool warnedFull_ = false;
};

}  // namespace engine
