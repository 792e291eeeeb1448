#pragma once
// Which web addresses the game may fetch or open: https, with a host, without user name or
// password, at most 2,048 characters, no control characters or spaces. Addresses come from
// remote settings, so every request and every open checks here first.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UrlPolicy {
public:
    static constexpr std::size_t MaxLength = 2048;

    // Why the address is refused; nothing when it may be used.
    static std::optional<std::string> Problem(std::string_view url);
    static bool Allows(std::string_view url) { return !Problem(url); }
};

}  // namespace engine
