#pragma once
// Which screen is open and the order they opened in, for the run report: one entry per change of
// screen and per scene load, stamped with the frame. Any screen (game or menu) records through
// it. Kept across scene loads; at most MaxEntries, the oldest dropped first. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrovan::Screens {

struct ScreenChange {
    std::int64_t frame = 0;
    std::string name;
};

class ScreenHistory {
public:
    static constexpr std::size_t MaxEntries = 1000;

    // The screen now open (its name becomes `Open`) as an entry of this frame.
    static void Record(std::string_view name);
    // A scene load as an entry; the open screen stays as it was.
    static void RecordSceneLoad(std::string_view sceneName);
    // The name of the open screen; "None" before any record.
    static const std::string& Open();
    // Oldest first.
    static std::span<const ScreenChange> Entries();
    static void Clear();

private:
    static void Append(std::string_view name);
};

}  // namespace Kestrovan::Screens
