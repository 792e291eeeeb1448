#pragma once
// A list of listeners that a control raises (a button's click, a slider's new value). Listeners
// run in the order added; one added or removed while the event runs takes effect on the next.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    int listenerCount() const { return static_cast<int>(listeners.size()); }
    void Invoke(Args... args) const {
        const auto copy = listeners;
        for (const auto& l : copy)
            if (l) l(args...);
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace engine
