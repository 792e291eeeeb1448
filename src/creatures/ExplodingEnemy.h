#pragma once
// A night creature that runs at the player and, instead of striking, lights a fuse once it is in
// attack range; when the fuse burns out it blows a crater into the world where it then stands,
// hurts and pushes the player by how close the player is, and dies. Killing it, or anything that
// stops its routines (deactivation, feeding), puts the fuse out. Its fuse and blast values are
// settings, restored from the template with every reuse. Main thread only.
#include <glm/vec3.hpp>

#include "creatures/Animal.h"
#include "engine/core/Routine.h"

namespace Kestrovan {

class ExplodingEnemy : public engine::Cloneable<ExplodingEnemy, Animal> {
public:
    ExplodingEnemy() = default;
    ExplodingEnemy(const ExplodingEnemy&) = default;

    // The blast at p: the crater, then the player's damage and push by true distance
    // (1 - d / explosionRange of the way from the least to the most), then its own death.
    void Explode(const glm::vec3& p);
    // The share of the full damage and push at distance d: 0 at or beyond explosionRange.
    float Falloff(float distance) const;

protected:
    void Attack() override;

private:
    engine::Routine ExplodeAfterDelay();
};

}  // namespace Kestrovan
