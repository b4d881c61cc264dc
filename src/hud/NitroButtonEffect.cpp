/*
 * Drives the nitro button's fill bar and rings from the booster's state. Each Update first goes
 * through Bind, which finds the booster once the player exists, then reads the tank value and
 * burning flag and applies them to the bar and each ring. RingColor and RingScale compute a ring's
 * look from their arguments alone, whereas rotation builds up on the ring's transform from frame
 * to frame.
 */
#include "hud/NitroButtonEffect.h"

#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Image.h"
#include "session/GameManager.h"
#include "vehicle/NitroBooster.h"

#include <cmath>

namespace Crashmoor {

void NitroButtonEffect::EffectCircle::Describe(Fields<EffectCircle>& f) {
    CM_FIELD(f, Image);
    CM_FIELD(f, Rect);
    CM_FIELD(f, NormalColor);
    CM_FIELD(f, ActiveColor);
    CM_FIELD(f, AlphaMin);
    CM_FIELD(f, AlphaMax);
    CM_FIELD(f, ScaleMin);
    CM_FIELD(f, ScaleMax);
    CM_FIELD(f, ScaleActiveMultiplier);
    CM_FIELD(f, RotationSpeedEuler);
    CM_FIELD(f, ScaleFrequency);
}

void NitroButtonEffect::Describe(Fields<NitroButtonEffect>& f) {
    CM_FIELD(f, _circles);
    CM_FIELD(f, _fillBar);
}

Color NitroButtonEffect::RingColor(const EffectCircle& c, float f, bool active) {
    if (active) return c.ActiveColor;
    Color color = c.NormalColor;
    color.a = Lerp(c.AlphaMin, c.AlphaMax, f);
    return color;
}

// ScaleFrequency is the seconds from smallest to largest, so a full swell and shrink takes twice
// that. With a period of 1, sizes 1.0 to 1.1 and a multiplier of 1, t = 2.5 wraps to 0.5, smooths
// to 0.5 and gives 1.05. A period of zero or less counts as 1, which avoids dividing by zero.
float NitroButtonEffect::RingScale(const EffectCircle& c, double t) {
    const double period = c.ScaleFrequency > 0.0f ? c.ScaleFrequency : 1.0;
    const double v = std::fmod(t / period, 2.0);
    const float pingPong = static_cast<float>(v < 1.0 ? v : 2.0 - v);
    const float s = pingPong * pingPong * (3.0f - 2.0f * pingPong); // smooth step
    return (c.ScaleMin + (c.ScaleMax - c.ScaleMin) * s) * c.ScaleActiveMultiplier;
}

// The booster lives on the player's driver, which may appear after the HUD.
bool NitroButtonEffect::Bind() {
    if (_bound) return true;
    Ref<PlayerController> player = PlayerController::Current();
    if (!player) return false;
    // Set before the search, so the world is searched just once. Later calls return true even if
    // no booster was found, which is why Update checks the reference again.
    _bound = true;
    _nitroBooster = GetWorld().FindObjectOfType<NitroBooster>();
    if (!_nitroBooster) GetWorld().Destroy(this);
    return static_cast<bool>(_nitroBooster);
}

void NitroButtonEffect::Update() {
    if (!Bind()) return;
    NitroBooster* booster = _nitroBooster.Get();
    if (!booster) return;
    const float f = booster->NitroValue();
    if (Image* fill = _fillBar.Get()) fill->SetFillAmount(f);
    const float dt = Time::DeltaTime();
    const double t = Time::Now();
    const bool active = booster->IsNitroEnabled();
    // The rings belong to the nitro button, which the round's controls show only once it runs.
    const Ref<GameManager> manager = GameManager::Current();
    const bool shown = manager && manager->SessionStarted();
    for (EffectCircle& c : _circles) {
        GameObject* ring = c.Rect.Get();
        if (!ring) continue;
        Transform& tr = ring->GetTransform();
        // Scaled by the frame time, so the speed does not depend on the frame rate: 90 degrees per
        // second over 0.02 s adds 1.8 degrees.
        tr.SetLocalRotation(AngleAxis(c.RotationSpeedEuler * dt, Vec3::Forward) * tr.LocalRotation());
        if (Graphic* g = c.Image.Get()) g->SetColor(shown ? RingColor(c, f, active) : Color(0.0f));
        tr.SetLocalScale(Vector3(RingScale(c, t)));
    }
}

} // namespace Crashmoor
