#pragma once
// Whether the files of this run were saved: the last write of every save file is remembered, so
// a run whose final writes failed can say so in its exit code and report, while an early failure
// that a later write made good does not count. Thread-safe.
#include <string>
#include <vector>

namespace Kestrovan::SaveOutcome {

void Record(const std::string& path, bool written);
// The files whose last write failed, sorted.
std::vector<std::string> FailedFiles();
bool AnyFailed();
// Forgets everything (tests, a new run in the same process).
void Reset();

}  // namespace Kestrovan::SaveOutcome
