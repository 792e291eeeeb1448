/*
 * Turns the network session's shared status into JSON. Both roles get the common fields, then the
 * host adds its client counts and a client its connection timings.
 */
#include "scenes/NetReport.h"

#include "session/NetSession.h"

namespace Kestrovan {
namespace {

// Writes an unset optional as null, so the key stays in the report.
nlohmann::json Optional(const auto& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json NetReport() {
    const NetSessionStatus& status = NetSession::status;
    // Without a session the role is the sole field, so readers must check it first.
    if (status.role == engine::NetRole::None) return {{"role", "none"}};
    const bool host = status.role == engine::NetRole::Host;
    nlohmann::json report = {{"role", host ? "host" : "client"},
                             {"state", status.state},
                             {"address", status.endpoint},
                             {"seed", Optional(status.seed)},
                             {"rejected", status.rejected}};
    if (host) {
        report["clients"] = status.clients;
        report["refused"] = status.refused;
    } else {
        report["chunksBeforeSeed"] = status.chunksBeforeSeed;
        report["seedLatencyMs"] = Optional(status.seedLatencyMs);
        report["connectMs"] = Optional(status.connectMs);
    }
    return report;
}

}  // namespace Kestrovan
