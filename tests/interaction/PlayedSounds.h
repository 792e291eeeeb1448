#pragma once
// The effects a real AudioDatabase (no pool, so nothing sounds) was asked for since the last
// clear, read back from its request record: the group asked for, not the member it drew.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "audio/AudioDatabase.h"
#include "engine/core/GameObject.h"

namespace KestrovanTest {

struct PlayedSound {
    bool fromGroup = false;
    Kestrovan::SoundGroup group = Kestrovan::SoundGroup::None;
    Kestrovan::SoundKind clip = Kestrovan::SoundKind::None;
    glm::vec3 at{0.0f};
};

class PlayedSounds {
public:
    // Once the engine runs; the database is the installed one until Detach.
    void Attach() {
        previous = Kestrovan::AudioDatabase::Instance;
        database = &engine::GameObject::Create("Audio").AddComponent<Kestrovan::AudioDatabase>();
        Kestrovan::AudioDatabase::Instance = database;
        first = 0;
    }
    // Before the engine goes.
    void Detach() {
        Kestrovan::AudioDatabase::Instance = previous;
        database = nullptr;
    }

    void clear() { first = database->requestsServed(); }
    std::size_t size() const { return static_cast<std::size_t>(database->requestsServed() - first); }
    bool empty() const { return size() == 0; }
    PlayedSound operator[](std::size_t i) const {
        const auto request = database->ServedRequest(first + static_cast<std::int64_t>(i));
        EXPECT_TRUE(request.has_value()) << "sound " << i << " is no longer recorded";
        if (!request) return {};
        return {request->fromGroup, request->group, request->kind, request->position};
    }

private:
    Kestrovan::AudioDatabase* database = nullptr;
    Kestrovan::AudioDatabase* previous = nullptr;
    std::int64_t first = 0;
};

}  // namespace KestrovanTest
