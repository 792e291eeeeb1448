#pragma once
// The consent answers kept in the engine preferences (integers; a missing key reads 0).
#include <string_view>

namespace Kestrovan::ConsentKeys {

// 1 = the privacy terms were accepted.
inline constexpr std::string_view Gdpr = "gdpr";
// 1 = personalised ads allowed, 0 = refused.
inline constexpr std::string_view Ads = "ads";
// Non-zero = both questions were answered.
inline constexpr std::string_view Result = "result_gdpr";

}  // namespace Kestrovan::ConsentKeys
