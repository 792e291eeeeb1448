/*
 * Takes a snapshot of the local player as one JSON object, reading the player, its motor and its
 * run statistics without changing them.
 */
#include "scenes/PlayerReport.h"

#include "engine/core/Transform.h"
#include "player/CharacterMotor.h"
#include "player/Player.h"
#include "saving/GameData.h"

namespace Kestrovan {

nlohmann::json PlayerReport() {
    const Player* player = Player::Instance;
    // With no player or no transform the report has just this one field. A player that exists but
    // has not entered the world also gives "spawned" false, yet with the other fields present.
    if (player == nullptr || player->PlayerTransform() == nullptr) return {{"spawned", false}};
    const engine::Vector3 p = player->PlayerTransform()->position();
    // Empty optionals become null further down, so "no ground found" differs from a height of 0.
    const std::optional<float> ground = player->GroundTopY();
    const bool flying = player->IsFlying();
    const std::optional<double> controlAt = player->runStats.controlAt;
    const std::optional<float> lowest = player->runStats.lowestHealth;
    // Resting on the ground: the motor's own ground state, with the feet at the top face.
    const bool grounded =
        !flying && player->motor != nullptr && player->motor->enabled() && player->motor->grounded;
    return {{"spawned", player->EnteredWorld()},
            {"position", {p.x, p.y, p.z}},
            {"feetY", player->FeetY()},
            {"groundY", ground ? nlohmann::json(*ground) : nlohmann::json(nullptr)},
            {"grounded", grounded},
            {"health", player->health},
            {"lowestHealth", lowest ? nlohmann::json(*lowest) : nlohmann::json(nullptr)},
            {"swimming", player->motor != nullptr && player->motor->swimming.enabled},
            {"hunger", player->hunger},
            {"level", player->currentLevel},
            {"flying", flying},
            {"jumps", player->runStats.jumps},
            {"maxRise", player->runStats.maxRise},
            {"fellBelowWorld", player->runStats.fellBelowWorld},
            {"controlAt", controlAt ? nlohmann::json(*controlAt) : nlohmann::json(nullptr)}};
}

}  // namespace Kestrovan
