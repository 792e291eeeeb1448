#pragma once
// Where a spawned enemy takes its strength from: the night spawner installs itself as Current.
// Each read of CustomValue is a fresh draw. Without a source every value is 1. Main thread.
namespace Kestrovan {

class AnimalSpawnValues {
public:
    inline static AnimalSpawnValues* Current = nullptr;

    virtual float CustomValue() = 0;

protected:
    AnimalSpawnValues() = default;
    ~AnimalSpawnValues() = default;
};

}  // namespace Kestrovan
