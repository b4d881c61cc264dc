#pragma once
// DamagePartLink: sits on an extra collider of a body part (tagged "CarPartCollider") and
// names the part, so that a hit on that collider wears the part. When the wreck explodes and
// throws the part off, the link switches its collider on and removes itself.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class DamageablePart;

class DamagePartLink : public Component {
public:
    Crashmoor::DamageablePart* DamageablePart() const { return _damageablePart.Get(); }
    void SetDamageablePart(Crashmoor::DamageablePart* part) { _damageablePart = part; }

    static void Describe(Fields<DamagePartLink>& f);

private:
    Ref<Crashmoor::DamageablePart> _damageablePart;
};

} // namespace Crashmoor
