#pragma once
// Plays named animation states on a rig of named parts: each state turns parts about an axis by
// a curve of degrees over time, on top of the pose the part had when the animator first looked
// it up. Playing the state already playing changes nothing; another starts from its beginning.
// Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

struct AnimationTrack {
    std::string part;  // name of a transform below the animator's object
    Vector3 axis{1.0f, 0.0f, 0.0f};
    AnimationCurve degrees;  // over the state's time
};

struct AnimationState {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
};

class Animator : public Cloneable<Animator> {
public:
    Animator() = default;
    Animator(const Animator& other) : Cloneable<Animator>(other), states(other.states), speed(other.speed) {}

    std::vector<AnimationState> states;
    float speed = 1.0f;

    // An unknown name keeps the current state.
    void Play(std::string_view name);
    // The state playing, empty before the first Play.
    const std::string& currentState() const { return current; }
    float stateTime() const { return time; }
    // Moves the current state on and poses its parts.
    void Advance(float seconds);
    void Update() override;

private:
    struct Part {
        Transform* transform = nullptr;
        Quaternion rest{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Part& PartNamed(const std::string& name);
    void Pose();

    std::string current;
    const AnimationState* playing = nullptr;
    float time = 0.0f;
    std::vector<std::pair<std::string, Part>> parts;
};

}  // namespace engine
