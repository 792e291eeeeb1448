/*
 * Parses the line-based text form of a structure into flat cell arrays and turns such arrays by
 * quarter turns. Parse reads the text once, checking each line as it comes, and builds the cells
 * only after the whole text has passed, so a bad text yields a message and no partial result.
 * Parse and Rotate share one layout: cell x, y, z sits at x + z * width + y * width * width, with
 * the floor in the low x, low z corner of the box.
 */
#include "generation/structures/StructureSource.h"

#include <array>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace Kestrovan {
namespace {

// The defaults are what '.' starts out as, and they equal the filler around the floor, so an
// untouched '.' cell and a cell outside the floor look the same afterwards.
struct LegendEntry {
    BlockType block = BlockType::Air;
    FaceDirection facing = FaceDirection::Top;
};

// Dropping a trailing '\r' lets text with Windows line ends parse like any other. The result is a
// view into the caller's string, which has to outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The match is exact and case-sensitive: "Front" is found, "front" gives nullopt.
std::optional<FaceDirection> ParseFacing(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, FaceDirection>, 6> names{
        {{"Top", FaceDirection::Top},
         {"Bottom", FaceDirection::Bottom},
         {"Right", FaceDirection::Right},
         {"Left", FaceDirection::Left},
         {"Front", FaceDirection::Front},
         {"Back", FaceDirection::Back}}};
    for (const auto& [n, f] : names) {
        if (n == name) return f;
    }
    return std::nullopt;
}

// One quarter turn: Front -> Right -> Back -> Left -> Front.
FaceDirection TurnFacing(FaceDirection facing) {
    switch (facing) {
        case FaceDirection::Front:
            return FaceDirection::Right;
        case FaceDirection::Right:
            return FaceDirection::Back;
        case FaceDirection::Back:
            return FaceDirection::Left;
        case FaceDirection::Left:
            return FaceDirection::Front;
        // Top and Bottom lie on the axis of the turn, so they stay as they are.
        default:
            return facing;
    }
}

}  // namespace

// `error` is written only on failure; after a success it still holds whatever the caller had in
// it.
std::optional<StructureCells> StructureSource::Parse(std::string_view text, std::int32_t width,
                                                     std::string& error) {
    // One slot per byte value, empty while the character is undefined. The index goes through
    // unsigned char because plain char may be signed, and a byte above 127 would then index below
    // zero.
    std::array<std::optional<LegendEntry>, 256> legend{};
    legend[static_cast<unsigned char>('.')] = LegendEntry{};
    std::int32_t floor = 0;
    std::vector<std::string> rows;
    std::istringstream lines{std::string(text)};
    std::string raw;
    // Skipped lines are counted too, so the number in a message matches the line in the file.
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with("//")) continue;
        auto fail = [&](const std::string& why) {
            error = fmt::format("line {}: {}", number, why);
            return std::nullopt;
        };
        if (line.starts_with("floor ")) {
            try {
                // stoi throws for text without a number and for one too large for int; both end in
                // the same message.
                floor = std::stoi(std::string(line.substr(6)));
            } catch (const std::exception&) {
                return fail("floor needs a number");
            }
            if (floor <= 0 || floor > width)
                return fail(fmt::format("floor {} is outside 1..{}", floor, width));
            continue;
        }
        // Trim has removed leading blanks, so a blank can never become a legend character.
        if (line.size() >= 3 && line[1] == ' ' && line[2] == '=') {
            std::istringstream words{std::string(line.substr(3))};
            std::string blockName;
            std::string facingName;
            words >> blockName >> facingName;
            LegendEntry entry;
            const auto block = ParseBlockType(blockName);
            if (!block) return fail(fmt::format("unknown block type '{}'", blockName));
            entry.block = *block;
            if (!facingName.empty()) {
                const auto facing = ParseFacing(facingName);
                if (!facing) return fail(fmt::format("unknown facing '{}'", facingName));
                entry.facing = *facing;
            }
            // Rows are kept as text and looked up after the last line, so a second entry for a
            // character applies to earlier rows as well.
            legend[static_cast<unsigned char>(line[0])] = entry;
            continue;
        }
        // 0 means no floor line yet, since accepted values start at 1. Legend lines may still come
        // before it.
        if (floor == 0) return fail("the floor line must come first");
        if (static_cast<std::int32_t>(line.size()) != floor)
            return fail(fmt::format("a row needs {} cells, found {}", floor, line.size()));
        // Legend entries are never removed, so this check is what makes the unchecked dereference
        // in the final loop valid.
        for (char c : line) {
            if (!legend[static_cast<unsigned char>(c)])
                return fail(fmt::format("'{}' is not in the legend", c));
        }
        rows.emplace_back(line);
    }
    if (floor == 0) {
        error = "no floor line";
        return std::nullopt;
    }
    // With floor 5, 10 rows make 2 layers and 12 rows fail. No rows at all pass as 0 layers.
    if (rows.size() % static_cast<std::size_t>(floor) != 0) {
        error = fmt::format("{} rows do not make whole layers of {}", rows.size(), floor);
        return std::nullopt;
    }
    StructureCells cells;
    cells.floorLength = floor;
    cells.width = width;
    cells.layers = static_cast<std::int32_t>(rows.size()) / floor;
    const auto size = static_cast<std::size_t>(width * width * cells.layers);
    cells.blocks.assign(size, BlockType::Air);
    cells.facings.assign(size, FaceDirection::Top);
    // With floor 5 and width 16, row 7 is layer 1, z 2; its x 3 lands at 3 + 32 + 256 = 291.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto y = static_cast<std::int32_t>(r) / floor;
        const auto z = static_cast<std::int32_t>(r) % floor;
        for (std::int32_t x = 0; x < floor; ++x) {
            const LegendEntry& entry =
                *legend[static_cast<unsigned char>(rows[r][static_cast<std::size_t>(x)])];
            const auto i = static_cast<std::size_t>(x + z * width + y * width * width);
            cells.blocks[i] = entry.block;
            cells.facings[i] = entry.facing;
        }
    }
    return cells;
}

StructureCells StructureSource::Rotate(const StructureCells& cells, std::int32_t quarterTurns) {
    StructureCells turned = cells;
    const std::int32_t n = cells.floorLength;
    const std::int32_t w = cells.width;
    // Brings any count, negative ones included, into 0..3: -1 becomes 3 and 5 becomes 1. A
    // multiple of 4 returns a plain copy.
    for (std::int32_t turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn) {
        StructureCells next = turned;
        // Each turn writes into a second, cleared copy, because writing in place would overwrite
        // cells still to be read. Only floor cells are carried over.
        std::fill(next.blocks.begin(), next.blocks.end(), BlockType::Air);
        std::fill(next.facings.begin(), next.facings.end(), FaceDirection::Top);
        for (std::int32_t y = 0; y < turned.layers; ++y) {
            for (std::int32_t z = 0; z < n; ++z) {
                for (std::int32_t x = 0; x < n; ++x) {
                    // With n = 5, the cell at x 1, z 4 moves to x 4, z 3. The layer never changes.
                    const auto from = static_cast<std::size_t>(x + z * w + y * w * w);
                    // The front edge (z = n - 1) becomes the right edge (x = n - 1).
                    const auto to = static_cast<std::size_t>(z + (n - 1 - x) * w + y * w * w);
                    next.blocks[to] = turned.blocks[from];
                    next.facings[to] = TurnFacing(turned.facings[from]);
                }
            }
        }
        turned = std::move(next);
    }
    return turned;
}

}  // namespace Kestrovan
