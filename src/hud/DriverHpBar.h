#pragma once
// DriverHpBar: the small health bar of a driver marker. Damage drops the front bar at once
// and the yellow back bar follows it down; healing lifts the light-green back bar at once
// and the front bar follows it up — each move takes `_hpChangeTime` for a full bar. Fills
// are health fractions 0 .. 1 of the tracked car's HPModule, read after the frame's updates
// (markers take and drop cars all round long; listening to each car's health event would
// cost a subscription each time).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Crashmoor {

template <class T>
class Fields;
class Image;
class HPModule;

class DriverHpBar : public Component {
public:
    enum class Animation : uint8_t { None, Raising, Falling };

    void StartTracking(HPModule& hpModule);
    void StopTracking();
    void OnValueChanged(float x);

    bool IsTracking() const { return _isTracking; }
    Animation GetAnimation() const { return _animationHpIsRaising; }
    float Target() const { return _hpTarget; }

    // A bar made in code (tests, tools): its two images, and tracking without a module.
    void TEST_SetImages(Image* front, Image* back);
    void TEST_SetTracking(bool tracking) { _isTracking = tracking; }

    void LateUpdate() override;
    static void Describe(Fields<DriverHpBar>& f);

private:
    Ref<Image> _progressBar;
    Ref<Image> _backgroundProgressBar;
    float _hpChangeTime = 0.5f; // seconds for a full bar
    float _hpTarget = 1.0f;
    Color _damageColor{1.0f, 0.92f, 0.016f, 1.0f};
    Color _hpRestoreColor{0.5f, 1.0f, 0.5f, 1.0f};
    bool _isTracking = false;
    Animation _animationHpIsRaising = Animation::None;
    Ref<HPModule> _hpModule;
};

} // namespace Crashmoor
