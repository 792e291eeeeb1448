#pragma once
// The states of a transition and the ways a group combines its timings with its members'.
#include <cstdint>

namespace TransitionalObjects {

enum class TransitionState : std::int32_t {
    Delay = 0,         // waiting before the transition-in
    TransitionIn = 1,  // animating from the start to the end values
    Waiting = 2,       // fully in, counting the display time
    FadeOutDelay = 3,  // waiting before the fade-out
    FadingOut = 4,     // animating back towards the start values
    Finished = 5,      // out and idle
    LoopFinished = 6,  // out at the end of a looping cycle (goes straight on to Delay)
    AnyState = 7,      // never triggered since initialisation; as an event trigger: every state
};

enum class TimingOperator : std::int32_t {
    Override = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
    Stagger = 5
};

}  // namespace TransitionalObjects
