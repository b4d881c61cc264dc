/*
 * Shows one splash at a time on two text planks. i_Play sets the labels and starts the timer and
 * the animator, and CanShowSplash refuses another splash until Update has run the timer down. The
 * clip time and the animator's own duration are separate values.
 */
#include "hud/PlankedSplash.h"

#include "hud/HudVisibility.h"
#include "hud/PlankSplashAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"

namespace Crashmoor {

void PlankedSplash::Describe(Fields<PlankedSplash>& f) {
    CM_FIELD(f, _clipTime);
    CM_FIELD(f, _animator);
    CM_FIELD(f, _contentObject);
    CM_FIELD(f, _mainSplash);
    CM_FIELD(f, _pointsSplash);
}

const std::string& PlankedSplash::ShownLabel() const { return _shown; }

void PlankedSplash::Start() {
    AnimatedSplash::Start();
    _shown.reserve(48);
    if (Text* t = _mainSplash.Get()) t->AssignText(t->GetText());
    if (Text* t = _pointsSplash.Get()) t->AssignText(t->GetText());
    HudVisibility::SetShown(_contentObject.Get(), false);
}

void PlankedSplash::i_Play(const SplashInfo& splash) {
    // The content object stays shown between splashes, so the flag spares a SetShown call for the
    // later ones.
    if (!_isVisible) {
        HudVisibility::SetShown(_contentObject.Get(), true);
        _isVisible = true;
    }
    if (Text* t = _mainSplash.Get()) t->AssignText(splash.MainLabel);
    if (Text* t = _pointsSplash.Get()) t->AssignText(splash.PointsLabel);
    _shown.assign(splash.MainLabel);
    _isPlaying = true;
    _splashTimer = _clipTime;
    if (PlankSplashAnimator* animator = _animator.Get()) {
        animator->Play();
        // Poses the planks at progress 0 right away; otherwise the last pose of the previous
        // splash could appear with the new words.
        animator->Step(0.0f);
    }
}

void PlankedSplash::Update() {
    if (_isPlaying) {
        _splashTimer = MoveTowards(_splashTimer, 0.0f, Time::DeltaTime());
        if (_splashTimer <= 0.0f) _isPlaying = false;
    }
    // Comes after the timer, so a clip that ends in this frame already leaves CanShowSplash true
    // for the base update.
    AnimatedSplash::Update();
}

void PlankedSplash::OnSessionEnd() {
    AnimatedSplash::OnSessionEnd();
    HudVisibility::SetShown(_contentObject.Get(), false);
    // Lets a later i_Play show the content again.
    _isVisible = false;
}

} // namespace Crashmoor
