#pragma once
// The authored text form of a structure (assets/structures/<KindName>.txt):
//
//   floor 5                 side of the square floor, at most the chunk width
//   # = Cobblestone         legend: a character, a block type and an optional facing
//   D = WoodenDoor Front
//   #####                   floor x floor rows per layer (x along a row, z row by row),
//   #...#                   layers bottom-up; '.' leaves a cell as it is
//
// Blank lines and lines starting with "//" are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generation/structures/StructureFile.h"

namespace Kestrovan {

class StructureSource {
public:
    // The cells in a box of the given width; none (and the line and reason) when the text is
    // not a structure.
    static std::optional<StructureCells> Parse(std::string_view text, std::int32_t width, std::string& error);
    // The structure turned about its floor's centre by quarter turns, each taking Front to
    // Right (seen from above), cells and facings alike.
    static StructureCells Rotate(const StructureCells& cells, std::int32_t quarterTurns);
};

}  // namespace Kestrovan
