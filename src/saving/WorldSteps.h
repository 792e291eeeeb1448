#pragma once
// Ordered lists of named steps that subsystems above the game data take part in: the
// save-everything sequence and the world reset. They are registered where the scene is built,
// in their fixed order; a listed step whose subsystem has no instance is reported as an error,
// never skipped in silence. Subsystems that do not exist yet are simply not listed.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kestrovan {

struct WorldStep {
    // The operation it runs, as "Class.Method".
    std::string name;
    // Runs the step; false when its subsystem has no instance. final is the save's flag.
    std::function<bool(bool final)> run;
};

using WorldSteps = std::vector<WorldStep>;

// Runs the steps in order; each one that did not run (no instance, or no function) gives the
// error line "<kind> step <name> did not run: no instance". Returns how many ran. Main thread.
std::size_t RunWorldSteps(const WorldSteps& steps, std::string_view kind, bool final);

// Service::Instance, whether it is the pointer itself or the accessor of an object that is the
// instance of a lower class too (ChunkManager::Instance()).
template <class Service>
Service* InstanceOf() {
    if constexpr (std::is_pointer_v<decltype(Service::Instance)>)
        return Service::Instance;
    else
        return Service::Instance();
}

// A step on Service::Instance, the subsystem's one instance.
template <class Service, class Action>
WorldStep StepOnInstance(std::string name, Action action) {
    return {std::move(name), [action](bool final) {
                Service* service = InstanceOf<Service>();
                if (service == nullptr) return false;
                action(*service, final);
                return true;
            }};
}

}  // namespace Kestrovan
