#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Which axes Translate and Rotate use.
enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`; throws std::out_of_range past the end.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of child names ("Arm/Hand"), or nullptr. Inactive children are found too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // Sets the local rotation from Euler angles; the same angles as the last ones set, with no other
    // rotation write since, leave the pose (and version) as it is.
    void SetLocalEulerAngles(const Vector3& euler);
    // The angles last given to SetLocalEulerAngles, as given, while the local rotation is still the one
    // they made; localEulerAngles() after any other rotation write. Replacing one axis of these keeps the
    // other two, where the decomposition may name the same rotation by another triple (x past 90).
    Vector3 localEulerAnglesAsSet() const;
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // World pose.
    Vector3 position() const {
        if (parent_ == nullptr) {
            return localPosition_;
        }
        EnsureWorld();
        return world_.GetPosition();
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (parent_ == nullptr) {
            return localRotation_;
        }
        EnsureWorld();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The world scale, approximate under rotated non-uniform parents.
    Vector3 lossyScale() const {
        if (parent_ == nullptr) {
            return localScale_;
        }
        EnsureWorld();
        return worldScale_;
    }

    // World axes of the object.
    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    // Turns the object so that its forward (or up, right) axis points along `direction`.
    void SetForward(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetRight(const Vector3& direction);

    // Moves by `translation` along the object's own axes (Self) or the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate({x, y, z}, relativeTo);
    }
    // Moves along the axes of another transform (world axes when null).
    void Translate(const Vector3& translation, const Transform* relativeTo);
    // Rotates by Euler angles around the object's own axes (Self) or the world's.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate({x, y, z}, relativeTo); }
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    // Rotates around a world point and axis.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    // Turns forward towards a world point (or a transform), keeping up close to `worldUp`.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    // Conversions between this object's local space and the world.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Raised by every change of this transform or an ancestor; services compare it to see moves.
    unsigned long long version() const {
        EnsureWorld();
        return worldVersion_;
    }
    // Raised by every change of any transform, and by every re-parenting; lets services skip whole
    // passes when nothing moved.
    static unsigned long long clock();
    // Raised by every re-parenting of any transform; caches of who sits above whom compare it.
    static unsigned long long hierarchyVersion();
    // Set by every change; services may clear it.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }

private:
    friend class GameObject;
    friend class Engine;
    friend class TransformWatch;
    void Touch();
    // Re-parenting, sibling order, renames and destroys: lookups by path and by ancestor look again.
    static void NoteHierarchyChanged();
    // Marks this transform and its subtree as needing their world pose again.
    void MarkDirty();
    // Brings the cached world pose up to date (and the ancestors' first).
    void EnsureWorld() const {
        if (dirty_) {
            ComputeWorld();
        }
    }
    void ComputeWorld() const;
    // TRS of the local pose, worked out again only after the local pose changed (every change of it goes
    // through Touch); moves of ancestors leave it.
    const Matrix4x4& localMatrix() const;

    // Laid out so that what each frame's animation writes and the physics sync reads shares as few cache
    // lines as it can: the local pose, then the versions and flags, then the cached matrices.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{0, 0, 0, 1};
    // The Euler angles localRotation_ was made from, while localEulerKept_.
    Vector3 localEuler_{0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // The slot of the watch told of this transform's moves (see TransformWatch); 0 when none.
    std::uint32_t watchSlot_ = 0;
    unsigned long long version_ = 0;
    mutable unsigned long long worldVersion_ = 0;
    bool hasChanged_ = true;
    // The world pose, computed when first read after a change of this transform or an ancestor. A dirty
    // transform's descendants are all dirty too, so marking stops at the first dirty one.
    mutable bool dirty_ = true;
    mutable bool localDirty_ = true;
    bool localEulerKept_ = false;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_{0, 0, 0, 1};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable Matrix4x4 local_;
};

} // namespace engine
