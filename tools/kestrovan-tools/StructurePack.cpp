/*
 * Converts a folder of structure texts into one encoded binary file per structure kind.
 * PackStructures parses the front hut first, then goes through the kinds: a kind's own text wins,
 * and a hut variant without cells may be rotated from the front one. Parse and write errors are
 * printed and remembered in one flag, so the run carries on and the exit status tells at the end.
 */
#include "StructurePack.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "generation/structures/StructureFile.h"
#include "generation/structures/StructureKind.h"
#include "generation/structures/StructureSource.h"

namespace Kestrovan::Tools {
namespace {

namespace fs = std::filesystem;

std::optional<StructureCells> ReadSource(const fs::path& path, std::int32_t width, bool& failed) {
    std::ifstream file(path);
    // A file that cannot be opened leaves failed untouched, unlike a text that does not parse, so
    // a kind without a source does not by itself change the exit status.
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto cells = StructureSource::Parse(text.str(), width, error);
    if (!cells) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
        failed = true;
    }
    return cells;
}

// Quarter turns that make each hut variant from the one facing Front.
std::int32_t HutTurns(StructureKind kind) {
    switch (kind) {
        case StructureKind::WeirdHutRight:
            return 1;
        case StructureKind::WeirdHutBack:
            return 2;
        case StructureKind::WeirdHutLeft:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

int PackStructures(const std::string& sourceFolder, const std::string& outFolder, std::int32_t width,
                   bool rotate) {
    std::error_code made;
    // The error_code overload does not throw on failure; a folder that could not be made shows up
    // when the files are written.
    fs::create_directories(outFolder, made);
    bool failed = false;
    const fs::path source(sourceFolder);
    const auto front = ReadSource(source / "WeirdHutFront.txt", width, failed);
    // Starts at 1, so the kind with value 0 is never looked up or written.
    for (int k = 1; k < StructureKindCount; ++k) {
        const auto kind = static_cast<StructureKind>(k);
        const std::string name(StructureKindName(kind));
        std::optional<StructureCells> cells = ReadSource(source / (name + ".txt"), width, failed);
        // HutTurns is -1 for the front hut and for kinds that are not huts, so these are never
        // derived.
        if (!cells && rotate && front && HutTurns(kind) > 0)
            cells = StructureSource::Rotate(*front, HutTurns(kind));
        if (!cells) {
            if (!failed) std::fprintf(stderr, "no source for %s\n", name.c_str());
            continue;
        }
        const std::vector<std::uint8_t> bytes = StructureFile::Encode(*cells);
        std::ofstream out(fs::path(outFolder) / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (fs::path(outFolder) / name).string().c_str());
            failed = true;
        }
    }
    return failed ? 1 : 0;
}

}  // namespace Kestrovan::Tools
