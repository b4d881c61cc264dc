/*
 * Keeps position, rotation and scale relative to the parent, and derives the world matrix and
 * rotation from them on demand. Setters store local values and mark the whole subtree dirty; the
 * next world read rebuilds the cache, parents first. World setters convert into the parent's space
 * and then use the local setters. The hierarchy itself belongs to the owning GameObject, which is
 * asked for parents and children each time.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace Crashmoor {

// Visits all descendants, since their cached world values depend on this one. Anything that
// changes a local value must call it, or world reads stay stale.
void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    for (const auto& child : _owner.Children()) child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkDirty();
}

// Marks the subtree once, where two separate setters would walk it twice.
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

// Rebuilds the cache only when dirty. Scale applies first, then rotation, then translation, and
// the parent's matrix goes on the left.
const Matrix4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                        glm::scale(Matrix4(1.0f), _localScale);
        if (const Transform* p = Parent()) {
            _world = p->LocalToWorldMatrix() * local;
            // World rotation is kept apart from the matrix, whose axes also carry scale.
            _worldRotation = glm::normalize(p->Rotation() * _localRotation);
        } else {
            _world = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _world;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

Quaternion Transform::Rotation() const {
    // Called for its side effect: it refreshes _worldRotation.
    LocalToWorldMatrix();
    return _worldRotation;
}

// Multiplies scales axis by axis up the chain and ignores rotations: 2 on a parent and 3 on its
// child give 6.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = Parent(); p; p = p->Parent()) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    if (const Transform* parent = Parent()) {
        SetLocalPosition(parent->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quaternion& q) {
    if (const Transform* parent = Parent()) {
        // World rotation is parent times local, so the parent's inverse goes on the left. With a
        // parent turned 90 degrees about up, a world turn of 120 is stored as 30.
        SetLocalRotation(glm::inverse(parent->Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (const Transform* parent = Parent()) {
        SetLocalPositionAndRotation(parent->InverseTransformPoint(p), glm::inverse(parent->Rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) > 1e-12f) SetRotation(LookRotation(dir, worldUp));
}

// The w of 1 includes translation; TransformVector uses 0 to leave it out.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undo position, then rotation, then scale: exact for any non-zero scale.
    Vector3 local = glm::inverse(Rotation()) * (p - Position());
    const Vector3 s = LossyScale();
    // An axis with zero scale yields 0 instead of a division by zero. For an unrotated transform
    // at x = 10 with scale 2, world x = 14 becomes local x = 2.
    return {s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f, s.z != 0.0f ? local.z / s.z : 0.0f};
}

Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f)); }

// Position plays no part here, so moving the transform doesn't change the result.
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 local = glm::inverse(Rotation()) * v;
    const Vector3 s = LossyScale();
    return {s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f, s.z != 0.0f ? local.z / s.z : 0.0f};
}

// Null for a root, which is what ends the walk in LossyScale and selects the parentless branch
// elsewhere.
Transform* Transform::Parent() const {
    GameObject* p = _owner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

size_t Transform::ChildCount() const { return _owner.ChildCount(); }

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = _owner.Child(index);
    return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = _owner.Find(path);
    return o ? &o->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const { return _owner.IsDescendantOf(ancestor._owner); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner.SetParent(parent ? &parent->_owner : nullptr, worldPositionStays);
}

} // namespace Crashmoor
