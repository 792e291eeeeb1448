// The crafting, smelting, alchemy and buff tables of ItemTableLoader.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/AssetReader.h"
#include "blocks/Block.h"
#include "items/ItemTableLoader.h"
#include "items/ItemTableReading.h"

namespace Kestrovan {

using nlohmann::json;
using namespace ItemTableReading;

namespace {

// "Empty", "None", "Item:Coal", "Block:OakWood", "Group:Wood".
bool ReadCell(const json& value, std::size_t k, CraftingRecipe& recipe) {
    // Returns false for a text that is no demand and then leaves the recipe as it was. The index k
    // must be below CellCount, which the caller makes sure of by checking the length of the list
    // first.
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    const std::size_t colon = text.find(':');
    // Without a colon, substr takes the whole text as the head. "Item:Coal" has its colon at 4 and
    // splits into "Item" and "Coal".
    const std::string head = text.substr(0, colon);
    const std::string tail = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    if (colon == std::string::npos) {
        const auto state = Parser(RecipeItemStateNames)(head);
        // A bare "Item" or "Group" is a valid state name but doesn't say which one is wanted, so
        // it is refused.
        if (!state || *state == RecipeItemState::Item || *state == RecipeItemState::Group) return false;
        recipe.itemStates[k] = *state;
        return true;
    }
    if (head == "Item") {
        const auto item = Parser(ItemTypeNames)(tail);
        // Block is refused because this form has no room for the block type; "Block:OakWood" is
        // the way to ask for one.
        if (!item || *item == ItemType::None || *item == ItemType::Block) return false;
        recipe.itemStates[k] = RecipeItemState::Item;
        recipe.recipeItems[k] = *item;
        return true;
    }
    if (head == "Block") {
        const auto block = BlockTypeNames.TryParse(tail);
        // Last is tested by hand because TryParse is called directly here, without Parser to
        // refuse it.
        if (!block || Block::IsEmptyType(*block) || *block == BlockType::Last) return false;
        // A block demand is an item demand in three parts: the state Item, the item Block and the
        // block type. All three must be set for the same cell.
        recipe.itemStates[k] = RecipeItemState::Item;
        recipe.recipeItems[k] = ItemType::Block;
        recipe.blockTypes[k] = *block;
        return true;
    }
    if (head == "Group") {
        const auto group = Parser(ItemGroupNames)(tail);
        if (!group || *group == ItemGroup::None) return false;
        recipe.itemStates[k] = RecipeItemState::Group;
        recipe.recipeGroups[k] = *group;
        return true;
    }
    return false;
}

}  // namespace

// Recipes are appended in file order, so parsing a second text into the same tables adds to the
// first.
void ItemTableLoader::ParseRecipes(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    AssetReader top(*document, std::string(fileName), tables.errors);
    const json* list = top.Get("recipes", true);
    // Comes before the null test, so stray sections are reported even when the recipes are
    // missing.
    top.RejectUnknownSections();
    if (list == nullptr) return;
    ForEachEntry(*list, "recipes", fileName, tables.errors, [&](AssetReader& r) {
        CraftingRecipe recipe;
        r.Enum("output", recipe.output, Parser(ItemTypeNames), true);
        r.Enum("outputSubType", recipe.outputSubType, Parser(BlockTypeNames));
        r.Number("outputCount", recipe.outputCount, 1, 999);
        const json* cells = r.Get("cells", true);
        r.RejectUnknownKeys();
        if (cells != nullptr) {
            if (!cells->is_array() || cells->size() != CraftingRecipe::CellCount) {
                r.Error("cells", fmt::format("expected a list of {} cells", CraftingRecipe::CellCount));
            } else {
                // Goes on after a bad cell, so one run reports all the bad cells of a recipe. Any
                // of them keeps the recipe out.
                for (std::size_t k = 0; k < CraftingRecipe::CellCount; ++k)
                    if (!ReadCell((*cells)[k], k, recipe))
                        r.Error("cells", fmt::format("cell {} is not a demand", k));
            }
        }
        if (!r.failed() && recipe.output == ItemType::Block && Block::IsEmptyType(recipe.outputSubType))
            r.Error("outputSubType", "a block output needs a block type");
        if (!r.failed()) tables.recipes.push_back(recipe);
    });
}

// Both sections are asked for up front and then read independently, so a file without fuels still
// gets its inputs loaded, along with an error for the missing section.
void ItemTableLoader::ParseSmelting(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    AssetReader top(*document, std::string(fileName), tables.errors);
    const json* fuels = top.Get("fuels", true);
    const json* inputs = top.Get("inputs", true);
    top.RejectUnknownSections();
    if (fuels != nullptr) {
        ForEachEntry(*fuels, "fuels", fileName, tables.errors, [&](AssetReader& r) {
            HeatSourceData row;
            r.Enum("group", row.groupType, Parser(ItemGroupNames));
            r.Enum("item", row.itemType, Parser(ItemTypeNames));
            r.Enum("blockType", row.blockType, Parser(BlockTypeNames));
            r.Number("smeltingEfficiency", row.smeltingEfficiency, 0.001f, 1000.0f);
            r.Number("burningTime", row.burningTime, 0.001f, 1.0e6f);
            r.RejectUnknownKeys();
            // Either one is enough, and naming both is accepted. A blockType alone isn't, because
            // a row with neither group nor item is refused.
            if (!r.failed() && row.groupType == ItemGroup::None && row.itemType == ItemType::None)
                r.Error("item", "a fuel needs a group or an item");
            if (!r.failed()) tables.heatSources.push_back(row);
        });
    }
    if (inputs != nullptr) {
        ForEachEntry(*inputs, "inputs", fileName, tables.errors, [&](AssetReader& r) {
            SmeltingData row;
            r.Enum("group", row.groupType, Parser(ItemGroupNames));
            r.Enum("item", row.itemType, Parser(ItemTypeNames));
            r.Enum("blockType", row.blockType, Parser(BlockTypeNames));
            r.Enum("output", row.outputType, Parser(ItemTypeNames), true);
            r.Enum("outputBlockType", row.outputBlockType, Parser(BlockTypeNames));
            r.Number("smeltingTime", row.smeltingTime, 0.001f, 1.0e6f);
            r.Number("outputCount", row.outputCount, 1, 999);
            r.RejectUnknownKeys();
            if (!r.failed() && row.groupType == ItemGroup::None && row.itemType == ItemType::None)
                r.Error("item", "an input needs a group or an item");
            // The key is required, but that alone doesn't rule out the value None, so the product
            // is checked separately.
            if (!r.failed() && row.outputType == ItemType::None) r.Error("output", "must name a product");
            if (!r.failed()) tables.smelting.push_back(row);
        });
    }
}

void ItemTableLoader::ParseAlchemy(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    AssetReader top(*document, std::string(fileName), tables.errors);
    const json* list = top.Get("ingredients", true);
    top.RejectUnknownSections();
    if (list == nullptr) return;
    ForEachEntry(*list, "ingredients", fileName, tables.errors, [&](AssetReader& r) {
        Ingredient ingredient;
        r.Enum("item", ingredient.itemType, Parser(ItemTypeNames), true);
        const json* properties = r.Get("properties", true);
        r.RejectUnknownKeys();
        if (properties != nullptr) {
            if (!properties->is_array() || properties->empty()) {
                r.Error("properties", "expected a non-empty list");
            } else {
                // Drops whatever a new Ingredient starts with, so only the properties in the file
                // count.
                ingredient.ingredientProperties.clear();
                for (std::size_t i = 0; i < properties->size(); ++i) {
                    const json& p = (*properties)[i];
                    AssetReader pr(p, fmt::format("{} property {}", r.context(), i), tables.errors,
                                   "left out");
                    // Ends the list at once, and the error on r keeps the whole ingredient out.
                    if (!p.is_object()) {
                        r.Error("properties", fmt::format("element {} is not an object", i));
                        break;
                    }
                    IngredientProperty property;
                    pr.Enum("group", property.group, Parser(BuffGroupNames), true);
                    pr.Number("strength", property.strength, 0.0f, 1000.0f);
                    pr.RejectUnknownKeys();
                    // The property has a reader of its own, whose failure has to be passed on to
                    // r, because only r decides below whether the ingredient is stored. The
                    // property is still appended, but goes with the refused ingredient.
                    if (pr.failed()) r.Error("properties", fmt::format("element {} is not usable", i));
                    ingredient.ingredientProperties.push_back(property);
                }
            }
        }
        if (!r.failed()) tables.ingredients.push_back(std::move(ingredient));
    });
}

// Buffs are stored by their place in the list, which must match the order of BuffType. A refused
// buff keeps the default entry, which already carries its type.
void ItemTableLoader::ParseBuffs(std::string_view text, std::string_view fileName, ItemTables& tables) {
    const auto document = OpenDocument(text, fileName, tables.errors);
    if (!document) return;
    AssetReader top(*document, std::string(fileName), tables.errors);
    const json* list = top.Get("buffs", true);
    top.RejectUnknownSections();
    if (list == nullptr) return;
    if (!list->is_array() || list->size() != tables.buffs.size()) {
        tables.errors.push_back(fmt::format("{}: 'buffs' must list {} buffs, one per buff type in order",
                                            fileName, tables.buffs.size()));
        // Only a value that isn't a list ends the parsing. A list of the wrong length is still
        // read as far as both sides reach: with 8 buffs for 10 types, indices 8 and 9 keep their
        // defaults.
        if (!list->is_array()) return;
    }
    for (std::size_t i = 0; i < list->size() && i < tables.buffs.size(); ++i) {
        const auto expected = static_cast<BuffType>(i);
        const std::string context = AssetReader::EntryContext(fileName, i, BuffTypeNames.ToString(expected));
        if (!(*list)[i].is_object()) {
            tables.errors.push_back(fmt::format("{}: expected an object; keeping the default", context));
            continue;
        }
        AssetReader r((*list)[i], context, tables.errors, "keeping the default");
        Buff b;
        b.buffType = expected;
        // Starts as the expected type, so an unreadable name brings only the reader's own error
        // and not the place error too.
        BuffType named = expected;
        r.Enum("buffType", named, Parser(BuffTypeNames), true);
        r.Enum("group", b.group, Parser(BuffGroupNames));
        r.String("description", b.description);
        r.Number("buffValue", b.buffValue, -1000.0f, 1000.0f);
        r.Number("duration", b.duration, 0.0f, 1.0e6f);
        r.Number("alchemyStrength", b.alchemyStrength, 0.0f, 1000.0f);
        r.RejectUnknownKeys();
        if (named != expected) r.Error("buffType", "stands at the place of another buff type");
        // The range above lets 0 through because None may have it; for the other buffs a duration
        // of 0 is refused here.
        if (!r.failed() && expected != BuffType::None && b.duration <= 0.0f)
            r.Error("duration", "must be above 0");
        if (!r.failed()) tables.buffs[i] = b;
    }
}

}  // namespace Kestrovan
