#include "meshing/WorldMaterials.h"

#include <string>

#include "BuildPaths.h"
#include "engine/render/Shader.h"

namespace Kestrovan {
namespace {

// Tiles the strip falls back to when it is missing, so every layer index a block uses exists.
constexpr int FallbackLayers = 64;

std::shared_ptr<engine::Material> Make(const char* shader, const char* name,
                                       const std::shared_ptr<engine::Texture>& textures) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(shader));
    material->name = name;
    material->SetMainTexture(textures);
    return material;
}

}  // namespace

std::filesystem::path WorldMaterials::BlockTexturePath() {
    return std::filesystem::path(KV_BUILD_DIR) / "art" / "blocks.png";
}

WorldMaterials WorldMaterials::Create() {
    auto strip = engine::Texture2DArray::LoadStrip(BlockTexturePath(), FallbackLayers);
    // Block art is pixel art: sharp texels up close, mipmaps against shimmer far away.
    strip->filterMode = engine::FilterMode::Point;
    strip->mipmaps = true;
    return Create(std::move(strip));
}

WorldMaterials WorldMaterials::Create(std::shared_ptr<engine::Texture> textures) {
    WorldMaterials set;
    set.blockTextures = textures;
    set.materials[Solid] = Make("blocks", "Chunk Solid", textures);
    // Drawn in a screen-door pattern that fills in as "_Fade" climbs from 0: opaque and with
    // depth all along, so nothing behind the chunk shows through its ground.
    set.materials[Fading] = Make("blocks_fading", "Chunk Fading", textures);
    set.materials[Fading]->SetFloat("_Fade", 1.0f);
    set.materials[SemiTransparent] = Make("blocks_cutout", "Chunk SemiTransparent", textures);
    set.materials[Transparent] = Make("blocks_transparent", "Chunk Transparent", textures);
    set.materials[Water] = Make("water", "Chunk Water", textures);
    // Walls facing a column not drawn yet stay out of the picture (DrawnColumns).
    for (Slot slot : {Solid, Fading, SemiTransparent, Transparent})
        set.materials[slot]->SetFloat("_HideOpenBorders", 1.0f);
    return set;
}

std::vector<engine::Material*> WorldMaterials::Pointers() const {
    std::vector<engine::Material*> pointers;
    for (const auto& material : materials) pointers.push_back(material.get());
    return pointers;
}

}  // namespace Kestrovan
