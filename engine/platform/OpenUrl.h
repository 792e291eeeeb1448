#pragma once
// Opens a web address in the desktop's browser: `xdg-open` started directly (no shell), after
// UrlPolicy. Tests replace the opener to see what would be opened. Main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class OpenUrl {
public:
    using Opener = std::function<bool(const std::string&)>;

    // False, with one log line, when the policy refuses the address or it cannot be opened.
    static bool Open(std::string_view url);
    // Null brings back xdg-open.
    static void SetOpener(Opener opener);
};

}  // namespace engine
