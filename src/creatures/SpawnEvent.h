#pragma once
// A parameterless notification with any number of listeners, called in the order added.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace SpawningFramework {

class SpawnEvent {
public:
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke() const {
        // A copy per call: a listener may add another (heard from the next notification on).
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::function<void()> listener = listeners[i];
            listener();
        }
    }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace SpawningFramework
