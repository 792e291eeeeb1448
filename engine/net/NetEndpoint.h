#pragma once
// An IPv4 address and port of a local-network session, as "ADDR" or "ADDR:PORT". Only loopback
// (127.0.0.0/8) and the private ranges (10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16) are sessions'
// addresses: a host never listens where the internet could reach it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NetEndpoint {
    static constexpr std::uint16_t DefaultPort = 7777;

    // Dotted quad, as given.
    std::string address;
    // 0 lets the host pick a free port.
    std::uint16_t port = DefaultPort;

    std::string ToString() const { return address + ":" + std::to_string(port); }
};

struct NetEndpointParse {
    std::optional<NetEndpoint> endpoint;
    std::string error;
};

// "ADDR[:PORT]"; without a port, DefaultPort. Refuses anything that is not a dotted quad with a
// port of 0..65535, and every address outside the ranges above.
NetEndpointParse ParseNetEndpoint(std::string_view text);
bool IsLocalNetworkAddress(std::uint32_t hostOrderAddress);

}  // namespace engine
