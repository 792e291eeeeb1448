#pragma once
// The authored tree settings (assets/trees.json): one row per TreeType, row 0 for None, which a
// biome without a tree type uses. Loading checks every row, so the generator never indexes past
// a table or builds from a reversed range.
#include <string>
#include <string_view>
#include <vector>

#include "blocks/BlockType.h"
#include "generation/BiomeType.h"

namespace Kestrovan::Generators {

using Biomes::TreeType;

enum class LeafShape : int { Sphere = 0, Cube = 1, Pyramid = 2, ThinPyramid = 3, CustomShape = 4, Last = 5 };

// Crown row widths from the top down.
struct ShapeData {
    std::vector<int> data;
};

struct TreeRow {
    TreeType type = TreeType::None;
    BlockType woodType = BlockType::OakWood;
    BlockType leafType = BlockType::OakLeaves;
    BlockType alternateWoodType = BlockType::OakWood;
    BlockType alternateLeafType = BlockType::OakLeaves;
    int minHeight = 4;
    int maxHeight = 6;
    int minWidth = 1;
    int maxWidth = 1;
    int minLeafRange = 2;
    int maxLeafRange = 3;
    float alternateWoodChance = 0.0f;
    float alternateLeafChance = 0.0f;
    LeafShape leafShape = LeafShape::Sphere;
    ShapeData customShapeInstructions;
    bool cutCorners = false;
};

class TreeTable {
public:
    static constexpr int RowCount = static_cast<int>(TreeType::Last);

    // Default rows until loaded.
    TreeTable();

    // A bad row is logged with the file and row and keeps the default row; an unreadable file
    // keeps all defaults.
    static TreeTable Load(const std::string& path);
    static TreeTable Parse(std::string_view text, std::string_view fileName);

    // The row of a type; row 0 for None or a value outside the table.
    const TreeRow& Row(TreeType type) const;
    std::vector<TreeRow> rows;
};

}  // namespace Kestrovan::Generators
