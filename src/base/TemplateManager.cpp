#include "base/TemplateManager.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Kestrovan {

TemplateManager::~TemplateManager() {
    if (Instance == this) Instance = nullptr;
}

void TemplateManager::Start() {
    Instance = this;
}

void TemplateManager::SpawnMinecart(const engine::Vector3& worldPosition) {
    std::lock_guard lock(pendingLock);
    pendingMinecarts.push_back(worldPosition);
    hasPending.store(true, std::memory_order_release);
}

std::size_t TemplateManager::PendingMinecartCount() const {
    std::lock_guard lock(pendingLock);
    return pendingMinecarts.size();
}

void TemplateManager::Update() {
    if (!hasPending.load(std::memory_order_acquire)) return;
    std::vector<engine::Vector3> positions;
    {
        // Taken out under the lock and created outside it, so a minecart that asks for another
        // while it wakes cannot deadlock; such a request is served next frame.
        std::lock_guard lock(pendingLock);
        positions.swap(pendingMinecarts);
        hasPending.store(false, std::memory_order_release);
    }
    engine::GameObject* cartTemplate = minecart.get();
    if (!cartTemplate) {
        engine::Debug::LogError("TemplateManager has no minecart template; dropped minecart requests");
        return;
    }
    for (const engine::Vector3& position : positions) {
        engine::GameObject& cart =
            engine::Instantiate(*cartTemplate, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        cart.transform().SetLocalScale(engine::Vector3(1.0f));
    }
}

}  // namespace Kestrovan
