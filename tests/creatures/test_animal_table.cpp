// The authored creatures: the shipped table loads clean and covers every kind the biomes name;
// bad fields are named and keep their defaults, entries that cannot be drawn get no template.
#include <gtest/gtest.h>

#include <string>

#include "BuildPaths.h"
#include "creatures/AnimalTable.h"
#include "generation/BiomeDataLoader.h"

namespace {

using Kestrovan::AnimalTable;
using Kestrovan::AnimalType;

TEST(AnimalTable, TheShippedTableLoadsCleanAndCoversEveryHerdKindOfTheBiomes) {
    const AnimalTable table = AnimalTable::Load(AnimalTable::DefaultPath());
    // The message after the check is evaluated only on failure, when the list has a first element,
    // so front() is not reached on an empty one.
    EXPECT_TRUE(table.errors.empty()) << table.errors.front();
    EXPECT_EQ(table.herdSeed, 1447577);
    for (const AnimalType kind : {AnimalType::Sheep, AnimalType::Cow, AnimalType::Pig, AnimalType::Zombie,
                                  AnimalType::Spider, AnimalType::ExplodingEnemy})
        EXPECT_NE(table.Find(kind), nullptr) << static_cast<int>(kind);
    // Biomes hold herd kinds as plain numbers. They are gathered from all biomes, repeats
    // included, and checked in one call.
    std::vector<std::int32_t> kinds;
    for (const auto& biome :
         Kestrovan::Biomes::BiomeDataLoader::LoadBiomes(std::string(KV_SOURCE_DIR) + "/assets/biomes.json"))
        kinds.insert(kinds.end(), biome.herdTypes.begin(), biome.herdTypes.end());
    // With no kinds gathered, the zero expected below would prove nothing.
    EXPECT_FALSE(kinds.empty());
    EXPECT_EQ(table.CheckKinds(kinds, "biomes.json"), 0);
}

TEST(AnimalTable, BadFieldsAreNamedAndEntriesThatCannotBeDrawnAreLeftOut) {
    // The fragment has no trailing comma, so it goes last in an entry and the fields before it end
    // with one.
    const std::string rig = R"("rig": [{"name": "Body", "skin": "Wool", "size": [1, 1, 1]}])";
    // Most entries carry a different sort of mistake, and the second Sheep is wrong only because
    // the kind is already taken.
    const std::string json = R"({"skins": [{"name": "Wool"}], "creatures": [
        {"kind": "Sheep", "minIdleTime": 9, "maxIdleTime": 2, "chanceForTwins": 1.5, )" +
                             rig + R"(},
        {"kind": "Cow", "idleSound": "Moo", "matingTriggerItems": "Hay", "drops": [{"item": "Gold"}], )" +
                             rig + R"(},
        {"kind": "Pig", "rig": [{"name": "Body", "skin": "Leather", "size": [1, 1, 1]}]},
        {"kind": "Wait", )" + rig +
                             R"(},
        {"kind": "Sheep", )" +
                             rig + R"(},
        {"kind": "Zombie", "colour": 3, )" +
                             rig + R"(}
    ]})";
    const AnimalTable table = AnimalTable::Parse(json, "creatures.json");
    // Looks for the text in any error line, so the order of the messages is not fixed by this
    // test.
    const auto mentions = [&table](const std::string& text) {
        for (const std::string& line : table.errors)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("'minIdleTime': 9 is above maxIdleTime"));
    EXPECT_TRUE(mentions("'chanceForTwins'"));
    EXPECT_TRUE(mentions("unknown value 'Moo'"));
    EXPECT_TRUE(mentions("unknown value 'Hay'"));
    EXPECT_TRUE(mentions("unknown value 'Gold'"));
    EXPECT_TRUE(mentions("unknown skin 'Leather'"));
    EXPECT_TRUE(mentions("is not a creature kind"));
    EXPECT_TRUE(mentions("a second entry for the kind"));
    EXPECT_TRUE(mentions("'colour': unknown field"));
    ASSERT_NE(table.Find(AnimalType::Sheep), nullptr);
    // This is the first Sheep entry: its bad fields are reported, but the creature itself is kept.
    const auto& sheep = table.Find(AnimalType::Sheep)->settings;
    EXPECT_LE(sheep.minIdleTime, sheep.maxIdleTime) << "the range keeps its defaults";
    // The 1.5 in the text must not get through, as a chance lies between 0 and 1.
    EXPECT_GE(sheep.chanceForTwins, 0.0f);
    EXPECT_LE(sheep.chanceForTwins, 1.0f);
    EXPECT_NE(table.Find(AnimalType::Cow), nullptr);
    // The only drop names an unknown item, so the list ends up empty while the Cow remains usable.
    EXPECT_TRUE(table.Find(AnimalType::Cow)->settings.itemsToSpawn.entries.empty());
    // Its single box uses a skin that is not declared, which leaves nothing to draw.
    EXPECT_EQ(table.Find(AnimalType::Pig), nullptr) << "no box it could draw";
    EXPECT_NE(table.Find(AnimalType::Zombie), nullptr);
    // A fully covered list gives 0, as in the test above; here one of the two kinds has no
    // template.
    EXPECT_EQ(table.CheckKinds({1, 13}, "waves.json"), 1);
}

TEST(AnimalTable, AFileThatIsMissingOrNotJsonGivesNoCreatures) {
    // A missing file gives an empty table instead of an exception.
    EXPECT_TRUE(AnimalTable::Load("/nonexistent/creatures.json").creatures.empty());
    const AnimalTable broken = AnimalTable::Parse("{ not json", "creatures.json");
    EXPECT_TRUE(broken.creatures.empty());
    ASSERT_FALSE(broken.errors.empty());
}

}  // namespace
