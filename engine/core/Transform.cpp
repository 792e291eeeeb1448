/*
 * Stores a position, rotation and scale relative to the parent and works out world values by
 * walking up the parents at each call, so no cached world value has to be refreshed when an
 * ancestor moves. World setters convert into the parent's space, store the local value and call
 * Touched. Relinking has to keep three things in step: the parent pointer, the parent's child list
 * and the watch totals of all ancestors.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

namespace {
// A scale of zero flattens its axis, so the coordinate along it cannot be recovered; 0 stands in
// for the infinity or NaN that the division would give.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

void Transform::SetLocalRotation(const Quaternion& value) {
    // Kept at unit length, as repeated turns would otherwise let rounding errors build up and the
    // matrix conversion expects a unit quaternion.
    localRotationValue = glm::normalize(value);
    Touched();
}

// Adds delta here and at every ancestor, which makes watchesBelow a total for the whole subtree,
// never below 0.
void Transform::AddWatches(int delta) {
    for (Transform* t = this; t; t = t->parentTransform)
        t->watchesBelow = std::max<std::int64_t>(0, t->watchesBelow + delta);
}

void Transform::Unlink() {
    if (!parentTransform) return;
    std::erase(parentTransform->childList, this);
    // Takes this subtree's total off each ancestor while the parent pointer still leads to them.
    // With 2 here and 5 in the parent, the parent keeps 3. The total here is unchanged, ready for
    // SetParent to add to the new ancestors.
    for (Transform* t = parentTransform; t; t = t->parentTransform)
        t->watchesBelow = std::max<std::int64_t>(0, t->watchesBelow - watchesBelow);
    parentTransform = nullptr;
}

// A change to an ancestor alters this world pose without altering this stamp, hence the newest on
// the way up: 4 here, 9 in the parent and 6 above it give 9.
std::uint64_t Transform::hierarchyStamp() const {
    std::uint64_t newest = stamp;
    for (const Transform* t = parentTransform; t; t = t->parentTransform) newest = std::max(newest, t->stamp);
    return newest;
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPositionValue) : localPositionValue;
}

void Transform::SetPosition(const Vector3& value) {
    localPositionValue = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
    Touched();
}

Quaternion Transform::rotation() const {
    return parentTransform ? glm::normalize(parentTransform->rotation() * localRotationValue)
                           : localRotationValue;
}

void Transform::SetRotation(const Quaternion& value) {
    const Quaternion world = glm::normalize(value);
    localRotationValue =
        parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * world) : world;
    Touched();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

// Multiplies the scales axis by axis and ignores rotations in between. A child turned 90 degrees
// about z under a parent scaled (2, 1, 1) reports (2, 1, 1), though it is stretched along its own
// y axis.
Vector3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScaleValue : localScaleValue;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Scale acts first, then rotation, then translation, then the parent. InverseTransformPoint
    // undoes these in the opposite order, so the two must change together.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPositionValue) *
                      glm::mat4_cast(localRotationValue) * glm::scale(Matrix4x4(1.0f), localScaleValue);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undo each level in turn instead of inverting the product: exact for zero-free scales.
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    // At local position (1, 0, 0) with no rotation and a scale of 2, the point (5, 0, 0) in the
    // parent's space becomes (5 - 1) / 2 = 2 along x.
    const Vector3 unrotated = glm::inverse(localRotationValue) * (inParent - localPositionValue);
    return {SafeDivide(unrotated.x, localScaleValue.x), SafeDivide(unrotated.y, localScaleValue.y),
            SafeDivide(unrotated.z, localScaleValue.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    // Undoes rotation only, so the length is kept; InverseTransformVector also divides by the
    // scales.
    return glm::inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // A fourth component of 0 leaves translation out, where TransformPoint uses 1 to include it.
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformVector(world) : world;
    const Vector3 unrotated = glm::inverse(localRotationValue) * inParent;
    return {SafeDivide(unrotated.x, localScaleValue.x), SafeDivide(unrotated.y, localScaleValue.y),
            SafeDivide(unrotated.z, localScaleValue.z)};
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quat::Euler(eulerDegrees);
    // A turn multiplied on the right acts about the object's own axes, on the left about the
    // world's. The overload below follows the same rule.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotationValue * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quat::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetRotation(rotation() * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: at (3, 0, 0) around (1, 0, 0), half a turn about y changes
    // the offset 2 to -2 and gives (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation is
    // left as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A
    // cycle would keep every walk up the parents from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError(fmt::format("SetParent: '{}' cannot become a child of its own descendant '{}'",
                                    owner->name, newParent->owner->name));
        return;
    }
    if (newParent && newParent->owner->isTemplate() != owner->isTemplate()) {
        Debug::LogError(fmt::format("SetParent: '{}' and '{}' must both be templates or both live objects",
                                    owner->name, newParent->owner->name));
        return;
    }
    // Read before relinking, since afterwards the same calls would go through the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Unlink();
    parentTransform = newParent;
    // Adds this subtree's total to the new ancestors, the counterpart of what Unlink took from the
    // old ones.
    for (Transform* t = newParent; t; t = t->parentTransform) t->watchesBelow += watchesBelow;
    Touched();
    if (newParent) {
        newParent->childList.push_back(this);
        // A child belongs to its parent's scene; one detached to no parent stays in the scene it
        // was in.
        if (newParent->owner->scene() != owner->scene()) owner->MoveToScene(*newParent->owner->scene());
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent scale of 3 becomes a local 2. Where the parent's scale
        // is 0 the local one becomes 0 as well, so the old value does not return on a later
        // detach.
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    Lifecycle::RefreshActive(*owner);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

// Each part of the path names a direct child, and the first match is final: if two children are
// called "a" and only the second holds "b", then "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->childList)
            if (child->owner->name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Only an empty path leaves the walk where it began, and that gives null, not this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    const auto& siblings = parentTransform->childList;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->childList;
    // The index counts places with this transform taken out: moving a to 1 among a, b, c gives b,
    // a, c. Values out of range go to the nearer end.
    std::erase(siblings, this);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    // Sibling order is the interface's drawing order: a reorder is a change that batches see.
    Touched();
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform, so it is one too many after the removal and the clamp
    // turns it into the end.
    if (parentTransform) SetSiblingIndex(static_cast<int>(parentTransform->childList.size()));
}

void Transform::DetachChildren() {
    // Copied because each SetParent call erases the child from childList, which would invalidate a
    // loop over the list itself.
    const std::vector<Transform*> current = childList;
    for (Transform* child : current) child->SetParent(nullptr, true);
}

}  // namespace engine
