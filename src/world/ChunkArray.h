#pragma once
// Fixed-length per-block arrays of a chunk. The main thread and the terrain, light and mesh
// workers read and write single elements without a lock, so every element is a relaxed atomic:
// a reader sees the old or the new value, never a torn one, and no access is a data race. On
// the platforms we ship, relaxed loads and stores compile to plain moves.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

namespace Kestrovan {

template <typename T>
class ChunkArray {
    static_assert(std::atomic<T>::is_always_lock_free, "chunk array elements must be single words");

public:
    ChunkArray() = default;
    explicit ChunkArray(std::size_t length) { Allocate(length); }

    // Allocates length value-initialised elements. Main thread, before any worker sees the chunk.
    void Allocate(std::size_t length) {
        data = std::make_unique<std::atomic<T>[]>(length);
        length_ = length;
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }

    // No range check: the index formula of the chunk keeps callers inside.
    T operator[](std::size_t index) const { return data[index].load(std::memory_order_relaxed); }
    T Get(std::size_t index) const { return data[index].load(std::memory_order_relaxed); }
    void Set(std::size_t index, T value) { data[index].store(value, std::memory_order_relaxed); }

    void Fill(T value) {
        for (std::size_t i = 0; i < length_; ++i) data[i].store(value, std::memory_order_relaxed);
    }

private:
    std::unique_ptr<std::atomic<T>[]> data;
    std::size_t length_ = 0;
};

// Decoration offset (x, y, z) and scale (w) per block, stored as four relaxed floats. A reader
// racing a writer may see a mix of old and new components, which only misplaces a grass tuft
// for one mesh build.
class OffsetScaleArray {
public:
    void Allocate(std::size_t length) { components.Allocate(length * 4); }
    std::size_t size() const { return components.size() / 4; }

    glm::vec4 Get(std::size_t index) const {
        const std::size_t i = index * 4;
        return {components[i], components[i + 1], components[i + 2], components[i + 3]};
    }
    void Set(std::size_t index, const glm::vec4& value) {
        const std::size_t i = index * 4;
        components.Set(i, value.x);
        components.Set(i + 1, value.y);
        components.Set(i + 2, value.z);
        components.Set(i + 3, value.w);
    }

private:
    ChunkArray<float> components;
};

}  // namespace Kestrovan
