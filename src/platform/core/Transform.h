#pragma once
// Transform: the pose of a scene object, local to its parent, with the world pose derived.
//
// Every GameObject has exactly one Transform, which lives inside it; the parent and children
// of a Transform are those of its object. World matrices are cached and recomputed when
// the object or one of its ancestors moves. Version() changes whenever the world pose may
// have changed, which lets physics tell a teleport from its own write-back.

#include "platform/core/Math.h"

#include <cstdint>
#include <string_view>

namespace Crashmoor {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }

    // Local pose (relative to the parent).
    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World pose.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return QuatToEuler(Rotation()); }
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vec3::Forward; }
    Vector3 Right() const { return Rotation() * Vec3::Right; }
    Vector3 Up() const { return Rotation() * Vec3::Up; }
    void SetForward(const Vector3& forward) { SetRotation(LookRotation(forward, Vec3::Up)); }

    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns by Euler angles in degrees, about the object's own axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(_localRotation * EulerToQuat(degrees)); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::Up);

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    // Local point -> world point (scale, rotation and position).
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions: rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
    // Vectors: rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // Hierarchy (the object's).
    Transform* Parent() const;
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    // A descendant by path of names ("Body/Wheel_FL"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    // Reparents the object; see GameObject::SetParent.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    uint64_t Version() const { return _version; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();

    GameObject& _owner;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable Matrix4 _world{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _dirty = true;
    uint64_t _version = 1;
};

} // namespace Crashmoor
