#pragma once
// kestrovan-tools structure-pack: turns the authored structure texts into the resources the game
// reads ("<out>/<KindName>"), the same bytes on every run.
#include <cstdint>
#include <string>

namespace Kestrovan::Tools {

// 0 when every kind with a source (or, with rotate, a derived hut) was written; prints each
// problem to stderr.
int PackStructures(const std::string& sourceFolder, const std::string& outFolder, std::int32_t width,
                   bool rotate);

}  // namespace Kestrovan::Tools
