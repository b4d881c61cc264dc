/*
 * Drives a speed needle, a target arrow and one counter slot. Prepare must come first: it caches
 * the player's car, its top speed and the screen width, and Update returns at once until it has
 * run. Prepare also hides the arrow, so a target set through ActivateQuestArrow before it is kept,
 * but the arrow stays hidden until the next activation.
 */
#include "hud/MainIndicator.h"

#include "drivers/PlayerController.h"
#include "hud/HudLayout.h"
#include "hud/HudShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/CarController.h"

#include <cmath>

namespace Crashmoor {

void MainIndicator::Describe(Fields<MainIndicator>& f) {
    CM_FIELD(f, _speedIndicator);
    CM_FIELD(f, _questArrow);
    CM_FIELD(f, _questArrowFwd_tx);
    CM_FIELD(f, _questArrowBack_tx);
    CM_FIELD(f, _counterA);
    CM_FIELD(f, _questArrowRadius);
}

// Height is dropped, so slopes do not change the heading. A flat vector of almost no length has no
// direction; the result is then 0, straight ahead.
float MainIndicator::HeadingTo(const Vector3& cameraForward, const Vector3& toTarget) {
    const Vector3 a(cameraForward.x, 0.0f, cameraForward.z), b(toTarget.x, 0.0f, toTarget.z);
    if (glm::dot(a, a) < 1e-9f || glm::dot(b, b) < 1e-9f) return 0.0f;
    return SignedAngle(a, b, Vec3::Up);
}

void MainIndicator::Prepare() {
    s_current = this;
    if (Ref<PlayerController> p = PlayerController::Current()) _car = p->CarController();
    // A car without a positive top speed counts as 1, which keeps the division in Update finite.
    if (CarController* car = _car.Get()) _maxSpeed = car->MaxSpeed() > 0.0f ? car->MaxSpeed() : 1.0f;
    _screenWidth = HudLayout::ScreenSize().x;
    if (GameObject* arrow = _questArrow.Get()) arrow->SetActive(false);
    if (Counter* c = _counterA.Get()) c->Prepare();
    _prepared = true;
}

void MainIndicator::OnDestroy() {
    // Another indicator may have taken over s_current by now, and its entry must survive this
    // one's end.
    if (s_current.Get() == this) s_current = nullptr;
}

void MainIndicator::ActivateQuestArrow(Ref<GameObject> target) {
    _target = std::move(target);
    if (GameObject* arrow = _questArrow.Get()) arrow->SetActive(static_cast<bool>(_target));
}

void MainIndicator::DeactivateQuestArrow() { ActivateQuestArrow(nullptr); }

// The returned id is what StopCounter checks. A stop raises the stored id, so a second stop with
// the old one does nothing.
int MainIndicator::AddCounter(CounterType type, int maxStars, std::function<float()> getValFunc) {
    if (Counter* c = _counterA.Get()) c->Activate(type, maxStars, std::move(getValFunc));
    return _counterAID;
}

void MainIndicator::StopCounter(int cid) {
    if (cid != _counterAID) return;
    if (Counter* c = _counterA.Get()) c->Stop();
    ++_counterAID;
}

void MainIndicator::Update() {
    if (!_prepared) return;
    // Speed above the cached maximum is capped, so the needle stops at the end of the dial.
    if (GameObject* needle = _speedIndicator.Get())
        if (CarController* car = _car.Get())
            needle->GetTransform().SetLocalRotation(
                glm::slerp(_speedometrMinRot, _speedometrMaxRot, std::min(car->Speed() / _maxSpeed, 1.0f)));
    GameObject* arrow = _questArrow.Get();
    GameObject* target = _target.Get();
    Camera* camera = Camera::Main();
    if (!arrow || !target || !camera) return;
    const Transform& ct = camera->GetTransform();
    const Vector3 toTarget = target->GetTransform().Position() - ct.Position();
    const float d = HeadingTo(ct.Forward(), toTarget);
    auto* rect = arrow->GetComponent<RectTransform>();
    auto* shape = arrow->GetComponent<HudShape>();
    // Ahead, the offset is the radius turned by the heading. On a screen 1280 pixels wide with
    // radius 110, heading 0 puts the arrow at (640, 110) and heading 90 at (750, 0).
    if (std::fabs(d) <= 90.0f) {
        const Quaternion turn = AngleAxis(-d, Vec3::Forward);
        const Vector3 offset = turn * Vector3(0.0f, _questArrowRadius, 0.0f);
        if (rect) HudLayout::PlaceAtScreenPoint(*rect, Vector2(_screenWidth * 0.5f + offset.x, offset.y));
        arrow->GetTransform().SetLocalRotation(turn);
        if (shape) shape->SetDesign(_questArrowFwd_tx);
    } else {
        // Behind, the sideways part of the heading alone moves the arrow, so it slides along the
        // bottom edge towards the centre as the target nears straight behind.
        const Vector3 side = AngleAxis(d, Vec3::Up) * Vec3::Forward;
        if (rect) HudLayout::PlaceAtScreenPoint(*rect, Vector2(_screenWidth * 0.5f + _questArrowRadius * side.x, 0.0f));
        arrow->GetTransform().SetLocalRotation(QuatIdentity);
        if (shape) shape->SetDesign(_questArrowBack_tx);
    }
}

} // namespace Crashmoor
