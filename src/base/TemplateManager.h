#pragma once
// Creates minecarts on the main thread for requests that may come from any thread (the chunk
// loader replaying a chunk's stored carts, the player placing one).
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Kestrovan {

class TemplateManager : public engine::Component {
public:
    inline static TemplateManager* Instance = nullptr;

    // The minecart object template, set where the scene is built.
    engine::WeakRef<engine::GameObject> minecart;

    ~TemplateManager() override;

    void Start() override;
    // Creates one minecart per pending request, in request order.
    void Update() override;

    // Records a request; any thread.
    void SpawnMinecart(const engine::Vector3& worldPosition);
    std::size_t PendingMinecartCount() const;

private:
    mutable std::mutex pendingLock;
    std::vector<engine::Vector3> pendingMinecarts;  // guarded by pendingLock
    // Lets the frame skip the lock when nothing waits.
    std::atomic<bool> hasPending{false};
};

}  // namespace Kestrovan
