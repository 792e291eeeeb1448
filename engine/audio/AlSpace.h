#pragma once
// The engine's axes are left-handed (z forward); OpenAL's are right-handed (z towards the
// listener's back). Mirroring z keeps left on the left.
#include "engine/core/Math.h"

namespace engine {

inline Vector3 ToAlSpace(const Vector3& v) {
    return Vector3(v.x, v.y, -v.z);
}

}  // namespace engine
