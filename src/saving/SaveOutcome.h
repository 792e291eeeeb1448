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
// A file found unreadable, or not a regular file, at the start: it is not written over in this
// run. Unprotect is for a file moved aside, whose path is free again.
void Protect(const std::string& path);
void Unprotect(const std::string& path);
bool IsProtected(const std::string& path);
// Forgets everything (tests, a new run in the same process).
void Reset();

}  // namespace Kestrovan::SaveOutcome
