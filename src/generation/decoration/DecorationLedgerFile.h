#pragma once
// A decoration ledger file, beside the region files: writes still waiting for a chunk that has
// not generated, and the precedence records of chunks other chunks may still write into, of one
// region (24 x 24 chunk columns by default). Every value is a signed 32-bit little-endian integer (floats by
// their bits):
//   version (1), P, P parked writes, R, R cell records
// a parked write: target key (low, high), x, y, z, type, facing, hasOffset, 4 offset floats,
//   source key (low, high), sequence, overwrite
// a cell record: chunk key (low, high), cell index, base, won, winner source (low, high),
//   winner sequence, winner overwrite
// Pure functions, any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generation/decoration/DecorationLedger.h"

namespace Kestrovan::Generators::DecorationLedgerFile {

// Before the ledger was kept by region, one file held all of it; such a file is read once and
// replaced by region files.
inline constexpr std::string_view WorldFileName = "DecorationLedger.lcd";
inline constexpr std::int32_t Version = 1;

// "decoration<x>,0,<z>.lcd", as the region files are named.
std::string RegionFileName(std::int32_t regionX, std::int32_t regionZ);

std::vector<std::uint8_t> Write(const DecorationLedgerContents& contents);

struct ReadResult {
    DecorationLedgerContents contents;
    // Empty when the whole file was read; otherwise why nothing of it was taken.
    std::string error;
    bool ok() const { return error.empty(); }
};

// All or nothing: one bad value rejects the file, since a partial ledger would apply some of a
// tree and not the rest. The chunk sizes bound the local coordinates and cell indices.
ReadResult Read(std::span<const std::uint8_t> bytes, std::int32_t chunkWidth, std::int32_t chunkHeight);

}  // namespace Kestrovan::Generators::DecorationLedgerFile
