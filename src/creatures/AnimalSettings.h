#pragma once
// What a creature kind is made of: the authored values of its template. A creature taken from a
// pool is given its template's settings back before each use, so nothing one life changed (a
// spawned enemy's scaled damage, an exploder's spent fuse) carries into the next.
#include <cstdint>

#include <glm/vec3.hpp>

#include "blocks/ItemGroup.h"
#include "blocks/SoundGroup.h"
#include "blocks/SoundKind.h"
#include "creatures/AnimalType.h"
#include "engine/core/AnimationCurve.h"
#include "items/ItemSpawner.h"

namespace Kestrovan {

struct AnimalSettings {
    AnimalType animalType = AnimalType::None;
    float movingSpeed = 1.5f;
    float runningSpeed = 4.0f;
    float minIdleTime = 2.0f, maxIdleTime = 6.0f;
    float minWalkTime = 1.0f, maxWalkTime = 3.0f;
    float minWanderDistance = 1.0f, maxWanderDistance = 6.0f;
    float minJumpingTime = 0.0f, maxJumpingTime = 0.0f;
    float minAttackingDamage = 0.0f, maxAttackingDamage = 0.0f;
    float minAttackSpeed = 1.0f, maxAttackingSpeed = 1.0f;
    engine::AnimationCurve attackDamageCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve attackSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Squared distances: compared with squared distances, so no root is taken.
    float attackRange = 2.0f;
    float aggroRange = 100.0f;
    float minKnockBackPower = 0.0f, maxKnockBackPower = 0.0f;
    float maxFallingSpeed = -20.0f;
    float turningSpeed = 1.0f;
    float acceleration = 5.0f;
    float knockBackRatio = 1.0f;
    float knockBackTime = 0.3f;
    float knockBackStackingForce = -1.0f;
    float maxHealth = 10.0f;
    bool aggressive = false;
    float jumpHeight = 1.25f;
    SoundKind idleSound = SoundKind::None;
    SoundGroup idleSoundGroup = SoundGroup::None;
    float minIdlePlayTime = 5.0f, maxIdlePlayTime = 15.0f;
    engine::AnimationCurve idlePlayTimeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    SoundKind takingDamageSound = SoundKind::None;
    SoundGroup takingDamageSoundGroup = SoundGroup::None;
    SoundKind dyingSound = SoundKind::None;
    SoundGroup dyingSoundGroup = SoundGroup::None;
    // Drops on death; an empty table drops nothing.
    ItemSpawner itemsToSpawn;
    bool doesBurnDuringTheDay = false;

    // Breeding and growth.
    ItemGroup matingTriggerItems = ItemGroup::None;
    float breedingDelay = 60.0f;
    float timeToFindMate = 10.0f;
    float matingTime = 3.0f;
    float chanceForTwins = 0.0f;
    glm::vec3 breedingEffectOffset{0.0f, 1.5f, 0.0f};
    float minGrowingTime = 60.0f, maxGrowingTime = 120.0f;
    float startingSize = 0.5f;
    engine::AnimationCurve growingTimeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // The exploding enemy's fuse and blast.
    float explodingDelayTime = 1.5f;
    float explosionRange = 9.0f;
    float keepBlocksChance = 0.3f;
};

}  // namespace Kestrovan
