#pragma once
// One rule for every file a world keeps (stores, water, ledger): what lies at the path and
// cannot be read as a regular file (a folder, a link to nowhere or to itself, no permission)
// is logged by name and not written over in this run; the save that would have written it
// fails. Any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrovan::StoredFile {

enum class State { Missing, Read, Unreadable };

struct ReadResult {
    State state = State::Missing;
    std::vector<std::uint8_t> bytes;
    std::string problem;  // when Unreadable
};

// `what` names the kind of file in the log line ("Water data", "Save file", ...).
ReadResult Read(const std::string& path, std::string_view what);

// True, with the failure logged and recorded, when the path is protected from writes.
bool WriteRefused(const std::string& path, std::string_view what);

// FNV-1a, 32 bits: the check that sealed files carry.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
std::uint32_t Checksum(std::string_view text);

}  // namespace Kestrovan::StoredFile
