#pragma once
// One game per slot: an advisory lock on "slot.lock" in the slot's world folder, held until the
// process ends (the system lets it go on a crash too). The system tells a second game which
// process holds it; the file itself stays empty. Main thread.
#include <string>

namespace Kestrovan::SlotLock {

enum class State { Taken, HeldByOther, Failed };

struct Outcome {
    State state = State::Failed;
    long holder = 0;    // the other process, when HeldByOther (0 when the system did not say)
    std::string error;  // when Failed
};

inline constexpr const char* FileName = "slot.lock";

// Takes the lock of the world folder (made when missing); taking it again in the same process
// for the same folder succeeds.
Outcome Take(const std::string& worldFolder);

// Lets go of the lock this process holds, if any (tests).
void Release();

}  // namespace Kestrovan::SlotLock
