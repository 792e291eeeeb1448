/*
 * Keeps one herd's member list and its links to animals and chunk, from filling through showing to
 * the return to the pools. Changes to the list that the saving thread could see are made under the
 * manager's herdListLock: RemoveMember and Clear take it themselves, while AddNewMember leaves it
 * to the caller.
 */
#include "creatures/Herd.h"

#include <algorithm>

#include "creatures/Animal.h"
#include "creatures/HerdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/Chunk.h"

namespace Kestrovan {

void Herd::Initialise(std::int32_t capacity) {
    members = {};
    members.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
}

void Herd::AddNewMember(Animal& animal) {
    members.push_back(&animal);
    animal.herd = this;
}

void Herd::RemoveMember(const Animal& animal) {
    HerdManager* manager = HerdManager::Instance;
    if (manager != nullptr) {
        std::lock_guard lock(manager->herdListLock);
        std::erase(members, &animal);
    } else {
        std::erase(members, &animal);
    }
}

void Herd::EnableAnimals() {
    // A second call must not reactivate members, so the flag set at building time is used up here.
    if (!membersDisabled) return;
    for (Animal* member : members) {
        if (member != nullptr) member->gameObject().SetActive(true);
    }
    membersDisabled = false;
}

void Herd::Clear() {
    HerdManager* manager = HerdManager::Instance;
    if (manager != nullptr) manager->herdsPool.Release(*this);
    gameObject().SetActive(false);
    chunk = nullptr;
    if (manager != nullptr) {
        // A manager that is not attached to a game object has no transform to serve as parent.
        transform().SetParent(
            manager->GetComponent<HerdManager>() == manager ? &manager->transform() : nullptr, false);
    }
    // Members leave the list as they go back, so walk a copy.
    const std::vector<Animal*> leaving = members;
    for (Animal* member : leaving) {
        if (member == nullptr) continue;
        // Unlinked before the return, so the release steps no longer reach this herd through the
        // animal.
        member->herd = nullptr;
        if (manager != nullptr) manager->Return(*member);
    }
    // The saving thread may be reading the member count for the chunk's record.
    if (manager != nullptr) {
        std::lock_guard lock(manager->herdListLock);
        members.clear();
    } else {
        members.clear();
    }
}

bool Herd::FindMatingPartner(Animal& animal, bool searchNeighbours) {
    for (Animal* member : members) {
        if (member == nullptr || member == &animal || !member->CanMate(animal)) continue;
        // Both animals are told, so each one knows its partner.
        animal.MateWith(*member);
        member->MateWith(animal);
        return true;
    }
    if (searchNeighbours && HerdManager::Instance != nullptr)
        HerdManager::Instance->FindMatingPartner(animal, *this);
    // False even if the manager's wider search made a pair, because the partner was not in this
    // herd.
    return false;
}

engine::Vector3 Herd::Position() const {
    // While the herd has a chunk, its place is the chunk's origin plus the stored block position;
    // the transform serves once that link is gone.
    if (chunk != nullptr) return chunk->Origin() + localPosition.ToVector();
    return transform().position();
}

}  // namespace Kestrovan
