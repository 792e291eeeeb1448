// The drawn-column area the block shaders read to leave out walls facing a column that is not
// drawn: its bounds, its free ring, and what it says outside itself.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "streaming/DrawnColumns.h"
#include "streaming/LoadingEdgeWalls.h"

namespace {

using Kestrovan::DrawnColumns;
using Kestrovan::FaceDirection;
using Kestrovan::LoadingEdgeWalls;

TEST(DrawnColumns, TheAreaCoversTheLoadedColumnsWithAFreeRingAndTrustsWhatLiesBeyond) {
    DrawnColumns area;
    area.Build({{-2, 3, true}, {-1, 3, false}, {0, 5, true}});
    EXPECT_EQ(area.OriginX(), -3);
    EXPECT_EQ(area.OriginZ(), 2);
    EXPECT_EQ(area.Width(), 5);
    EXPECT_EQ(area.Depth(), 5);
    struct Case {
        int x, z;
        bool drawn;
        const char* what;
    };
    const Case cases[] = {
        {-2, 3, true, "drawn column"},
        {-1, 3, false, "loaded, not drawn"},
        {0, 5, true, "drawn column at the far corner"},
        {0, 3, false, "inside the bounds, not loaded"},
        {1, 5, false, "the free ring beyond the loaded columns"},
        {-3, 2, false, "the free ring's corner"},
        {2, 5, true, "outside the area: the shaders leave those walls alone"},
        {-2, -10, true, "far outside"},
    };
    for (const Case& c : cases) EXPECT_EQ(area.Drawn(c.x, c.z), c.drawn) << c.what;

    // Handed out as an image stored last row first: area row z is stored row height - 1 - z.
    area.Publish(16);
    const auto& texture =
        std::get<std::shared_ptr<engine::Texture>>(engine::Shader::Globals().at(DrawnColumns::TextureName));
    const auto* image = dynamic_cast<const engine::Texture2D*>(texture.get());
    ASSERT_NE(image, nullptr);
    auto stored = [&](int x, int z) {
        return image->GetPixel(x - area.OriginX(), image->height() - 1 - (z - area.OriginZ())).r;
    };
    EXPECT_EQ(stored(-2, 3), 255);
    EXPECT_EQ(stored(-1, 3), 0);
    EXPECT_EQ(stored(0, 5), 255);
    EXPECT_EQ(stored(0, 3), 0);
    engine::Shader::ClearGlobals();
}

TEST(DrawnColumns, NoColumnsOrAnImpossibleSpreadWithdrawTheArea) {
    DrawnColumns area;
    for (const std::vector<DrawnColumns::Column>& columns :
         {std::vector<DrawnColumns::Column>{}, {{0, 0, true}, {4000, 0, true}}}) {
        area.Build({{0, 0, false}});
        area.Publish(16);
        ASSERT_GT(engine::Shader::Globals().count(DrawnColumns::AreaName), 0u);
        area.Build(columns);
        EXPECT_EQ(area.Width(), 0);
        EXPECT_TRUE(area.Drawn(0, 0));
        area.Publish(16);
        const auto& value = engine::Shader::Globals().at(DrawnColumns::AreaName);
        EXPECT_EQ(std::get<engine::Vector4>(value).z, 0.0f) << "the shaders draw every wall";
    }
    engine::Shader::ClearGlobals();
}

// Each wall lies on its side's border plane, one quad per border cell with ground, from the
// bottom of the world to the top of that cell, and faces the column beyond (the engine draws
// faces whose corners turn clockwise seen from outside: their edge cross points outwards).
TEST(LoadingEdgeWalls, EachBorderCellWithGroundGetsAQuadOnTheBorderFacingOut) {
    const glm::vec3 origin(16.0f, 0.0f, 32.0f);
    const std::vector<std::int16_t> tops = {3, -1, 5, 0};
    struct Side {
        FaceDirection side;
        int axis;  // 0 x, 2 z
        float plane;
        glm::vec3 out;
    };
    const Side sides[] = {
        {FaceDirection::Right, 0, 19.5f, {1, 0, 0}},
        {FaceDirection::Left, 0, 15.5f, {-1, 0, 0}},
        {FaceDirection::Front, 2, 35.5f, {0, 0, 1}},
        {FaceDirection::Back, 2, 31.5f, {0, 0, -1}},
    };
    for (const Side& side : sides) {
        const LoadingEdgeWalls::Wall wall{origin, side.side, tops};
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> triangles;
        LoadingEdgeWalls::Build({&wall, 1}, 4, vertices, triangles);
        ASSERT_EQ(vertices.size(), 12u) << "three cells have ground";
        ASSERT_EQ(triangles.size(), 18u);
        const int along = side.axis == 0 ? 2 : 0;
        const float first = side.axis == 0 ? origin.z : origin.x;
        std::vector<float> topOfCell(4, -100.0f);
        for (std::size_t q = 0; q < 3; ++q) {
            float low = 1e9f, high = -1e9f, lowAlong = 1e9f, highAlong = -1e9f;
            for (std::size_t k = 0; k < 4; ++k) {
                const glm::vec3& v = vertices[q * 4 + k];
                EXPECT_FLOAT_EQ(v[side.axis], side.plane);
                low = std::min(low, v.y), high = std::max(high, v.y);
                lowAlong = std::min(lowAlong, v[along]), highAlong = std::max(highAlong, v[along]);
            }
            EXPECT_FLOAT_EQ(low, -0.5f);
            EXPECT_FLOAT_EQ(highAlong - lowAlong, 1.0f);
            const auto cell = static_cast<std::size_t>(lowAlong + 0.5f - first);
            ASSERT_LT(cell, 4u);
            topOfCell[cell] = high;
            for (std::size_t t = 0; t < 2; ++t) {
                const glm::vec3& a = vertices[triangles[q * 6 + t * 3]];
                const glm::vec3& b = vertices[triangles[q * 6 + t * 3 + 1]];
                const glm::vec3& c = vertices[triangles[q * 6 + t * 3 + 2]];
                EXPECT_GT(glm::dot(glm::cross(b - a, c - a), side.out), 0.0f) << "faces the column beyond";
            }
        }
        EXPECT_EQ(topOfCell, (std::vector<float>{3.5f, -100.0f, 5.5f, 0.5f}));
    }
}

}  // namespace
