/*
 * Checks an address in two stages and returns the first reason to refuse it. The raw text comes
 * first: its length, its bytes and what stands between "://" and the path. libcurl's URL parser
 * then confirms the scheme, the host and the absence of user information. If the parser cannot be
 * made, the address is refused.
 */
#include "engine/platform/UrlPolicy.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

struct UrlHandle {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool HasPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    const CURLUcode code = curl_url_get(url, part, &value, 0);
    const bool present = code == CURLUE_OK && value != nullptr && value[0] != '\0';
    curl_free(value);
    return present;
}

}  // namespace

std::optional<std::string> UrlPolicy::Problem(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > MaxLength) return "address longer than 2048 characters";
    for (const char c : url) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return "control character or space in the address";
    }
    // Even an empty user name ("https://@host") is user information.
    if (const std::size_t start = url.find("://"); start != std::string_view::npos) {
        const std::string_view rest = url.substr(start + 3);
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
            return "no host";
        // Only the part before the first '/', '?' or '#' is searched: a `rest` of host/a@b passes
        // here, a@host/b does not.
        if (rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string_view::npos)
            return "user information in the address";
    }
    std::unique_ptr<CURLU, UrlHandle> parsed(curl_url());
    if (!parsed) return "address parser unavailable";
    const std::string text(url);
    // The loop above has refused zero bytes, so c_str() cuts nothing off.
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return "malformed address";
    char* scheme = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
    const bool https = scheme != nullptr && std::string_view(scheme) == "https";
    curl_free(scheme);
    if (!https) return "not https";
    if (!HasPart(parsed.get(), CURLUPART_HOST)) return "no host";
    if (HasPart(parsed.get(), CURLUPART_USER) || HasPart(parsed.get(), CURLUPART_PASSWORD) ||
        HasPart(parsed.get(), CURLUPART_OPTIONS))
        return "user information in the address";
    return std::nullopt;
}

}  // namespace engine
