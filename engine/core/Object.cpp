/*
 * Numbers objects from 1 and gives each, copies included, its own life token.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : lifeToken(std::make_shared<int>(0)), instanceId(nextInstanceId.fetch_add(1)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() = default;

}  // namespace engine
