/*
 * Parses the text of an endpoint into an address and a port, and refuses addresses outside the
 * local ranges. Failures come back as a message that quotes the input.
 */
#include "engine/net/NetEndpoint.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

namespace engine {
namespace {

bool ParseNumber(std::string_view text, std::uint32_t max, std::uint32_t& value) {
    // Five digits are enough for 65535 and cannot overflow 32 bits. Signs and spaces fail the
    // digit check.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= max;
}

std::optional<std::uint32_t> ParseQuad(std::string_view text) {
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.');
        // The last piece is all the remaining text, so a fifth part as in "1.2.3.4.5" leaves a dot
        // in it and fails as a number.
        const std::string_view piece = part < 3 ? text.substr(0, dot) : text;
        if ((part < 3 && dot == std::string_view::npos) || piece.size() > 3) return std::nullopt;
        std::uint32_t value = 0;
        if (!ParseNumber(piece, 255, value)) return std::nullopt;
        address = (address << 8) | value;
        if (part < 3) text.remove_prefix(dot + 1);
    }
    return address;
}

}  // namespace

bool IsLocalNetworkAddress(std::uint32_t a) {
    // A shift by 20 keeps 172 and the upper half of the second byte, which is 1 for 16 to 31.
    return (a >> 24) == 127 || (a >> 24) == 10 || (a >> 20) == ((172u << 4) | 1u) ||
           (a >> 16) == ((192u << 8) | 168u);
}

NetEndpointParse ParseNetEndpoint(std::string_view text) {
    const auto fail = [&](std::string why) {
        // Long input is cut to 40 characters to keep the message short.
        const std::string shown(text.substr(0, 40));
        return NetEndpointParse{.endpoint = std::nullopt, .error = fmt::format("'{}' {}", shown, why)};
    };
    NetEndpoint endpoint;
    std::string_view address = text;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        std::uint32_t port = 0;
        if (!ParseNumber(text.substr(colon + 1), 65535, port))
            return fail("has no port from 0 to 65535 after ':'");
        endpoint.port = static_cast<std::uint16_t>(port);
        address = text.substr(0, colon);
    }
    const auto quad = ParseQuad(address);
    if (!quad) return fail("is not an IPv4 address as ADDR or ADDR:PORT (e.g. 192.168.1.20:7777)");
    if (!IsLocalNetworkAddress(*quad))
        return fail("is not a loopback or private-network address (127.x, 10.x, 172.16-31.x, 192.168.x)");
    endpoint.address = std::string(address);
    return {.endpoint = endpoint, .error = {}};
}

}  // namespace engine
