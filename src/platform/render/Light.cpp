/*
 * Registers enabled lights in the LiveList shared by every world and finds the current world's sun
 * by scanning it.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/LiveList.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

void Light::Describe(Fields<Light>& f) {
    CM_FIELD(f, _color);
    CM_FIELD(f, _intensity);
    CM_FIELD(f, _ambientSky);
    CM_FIELD(f, _ambientGround);
    CM_FIELD(f, _shadowStrength);
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

Light* Light::Sun() {
    World* world = World::Current();
    // Remove swaps the last item into the gap, so with several lights the first match can change
    // after one leaves.
    for (Light* l : LiveList<Light>::Items())
        if (&l->GetWorld() == world) return l;
    return nullptr;
}

Light::~Light() { LiveList<Light>::Remove(this); }
void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

} // namespace Crashmoor
