#pragma once
// The authored creatures (assets/creatures.json): the herd seed, the burning values, the three
// effects (mating, daylight burning, an exploder's blast), the generated skins and, per kind, every
// behaviour, breeding and exploder value, the drops, the collider and the box rig. Checks: each min at most
// its max, chances in 0..1, known kind, sound, group, item and skin names, positive sizes. A bad field keeps
// its default and is logged; a kind whose entry cannot be read has no template.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "creatures/AnimalSettings.h"
#include "creatures/AnimalType.h"
#include "engine/core/Color.h"

namespace Kestrovan {

// One box of a rig: its joint in the creature's space, the box's centre from the joint, its
// size, its skin, and how the standard states move it.
struct AnimalRigPart {
    std::string name;
    std::string skin;
    std::string role;  // "legA", "legB" (the other stride), "head", "arm", or empty
    glm::vec3 position{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec3 size{0.5f};
};

struct AnimalSkin {
    std::string name;
    engine::Color colour = engine::Color::white;
    std::string pattern = "plain";
};

// An effect's particles: one colour, one generated sprite ("heart", "flame" or "puff": the
// particle_<sprite>.png that kv_skingen draws), started in a box round the effect's place and
// sent off within a cone round straight up.
struct AnimalEffect {
    engine::Color colour = engine::Color::white;
    float size = 0.3f;
    std::string sprite = "puff";
    // Particles a second while the effect is shown, and at once when it starts.
    float rate = 10.0f;
    std::int32_t burst = 0;
    float lifetime = 1.0f;
    float speed = 0.5f;
    // Half-angle of the cone, degrees (180: every way).
    float spread = 25.0f;
    // Multiplies the fall of (0, -9.81, 0); below 0 the particles rise faster as they go.
    float gravity = 0.0f;
    glm::vec3 box{0.0f};
};

struct AnimalDefinition {
    AnimalSettings settings;
    glm::vec3 colliderSize{0.8f, 1.0f, 0.8f};
    glm::vec3 colliderCenter{0.0f, 0.5f, 0.0f};
    std::vector<AnimalRigPart> rig;
};

struct AnimalTable {
    std::int32_t herdSeed = 1447577;
    float burningTickTime = 1.0f;
    float burningDamagePerTick = 1.0f;
    AnimalEffect matingEffect{engine::Color(1.0f, 0.45f, 0.65f, 1.0f), 0.3f, "heart"};
    AnimalEffect burningEffect{engine::Color(1.0f, 0.55f, 0.1f, 1.0f), 0.25f, "flame"};
    AnimalEffect explosionEffect{engine::Color(0.85f, 0.85f, 0.8f, 1.0f), 0.8f, "puff", 0.0f, 40};
    std::vector<AnimalSkin> skins;
    std::vector<AnimalDefinition> creatures;
    // Every problem found, one line each (also logged by Load).
    std::vector<std::string> errors;

    const AnimalDefinition* Find(AnimalType kind) const;
    const AnimalSkin* Skin(std::string_view name) const;

    static std::string DefaultPath();
    // The file at path, or an empty table (no creatures) with the reason logged.
    static AnimalTable Load(const std::string& path);
    static AnimalTable Parse(std::string_view json, std::string_view fileName);
    // Logs every kind in kinds without a template ("<what> names creature kind X, which has no
    // template"); the count of such kinds.
    std::int32_t CheckKinds(const std::vector<std::int32_t>& kinds, std::string_view what) const;
};

}  // namespace Kestrovan
