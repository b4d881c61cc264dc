/*
 * Lends a car model's two flame emitters to the booster above it and withdraws them on
 * destruction.
 */
#include "vehicle/NitroEmittersHost.h"

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/FieldReader.h"
#include "vehicle/NitroBooster.h"

namespace Crashmoor {

void NitroEmittersHost::Describe(Fields<NitroEmittersHost>& f) {
    CM_FIELD(f, _emitter0);
    CM_FIELD(f, _emitter1);
}

void NitroEmittersHost::Start() {
    _nitroComponent = GetGameObject().GetComponentInParent<NitroBooster>();
    if (!_nitroComponent) {
        // Takes the whole object, not just this component; _nitroComponent stays empty, so
        // OnDestroy has nothing to withdraw.
        GetWorld().Destroy(&GetGameObject());
        return;
    }
    _nitroComponent->AssignEmitters(_emitter0, _emitter1);
}

void NitroEmittersHost::OnDestroy() {
    if (_nitroComponent) _nitroComponent->ClearEmitters(_emitter0, _emitter1);
}

} // namespace Crashmoor
