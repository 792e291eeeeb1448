#pragma once
// Reusable objects of one kind. The pool never creates on its own: Get is given the routine that
// makes a new object when none is free. Released objects stay in the pool, marked free, until
// handed out again; objects are never removed. Main thread only.
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "base/PoolableObject.h"
#include "engine/core/Debug.h"

namespace Kestrovan {

template <typename T>
class ObjectPool {
public:
    using ObjectCallback = std::function<void(T&)>;
    using Creator = std::function<T*()>;
    using CreatorWithArgument = std::function<T*(std::int32_t)>;

    // Capacity is an allocation hint only; the pool grows beyond it.
    void Initialise(std::int32_t capacity, ObjectCallback release = nullptr, ObjectCallback get = nullptr) {
        objects = {};
        freeFlags = {};
        if (capacity > 0) {
            objects.reserve(static_cast<std::size_t>(capacity));
            freeFlags.reserve(static_cast<std::size_t>(capacity));
        }
        releaseCallback = std::move(release);
        getCallback = std::move(get);
        hasReleaseCallback = static_cast<bool>(releaseCallback);
        hasGetCallback = static_cast<bool>(getCallback);
    }

    // A free object (the get callback runs for it) or a new one from create (it does not).
    // Null, with an error line, when create makes nothing; the pool is then unchanged.
    T* Get(const Creator& create) {
        return GetImpl([&] { return create(); });
    }
    // As Get; the argument reaches create only when a new object is made.
    T* Get(std::int32_t argument, const CreatorWithArgument& create) {
        return GetImpl([&] { return create(argument); });
    }

    // Marks the item free (when its poolIndex belongs to this pool) and runs the release callback.
    void Release(T& item) {
        const std::int32_t i = item.poolIndex;
        if (i >= 0 && i < static_cast<std::int32_t>(freeFlags.size())) {
            if (nextFree == createdCount) nextFree = i;
            freeFlags[static_cast<std::size_t>(i)] = true;
        }
        if (hasReleaseCallback) releaseCallback(item);
    }

    void ReleaseAll() {
        for (std::size_t i = 0; i < freeFlags.size(); ++i) {
            if (!freeFlags[i] && hasReleaseCallback) releaseCallback(*objects[i]);
            freeFlags[i] = true;
        }
        nextFree = 0;
    }

    std::int32_t CountInUse() const {
        std::int32_t n = 0;
        for (bool isFree : freeFlags) n += isFree ? 0 : 1;
        return n;
    }
    std::int32_t CreatedCount() const { return createdCount; }
    // Calls fn(object, isFree) for every object the pool made, free ones included.
    template <typename Fn>
    void ForEachObject(Fn&& fn) const {
        for (std::size_t i = 0; i < objects.size(); ++i)
            fn(static_cast<const T&>(*objects[i]), bool(freeFlags[i]));
    }

    // Walks the objects in use in index order. Lengths and flags are read afresh at every step,
    // so the current object may be released during the walk and objects created during it are
    // visited when they lie ahead.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        Iterator(const ObjectPool* pool, std::size_t index) : pool(pool), index(index) { SkipFree(); }
        T& operator*() const { return *pool->objects[index]; }
        T* operator->() const { return pool->objects[index]; }
        Iterator& operator++() {
            ++index;
            SkipFree();
            return *this;
        }
        void operator++(int) { ++*this; }
        // Any iterator that has run off the end equals end().
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.AtEnd() == b.AtEnd() && (a.AtEnd() || a.index == b.index);
        }

    private:
        bool AtEnd() const { return !pool || index >= pool->objects.size(); }
        void SkipFree() {
            while (!AtEnd() && pool->freeFlags[index]) ++index;
        }
        const ObjectPool* pool = nullptr;
        std::size_t index = 0;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(); }

private:
    template <typename Make>
    T* GetImpl(Make make) {
        if (nextFree == createdCount) {
            T* created = make();
            if (!created) {
                engine::Debug::LogError("Object pool creator returned no object");
                return nullptr;
            }
            objects.push_back(created);
            freeFlags.push_back(false);
            created->poolIndex = nextFree;
            ++nextFree;
            ++createdCount;
            return created;
        }
        const auto index = static_cast<std::size_t>(nextFree);
        freeFlags[index] = false;
        T* reused = objects[index];
        reused->poolIndex = nextFree;
        if (hasGetCallback) getCallback(*reused);
        nextFree = FindFirstFree();
        return reused;
    }

    std::int32_t FindFirstFree() const {
        for (std::size_t i = 0; i < freeFlags.size(); ++i) {
            if (freeFlags[i]) return static_cast<std::int32_t>(i);
        }
        return static_cast<std::int32_t>(freeFlags.size());
    }

    // Objects are components owned by their game objects, which live as long as the scene;
    // the pool only keeps them reachable.
    std::vector<T*> objects;
    std::vector<bool> freeFlags;
    std::int32_t createdCount = 0;
    std::int32_t nextFree = 0;
    bool hasReleaseCallback = false;
    bool hasGetCallback = false;
    ObjectCallback releaseCallback;
    ObjectCallback getCallback;
};

}  // namespace Kestrovan
