#pragma once
// NitroButtonEffect: the nitro button's fill (the tank, 0 .. 1) and its turning, breathing
// rings: each ring turns at its own speed, glows `ActiveColor` while the nitro burns and
// otherwise shows `NormalColor` brighter as the tank fills, and swells and shrinks with its
// own period. It follows the player's NitroBooster; once the player's driver is there and
// has none, the effect removes itself. Until the round runs (the start prompt, the countdown)
// the rings are clear, as the button they ring is not shown yet.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class Graphic;
class NitroBooster;

class NitroButtonEffect : public Component {
public:
    struct EffectCircle {
        Ref<Graphic> Image;
        Ref<GameObject> Rect;
        Color NormalColor{1.0f};
        Color ActiveColor{1.0f, 0.6f, 0.1f, 1.0f};
        float AlphaMin = 0.2f;
        float AlphaMax = 1.0f;
        float ScaleMin = 1.0f;
        float ScaleMax = 1.1f;
        float ScaleActiveMultiplier = 1.0f;
        float RotationSpeedEuler = 90.0f; // degrees per second
        float ScaleFrequency = 1.0f;      // seconds
        static void Describe(Fields<EffectCircle>& f);
    };

    // A ring's colour and size at tank fill f (0 .. 1) and game time t.
    static Color RingColor(const EffectCircle& c, float f, bool active);
    static float RingScale(const EffectCircle& c, double t);

    void Update() override;
    static void Describe(Fields<NitroButtonEffect>& f);

private:
    bool Bind();

    std::vector<EffectCircle> _circles;
    Ref<Image> _fillBar;
    Ref<NitroBooster> _nitroBooster;
    bool _bound = false;
};

} // namespace Crashmoor
