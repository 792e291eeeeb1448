#include "base/EnumNames.h"

#include <gtest/gtest.h>

#include <string>

#include "base/FaceDirection.h"
#include "blocks/BlockBehaviourKind.h"
#include "blocks/BlockType.h"
#include "blocks/ColliderType.h"
#include "blocks/HarvestKind.h"
#include "blocks/ItemCategory.h"
#include "blocks/ItemGroup.h"
#include "blocks/RenderLayer.h"
#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "generation/BiomeLayerType.h"
#include "generation/BiomeType.h"

namespace Kestrovan {
namespace {

enum class Tint { Red = 0, Green = 1, Blue = 2 };

// Every name prints from its value and parses back to it, and the table holds each value below
// the enumeration's count exactly once.
template <class Table>
void ExpectRoundTrip(const Table& table, std::size_t count, const std::string& label) {
    EXPECT_TRUE(table.CoversValuesBelow(count)) << label;
    for (const auto& entry : table.Entries()) {
        EXPECT_EQ(table.ToString(entry.value), entry.name) << label;
        EXPECT_EQ(table.TryParse(entry.name), entry.value) << label << " " << entry.name;
    }
}

template <class E>
constexpr std::size_t Through(E last) {
    return static_cast<std::size_t>(last) + 1;
}

TEST(EnumNames, EveryTableRoundTripsAndCoversItsEnumeration) {
    ExpectRoundTrip(BlockTypeNames, Through(BlockType::Last), "BlockType");
    ExpectRoundTrip(BlockBehaviourKindNames, Through(BlockBehaviourKind::Last), "BlockBehaviourKind");
    ExpectRoundTrip(ColliderTypeNames, Through(ColliderType::Mesh), "ColliderType");
    ExpectRoundTrip(HarvestKindNames, Through(HarvestKind::Attacked), "HarvestKind");
    ExpectRoundTrip(ItemCategoryNames, Through(ItemCategory::Last), "ItemCategory");
    ExpectRoundTrip(ItemGroupNames, Through(ItemGroup::Last), "ItemGroup");
    ExpectRoundTrip(RenderLayerNames, Through(RenderLayer::Transparent), "RenderLayer");
    ExpectRoundTrip(SoundGroupNames, Through(SoundGroup::Last), "SoundGroup");
    ExpectRoundTrip(SoundKindNames, Through(SoundKind::Last), "SoundKind");
    ExpectRoundTrip(FaceDirectionNames, Through(FaceDirection::Last), "FaceDirection");
    ExpectRoundTrip(Biomes::BiomeTypeNames, static_cast<std::size_t>(Biomes::BiomeTypeCount), "BiomeType");
    ExpectRoundTrip(Biomes::TreeTypeNames, static_cast<std::size_t>(Biomes::TreeType::Last), "TreeType");
    ExpectRoundTrip(Biomes::BiomeLayerTypeNames, Through(Biomes::BiomeLayerType::AddRainfall),
                    "BiomeLayerType");
}

TEST(EnumNames, TheNamedFunctionsKeepTheirEdges) {
    // Last prints but is no block, so it does not parse.
    EXPECT_EQ(BlockTypeName(BlockType::Last), "Last");
    EXPECT_EQ(ParseBlockType("Last"), std::nullopt);
    EXPECT_EQ(ParseBlockType("SprucePlank"), BlockType::SprucePlank);
    EXPECT_EQ(ParseBlockBehaviourKind("Last"), BlockBehaviourKind::Last);
    EXPECT_EQ(Biomes::ParseBiomeType("Last"), std::nullopt);
    // A number that names nothing prints as nothing, so the caller prints the number.
    EXPECT_EQ(BlockTypeName(static_cast<BlockType>(-1)), "");
    EXPECT_EQ(FaceDirectionName(static_cast<FaceDirection>(99)), "");
    // Names are exact.
    EXPECT_EQ(ParseRenderLayer("solid"), std::nullopt);
    EXPECT_EQ(ParseSoundKind(""), std::nullopt);
}

TEST(EnumNames, CoverageRejectsGapsDuplicatesAndMissingValues) {
    constexpr auto full =
        MakeEnumNames<Tint>({{Tint::Red, "Red"}, {Tint::Green, "Green"}, {Tint::Blue, "Blue"}});
    static_assert(full.CoversValuesBelow(3));
    EXPECT_FALSE(full.CoversValuesBelow(4));  // a value added to the enumeration but not here
    constexpr auto gap = MakeEnumNames<Tint>({{Tint::Red, "Red"}, {Tint::Blue, "Blue"}});
    EXPECT_FALSE(gap.CoversValuesBelow(2));
    EXPECT_EQ(gap.ToString(Tint::Blue), "Blue");  // out of order still prints and parses
    EXPECT_EQ(gap.TryParse("Blue"), Tint::Blue);
    EXPECT_EQ(gap.ToString(Tint::Green), "");
    constexpr auto twice = MakeEnumNames<Tint>({{Tint::Red, "Red"}, {Tint::Green, "Red"}});
    EXPECT_FALSE(twice.CoversValuesBelow(2));
    constexpr auto unnamed = MakeEnumNames<Tint>({{Tint::Red, "Red"}, {Tint::Green, ""}});
    EXPECT_FALSE(unnamed.CoversValuesBelow(2));
}

}  // namespace
}  // namespace Kestrovan
