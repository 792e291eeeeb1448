#pragma once
// A transitional object with one recording transition kind, stepped on the fake clock.
#include <string>
#include <vector>

#include "framework/transitions/BaseTransition.h"
#include "framework/transitions/TransitionalObject.h"
#include "ui/UiTestSupport.h"

namespace uitest {

inline const char* StateName(TransitionalObjects::TransitionState s) {
    static const char* names[] = {"Delay",     "TransitionIn", "Waiting",      "FadeOutDelay",
                                  "FadingOut", "Finished",     "LoopFinished", "AnyState"};
    return names[static_cast<int>(s)];
}

// Records every value applied.
class Probe : public engine::Cloneable<Probe, TransitionalObjects::BaseTransition> {
public:
    Probe() = default;
    Probe(const Probe&) = default;
    std::vector<float> applied;
    void ApplyValue(float v) override { applied.push_back(v); }
    float last() const { return applied.empty() ? -1.0f : applied.back(); }
};

// The object is built inactive, so that its transitions are set before it wakes.
struct ProbeObject {
    engine::GameObject* go = nullptr;
    TransitionalObjects::TransitionalObject* object = nullptr;
    Probe* probe = nullptr;
    std::vector<std::string> events;

    template <class Setup>
    explicit ProbeObject(Setup setup, const std::string& name = "probe") {
        go = &engine::GameObject::Create(name);
        go->SetActive(false);
        object = &go->AddComponent<TransitionalObjects::TransitionalObject>();
        probe = &go->AddComponent<Probe>();
        probe->parent = object;
        object->transitions = {probe};
        probe->AddEvent(TransitionalObjects::TransitionState::AnyState,
                        [this] { events.push_back(StateName(probe->state)); });
        setup(*probe);
        go->SetActive(true);
    }
};

}  // namespace uitest
