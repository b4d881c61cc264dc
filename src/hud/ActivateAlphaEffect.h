#pragma once
// ActivateAlphaEffect: fades its canvas group in along an authored curve each time it is
// enabled (tutorial windows and hints appear this way). Over `_time` seconds the group's alpha
// follows `_animationCurve` from its start to its end (time 0..1); when the fade is done and
// `_destroyAfterEffect` is set the component removes itself, leaving the group as it ended.
// With no group set it fades the group on its own object; with none there either it only runs
// its clock.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/AnimationCurve.h"

namespace Crashmoor {

template <class T>
class Fields;
class CanvasGroup;

class ActivateAlphaEffect : public Component {
public:
    float Progress() const { return _progress; }

    void OnEnable() override;
    void Update() override;
    static void Describe(Fields<ActivateAlphaEffect>& f);

private:
    void SetAlpha(float alpha);

    Ref<CanvasGroup> _canvasGroup;
    AnimationCurve _animationCurve{{Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)}};
    bool _destroyAfterEffect = true;
    float _time = 1.0f;     // seconds
    float _progress = 1.0f; // 0 when the fade starts, 1 when it is done
};

} // namespace Crashmoor
