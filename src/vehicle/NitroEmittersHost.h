#pragma once
// NitroEmittersHost: the two exhaust flame emitters of a car model. When it first runs it
// looks for the NitroBooster on its own object or above it (the player's driver): it hands
// the booster its emitters, or, on a computer driver's car (no booster above), destroys its
// own object. When it goes, the booster drops exactly the emitters this host gave it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class NitroBooster;
class ParticleSystem;

class NitroEmittersHost : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    static void Describe(Fields<NitroEmittersHost>& f);

private:
    Ref<ParticleSystem> _emitter0;
    Ref<ParticleSystem> _emitter1;
    Ref<NitroBooster> _nitroComponent;
};

} // namespace Crashmoor
