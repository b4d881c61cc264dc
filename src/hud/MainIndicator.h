#pragma once
// MainIndicator: a speed needle with a direction arrow and a segment counter, for fight modes
// with a goal to reach (deliveries, races against the clock). It does nothing until Prepare(),
// which the round fight never calls; then the needle follows the player's speed over its top
// speed, and while a target is set the arrow at the bottom of the screen points at it: round
// the top of a circle of `_questArrowRadius` pixels when the target is ahead, flat at the
// side with the "behind" sprite when it is not.

#include "hud/Counter.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Crashmoor {

template <class T>
class Fields;
class CarController;
class Camera;
class HudShape;

class MainIndicator : public Component {
public:
    static Ref<MainIndicator> Current() { return s_current; }
    // The heading (degrees, positive to the right) from `cameraForward` to `toTarget`, both
    // taken flat.
    static float HeadingTo(const Vector3& cameraForward, const Vector3& toTarget);

    void Prepare();
    bool Prepared() const { return _prepared; }
    void ActivateQuestArrow(Ref<GameObject> target);
    void DeactivateQuestArrow();
    int AddCounter(CounterType type, int maxStars, std::function<float()> getValFunc);
    void StopCounter(int cid);

    void Update() override;
    void OnDestroy() override;
    static void Describe(Fields<MainIndicator>& f);

private:
    Ref<GameObject> _speedIndicator;
    Ref<GameObject> _questArrow;
    std::string _questArrowFwd_tx = "needle";
    std::string _questArrowBack_tx = "car_down";
    Ref<Counter> _counterA;
    float _questArrowRadius = 110.0f; // pixels
    Quaternion _speedometrMinRot = AngleAxis(90.0f, Vec3::Forward);
    Quaternion _speedometrMaxRot = AngleAxis(-90.0f, Vec3::Forward);
    int _counterAID = 1;

    bool _prepared = false;
    Ref<CarController> _car;
    float _maxSpeed = 1.0f;
    float _screenWidth = 1280.0f;
    Ref<GameObject> _target;

    static inline Ref<MainIndicator> s_current;
};

} // namespace Crashmoor
