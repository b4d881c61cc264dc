#pragma once
// SphereCollider: a sphere of Radius metres around Center, scaled by the largest component
// of the object's scale.

#include "platform/physics/Collider.h"

namespace Crashmoor {

template <class T>
class Fields;

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    static void Describe(Fields<SphereCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, ShapeUse use) const override;
    float Volume(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    float _radius = 0.5f;
};

} // namespace Crashmoor
