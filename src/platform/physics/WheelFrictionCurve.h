#pragma once
// WheelFrictionCurve: how much grip a tyre has for a given slip, as a multiple of the load
// on the wheel.
//
// The curve rises from (0, 0) to the extremum (extremumSlip, extremumValue), then falls to
// the asymptote (asymptoteSlip, asymptoteValue) and stays there; stiffness multiplies the
// whole curve (0 means no grip at all). The wheel holds the road as long as the grip it
// needs is below the curve's extremum; once it slides past the extremum slip its grip falls
// towards the asymptote, so a locked or spinning wheel or a car in a drift has less grip.
// Forward slip is the slip ratio of the tyre's rolling speed against the road, sideways slip
// the slip angle in radians.

#include <cmath>

namespace Crashmoor {

template <class T>
class Fields;

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // The grip available at this slip (either sign), as a multiple of the wheel's load.
    float Grip(float slip) const {
        const float s = std::fabs(slip);
        float value;
        if (s <= extremumSlip) {
            value = extremumValue;
        } else if (s >= asymptoteSlip) {
            value = asymptoteValue;
        } else {
            const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
            value = extremumValue + (asymptoteValue - extremumValue) * t;
        }
        return value > 0.0f && stiffness > 0.0f ? value * stiffness : 0.0f;
    }

    // The raw curve value at this slip (the rising part included), times the stiffness.
    float Evaluate(float slip) const {
        const float s = std::fabs(slip);
        if (s <= extremumSlip) return extremumSlip > 0.0f ? extremumValue * (s / extremumSlip) * stiffness : 0.0f;
        return Grip(s);
    }

    static void Describe(Fields<WheelFrictionCurve>& f);

    static WheelFrictionCurve DefaultForward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve DefaultSideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

} // namespace Crashmoor
