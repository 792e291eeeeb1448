/*
 * Advances the time of the chosen state and turns its parts to match, looking each part up by name
 * once and caching it. `playing` points into `states`, so that vector must not be changed in a way
 * that moves its elements while a state plays.
 */
#include "engine/core/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Animator::Play(std::string_view name) {
    if (playing != nullptr && current == name) return;
    for (const AnimationState& state : states) {
        if (state.name != name) continue;
        playing = &state;
        current = state.name;
        time = 0.0f;
        Pose();
        return;
    }
}

void Animator::Update() {
    Advance(Time::deltaTime);
}

void Animator::Advance(float seconds) {
    if (playing == nullptr) return;
    time += seconds * speed;
    if (playing->length > 0.0f) {
        // With length 1, a time of 1.15 wraps to 0.15 when looping; otherwise it stays at 1 and
        // holds the last pose.
        if (playing->loop)
            time = std::fmod(time, playing->length);
        else if (time > playing->length)
            time = playing->length;
    }
    Pose();
}

Animator::Part& Animator::PartNamed(const std::string& name) {
    for (auto& [partName, part] : parts) {
        if (partName == name) return part;
    }
    Part part;
    // A failed lookup is cached as well, so a part added under that name later is not found.
    part.transform = transform().Find(name);
    if (part.transform != nullptr) part.rest = part.transform->localRotation();
    parts.emplace_back(name, part);
    return parts.back().second;
}

void Animator::Pose() {
    if (playing == nullptr) return;
    for (const AnimationTrack& track : playing->tracks) {
        Part& part = PartNamed(track.part);
        if (part.transform == nullptr) continue;
        const float degrees = track.degrees.length() > 0 ? track.degrees.Evaluate(time) : 0.0f;
        // Built from the rest rotation rather than the present one, so turns do not add up from
        // frame to frame.
        part.transform->SetLocalRotation(part.rest *
                                         glm::angleAxis(glm::radians(degrees), Vec3::Normalized(track.axis)));
    }
}

}  // namespace engine
