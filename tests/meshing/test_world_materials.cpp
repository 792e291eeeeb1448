// The chunk materials: one tile strip, sharp up close and mipmapped against moiré far away, and
// the border rule of the drawn columns on the block materials only.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "meshing/WorldMaterials.h"

namespace {

using Kestrovan::WorldMaterials;

TEST(WorldMaterials, TheStripIsMipmappedAndOnlyBlockMaterialsHideOpenBorders) {
    engine::Engine engine{engine::EngineOptions{.fakeClock = true}};
    const WorldMaterials set = WorldMaterials::Create();
    ASSERT_NE(set.blockTextures, nullptr);
    EXPECT_TRUE(set.blockTextures->mipmaps);
    EXPECT_EQ(set.blockTextures->filterMode, engine::FilterMode::Point);
    struct Case {
        WorldMaterials::Slot slot;
        float hidesOpenBorders;
    };
    for (const Case c : {Case{WorldMaterials::Solid, 1.0f}, Case{WorldMaterials::Fading, 1.0f},
                         Case{WorldMaterials::SemiTransparent, 1.0f}, Case{WorldMaterials::Transparent, 1.0f},
                         Case{WorldMaterials::Water, 0.0f}}) {
        const auto& material = set.materials[c.slot];
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->mainTexture(), set.blockTextures) << "slot " << c.slot;
        EXPECT_EQ(material->GetFloat("_HideOpenBorders"), c.hidesOpenBorders) << "slot " << c.slot;
    }
}

}  // namespace
