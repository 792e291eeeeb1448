/*
 * Packs textures into shared CPU layers and builds one texture array from them. Find looks a
 * texture up by identity and version; a new one goes through Allocate for a place, RegionOf for
 * its uv rectangle and Copy for its pixels. Copy sets dirty_, and the next call to texture() then
 * builds the array anew from all layers. Finding every texture of a batch before calling texture()
 * therefore keeps that to one rebuild.
 */
#include "engine/render/UiTextureArray.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kPad = 1;
constexpr size_t kLayerBytes =
    static_cast<size_t>(UiTextureArray::kLayerSize) * UiTextureArray::kLayerSize * 4;
}  // namespace

UiTextureArray& UiTextureArray::Shared() {
    static UiTextureArray instance;
    return instance;
}

UiTextureArray::UiTextureArray() {
    layerPixels_.emplace_back(kLayerBytes, 0);
    // A white 4 x 4 block at the top-left of layer 0; its centre is sampled for plain colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            std::fill_n(layerPixels_[0].begin() + (static_cast<std::ptrdiff_t>(y) * kLayerSize + x) * 4, 4,
                        255);
    // The block becomes a shelf of height 4 filled up to x = 4, so later images cannot overwrite
    // it; those 1 or 2 pixels high may sit beside it.
    shelves_.push_back({0, 0, 4, 4});
    const float c = 2.0f / kLayerSize;
    // Both corners are the same point, so Map gives the centre of the white block for whatever uv
    // it gets.
    white_.uv0 = white_.uv1 = Vector2(c, 1.0f - c);
}

UiTextureRegion UiTextureArray::RegionOf(int layer, int x, int y, int w, int h) const {
    const float s = static_cast<float>(kLayerSize);
    UiTextureRegion r;
    // A 32 x 32 image at x = 1, y = 5 gets uv0 = (1/1024, 987/1024) and uv1 = (33/1024,
    // 1019/1024). The pad lies outside the region.
    r.layer = layer;
    // Rows are stored top first, v runs from the bottom.
    r.uv0 = Vector2(static_cast<float>(x) / s, 1.0f - static_cast<float>(y + h) / s);
    r.uv1 = Vector2(static_cast<float>(x + w) / s, 1.0f - static_cast<float>(y) / s);
    return r;
}

bool UiTextureArray::Allocate(int w, int h, int& layer, int& x, int& y) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    // An image must fill more than half of a shelf's height, so that low images do not use up tall
    // shelves. A shelf 34 high takes padded heights from 18 to 34.
    for (auto& shelf : shelves_)
        if (ph <= shelf.height && shelf.x + pw <= kLayerSize && ph * 2 > shelf.height) {
            layer = shelf.layer, x = shelf.x + kPad, y = shelf.y + kPad;
            shelf.x += pw;
            return true;
        }
    // A new shelf under the last one of the newest layer, or a new layer.
    int top = 0;
    // New shelves open only in the newest layer; older layers still take images on the shelves
    // they have.
    const int newest = static_cast<int>(layerPixels_.size()) - 1;
    for (const auto& shelf : shelves_)
        if (shelf.layer == newest) top = std::max(top, shelf.y + shelf.height);
    if (top + ph > kLayerSize) {
        if (static_cast<int>(layerPixels_.size()) >= kMaxLayers) return false;
        layerPixels_.emplace_back(kLayerBytes, 0);
        top = 0;
    }
    // The shelf starts with x at pw because this image already occupies its beginning. The
    // returned position is inside the pad.
    shelves_.push_back({static_cast<int>(layerPixels_.size()) - 1, top, ph, pw});
    layer = shelves_.back().layer, x = kPad, y = top + kPad;
    return true;
}

void UiTextureArray::Copy(const Texture2D& source, const Entry& e) {
    auto& dst = layerPixels_[static_cast<size_t>(e.layer)];
    const auto src = source.pixels();
    const int sw = source.width(), sh = source.height();
    // Nearest sampling when the source was too large and is stored smaller; the pad repeats
    // the edge so bilinear filtering never reads a neighbour.
    for (int y = -kPad; y < e.h + kPad; ++y) {
        // The clamp maps pad rows to the edge rows, and the scaling is the identity unless the
        // source was shrunk. From 2048 rows to 1022, row 1021 reads 1021 * 2048 / 1022 = 2045.
        const int sy = std::clamp(y, 0, e.h - 1) * sh / e.h;
        for (int x = -kPad; x < e.w + kPad; ++x) {
            const int sx = std::clamp(x, 0, e.w - 1) * sw / e.w;
            const size_t from = (static_cast<size_t>(sy) * sw + sx) * 4;
            const size_t to = (static_cast<size_t>(e.y + y) * kLayerSize + e.x + x) * 4;
            std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        dst.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    dirty_ = true;
}

UiTextureRegion UiTextureArray::Find(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    for (auto& e : entries_) {
        // The address is a quick first test; the lock then proves that the same texture is still
        // alive, not a new one at a reused address.
        if (e.key != texture.get() || e.texture.lock() != texture) continue;
        if (e.version != texture->version()) {
            // The new pixels go to the same place, so regions handed out earlier stay valid.
            e.version = texture->version();
            Copy(*texture, e);
        }
        return e.region;
    }
    // A freed texture's slot is not reused (its address may be): forget entries whose texture went.
    std::erase_if(entries_, [](const Entry& e) { return e.texture.expired(); });
    Entry e;
    e.texture = texture;
    e.key = texture.get();
    e.version = texture->version();
    const int limit = kLayerSize - 2 * kPad;
    // Each side is limited on its own, so an oversized image may change proportions in storage;
    // the region still covers the whole picture.
    e.w = std::min(texture->width(), limit);
    e.h = std::min(texture->height(), limit);
    if (!Allocate(e.w, e.h, e.layer, e.x, e.y)) {
        if (!warnedFull_)
            Debug::LogWarning("The interface texture array is full; further images draw as plain colour");
        warnedFull_ = true;
        // No entry is kept, so the texture is tried again on its next use, though the warning
        // appears once.
        return white_;
    }
    e.region = RegionOf(e.layer, e.x, e.y, e.w, e.h);
    Copy(*texture, e);
    entries_.push_back(e);
    return e.region;
}

const Texture2DArray& UiTextureArray::texture() {
    if (dirty_ || !array_ || array_->layers() != layers()) {
        // Replaces the previous array object, so a reference from an earlier call should not be
        // kept across this one.
        array_ = std::make_shared<Texture2DArray>(kLayerSize, kLayerSize, layers());
        array_->name = "interface";
        array_->mipmaps = false;
        array_->filterMode = FilterMode::Bilinear;
        array_->wrapMode = TextureWrapMode::Clamp;
        for (int l = 0; l < layers(); ++l) array_->SetLayer(l, layerPixels_[static_cast<size_t>(l)]);
        dirty_ = false;
    }
    return *array_;
}

}  // namespace engine
