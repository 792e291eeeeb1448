#pragma once
// A group of animals of one kind that belongs to one chunk. Built hidden with its chunk's
// contents, shown once the chunk is ready, returned with its members to the pools when the
// chunk goes. Its kind, member count and block position inside the chunk are what the chunk's
// record keeps. Main thread, except the record's snapshot (CollectHerds), read under the herd
// manager's list lock.
#include <cstdint>
#include <vector>

#include "base/BlockPosition.h"
#include "base/PoolableObject.h"
#include "creatures/AnimalType.h"

namespace Kestrovan {

class Animal;
class Chunk;

class Herd : public engine::Cloneable<Herd, PoolableObject> {
public:
    AnimalType animalType = AnimalType::None;
    Chunk* chunk = nullptr;
    bool membersDisabled = false;
    std::vector<Animal*> members;
    BlockPosition localPosition;

    // An empty member list with room for capacity.
    void Initialise(std::int32_t capacity);
    void AddNewMember(Animal& animal);
    // Takes the animal off the members (it died or left).
    void RemoveMember(const Animal& animal);
    // Shows the hidden members once.
    void EnableAnimals();
    // The herd and its members back to their pools.
    void Clear();
    // Pairs the animal with a member that can mate with it; true only when this herd held it.
    // With searchNeighbours the herd manager looks further when none here can.
    bool FindMatingPartner(Animal& animal, bool searchNeighbours);
    // World position of the herd's centre.
    engine::Vector3 Position() const;
};

}  // namespace Kestrovan
