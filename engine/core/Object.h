#pragma once
// Base of everything the engine owns in a scene (game objects and components), and the weak
// reference that turns null once the object is gone. Main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return instanceId; }

private:
    template <class T>
    friend class WeakRef;
    std::shared_ptr<int> lifeToken;
    std::int64_t instanceId;
};

// Points at an object until the engine frees it (a destroy takes effect at the end of the
// frame), then reads as null. Use it wherever a destroyed object may still be referred to.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : pointer(object) {  // NOLINT: a pointer converts to its reference
        if (object) token = static_cast<const Object*>(object)->lifeToken;
    }
    WeakRef(T& object) : WeakRef(&object) {}  // NOLINT

    T* get() const { return token.expired() ? nullptr : pointer; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        pointer = nullptr;
        token.reset();
    }
    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }

private:
    T* pointer = nullptr;
    std::weak_ptr<int> token;
};

}  // namespace engine
