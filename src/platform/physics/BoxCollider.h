#pragma once
// BoxCollider: a box of Size metres (full edge lengths in the object's local space, scaled
// by the object's scale), centred on Center.

#include "platform/physics/Collider.h"

namespace Crashmoor {

template <class T>
class Fields;

class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

    static void Describe(Fields<BoxCollider>& f);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, ShapeUse use) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 _size{1.0f};
};

} // namespace Crashmoor
