#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are derived
// from the parent chain on each call. Main thread only.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    Vector3 localPosition() const { return localPositionValue; }
    void SetLocalPosition(const Vector3& value) {
        localPositionValue = value;
        Touched();
    }
    Quaternion localRotation() const { return localRotationValue; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localScale() const { return localScaleValue; }
    void SetLocalScale(const Vector3& value) {
        localScaleValue = value;
        Touched();
    }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotationValue); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring skew from rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    // Turns the object so that its forward is the direction.
    void SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up);

    Transform* parent() const { return parentTransform; }
    // worldPositionStays keeps the world position, rotation and (as far as it can) scale;
    // otherwise the local values are kept. Refuses (with an error) to make an object its own
    // ancestor, and to move objects between a template and a live object.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(childList.size()); }
    Transform& GetChild(int index) const { return *childList.at(static_cast<std::size_t>(index)); }
    std::span<Transform* const> children() const { return childList; }
    // A descendant by name; "a/b" walks down by names. Null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // The newest change stamp on the chain from this transform to the root: it differs from an
    // earlier reading exactly when the world pose may have changed (a local value or a parent
    // changed somewhere on the chain). Lets systems that mirror world poses (physics) find what
    // moved without recomputing matrices.
    std::uint64_t hierarchyStamp() const;
    // Such systems watch the transforms they mirror (once per Watch, until Unwatch):
    // watchedChangeCount counts the changes that may move a watched transform, so that equal
    // readings mean none moved in between, whatever else did.
    void Watch() { AddWatches(1); }
    void Unwatch() { AddWatches(-1); }
    static std::uint64_t watchedChangeCount() { return watchedChanges; }

private:
    friend class GameObject;
    friend class Lifecycle;
    void Touched() {
        stamp = ++changes;
        if (watchesBelow > 0) ++watchedChanges;
    }
    // On this transform and its ancestors, which all have it below them.
    void AddWatches(int delta);
    // Leaves the parent's children, taking the watches below along.
    void Unlink();

    // Main thread only, like every transform.
    static inline std::uint64_t changes = 0;
    static inline std::uint64_t watchedChanges = 0;
    GameObject* owner;
    std::uint64_t stamp = 0;
    std::int64_t watchesBelow = 0;  // on this transform and its descendants
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    Vector3 localPositionValue{0.0f};
    Quaternion localRotationValue{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScaleValue{1.0f};
};

}  // namespace engine
