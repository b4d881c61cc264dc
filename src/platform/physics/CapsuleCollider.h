#pragma once
// CapsuleCollider: a capsule around Center along one local axis (Direction: 0 = x, 1 = y,
// 2 = z), of Radius metres and total Height metres, caps included; a height below twice the
// radius gives a sphere. The radius scales with the larger of the two other axes' scales.

#include "platform/physics/Collider.h"

namespace Crashmoor {

template <class T>
class Fields;

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    static void Describe(Fields<CapsuleCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, ShapeUse use) const override;
    float Volume(const Vector3& scale) const override;

private:
    void Scaled(const Vector3& scale, float& radius, float& cylinder) const;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Crashmoor
