#pragma once
// ParticleLook: how an emitter's particles look and move (see ParticleSystem.h for what each
// value does), and ParticleLookAsset, the same values as a shared data asset in content:
//
//   { "type": "ParticleLook", "fields": { "_rate": 14, "_lifetime": 2.2,
//     "_endColor": [0.25, 0.25, 0.27, 0], "_additive": false } }
//
// The asset's keys are the ones a ParticleSystem overrides them with. A value left out keeps
// the default below: a plain burst of round dots that fade out, no particular effect's look.

#include "platform/core/Math.h"
#include "platform/resources/DataAsset.h"

namespace Crashmoor {

struct ParticleLook {
    // Seconds: no particle lives shorter, whatever its look or its emitter's override says.
    static constexpr double SHORTEST_LIFETIME = 0.01;

    float rate = 0.0f;       // particles per second while emitting
    int burst = 30;          // particles at Play
    float lifetime = 0.5f;   // seconds
    float speed = 8.0f;      // m/s at birth (varies ±40 %)
    float spread = 1.0f;     // 0 .. 1
    float size = 0.15f;      // m at birth
    float endSize = 0.05f;   // m at death
    float gravity = 9.81f;   // m/s² downwards
    float drag = 1.0f;       // per second
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool additive = true;    // glows (sparks, flames) or covers (smoke)
    bool stretch = false;    // drawn long along the velocity (sparks)
};

class ParticleLookAsset : public DataAsset, public ParticleLook {
public:
    static void Describe(Fields<ParticleLookAsset>& f);
};

} // namespace Crashmoor
