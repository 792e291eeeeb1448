#pragma once
// RGBA8 textures kept on the CPU and uploaded by the backend on first use. A texture array is
// a stack of equal-sized layers sampled by layer index (block tiles by uv0.z).
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
public:
    virtual ~Texture() = default;
    std::string name;
    FilterMode filterMode = FilterMode::Point;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    bool mipmaps = true;

    int width() const { return width_; }
    int height() const { return height_; }
    virtual int layers() const { return 1; }
    virtual bool isArray() const { return false; }
    // Tightly packed RGBA rows, top row first, layer after layer.
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    std::unique_ptr<GpuResource>& gpu() const { return gpu_; }

protected:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, Color32 fill = Color32(255, 255, 255, 255));

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Whole image, `width * height * 4` bytes top row first; a wrong size is refused.
    bool SetPixels(std::span<const std::uint8_t> rgba);
    void Apply() { ++version_; }

    // A bad or missing file logs an error naming it and gives the magenta-black checker, so the
    // game still runs and the missing art is plain to see.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const std::uint8_t> fileBytes,
                                                     std::string_view name);
    static std::shared_ptr<Texture2D> MissingTexture(int size = 8);
    static std::shared_ptr<Texture2D> White();
};

class Texture2DArray : public Texture {
public:
    Texture2DArray(int width, int height, int layers);
    int layers() const override { return layers_; }
    bool isArray() const override { return true; }

    bool SetLayer(int layer, std::span<const std::uint8_t> rgba);
    Color32 GetPixel(int x, int y, int layer) const;

    // A vertical strip image of square tiles (width = tile size), one layer per tile. A missing
    // file or a strip whose height is not a whole number of tiles logs an error and gives
    // `fallbackLayers` checker layers so layer indices stay valid.
    static std::shared_ptr<Texture2DArray> LoadStrip(const std::filesystem::path& path,
                                                     int fallbackLayers = 1);

private:
    int layers_ = 1;
};

}  // namespace engine
