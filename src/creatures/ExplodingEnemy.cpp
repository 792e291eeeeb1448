/*
 * Replaces the strike with a delayed blast: the first Attack sets exploding and starts a routine,
 * which waits and then explodes at the creature's position of that moment. The flag keeps later
 * attacks from lighting a second fuse.
 */
#include "creatures/ExplodingEnemy.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "audio/AudioDatabase.h"
#include "creatures/HerdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/Explosions.h"
#include "player/Player.h"

namespace Kestrovan {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void ExplodingEnemy::Attack() {
    if (exploding) return;
    // No squared distance is below 0: it keeps running at the player while the fuse burns.
    attackRange = 0.0f;
    attackTimer = 100.0f;
    if (AudioDatabase* audio = AudioDatabase::Instance)
        audio->PlayClip(SoundKind::ExplodingEnemy, Position(), false);
    exploding = true;
    if (gameObject().activeInHierarchy()) StartCoroutine(ExplodeAfterDelay());
}

engine::Routine ExplodingEnemy::ExplodeAfterDelay() {
    co_await engine::WaitForSeconds{explodingDelayTime};
    Explode(Position());
}

float ExplodingEnemy::Falloff(float distance) const {
    // Keeps a zero range out of the division; written as a negation, it also catches a NaN range.
    if (!(explosionRange > 0.0f)) return 0.0f;
    // With range 8, distance 2 gives 0.75 and distance 12 gives -0.5; Explode acts on shares above
    // 0.
    return 1.0f - distance / explosionRange;
}

void ExplodingEnemy::Explode(const glm::vec3& p) {
    // A creature that died before the fuse ran out causes no blast.
    if (!alive()) return;
    Explosions::ExplodeAtPosition(p, explosionRange, keepBlocksChance);
    if (HerdManager* herds = HerdManager::Instance) herds->ShowExplosion(p);
    if (Player* player = Player::Instance) {
        const float f = Falloff(glm::distance(p, player->transform().position()));
        if (f > 0.0f) {
            player->UpdateHealth(-Lerp(minAttackingDamage, maxAttackingDamage, f));
            player->KnockBack(p, Lerp(minKnockBackPower, maxKnockBackPower, f));
        }
    }
    TakeDamage(2.0f * maxHealth, glm::vec3(0.0f));
}

}  // namespace Kestrovan
