/*
 * Plays one announcement at a time as a small state machine. A hit arrives through PlayerHitEvent
 * or a direct call, is turned into an icon kind, and the last Show overload resets the state and
 * the texts. From then on Update moves it, frame by frame, from Appearing through Show and Closing
 * back to Disabled. _animationProgress is shared: it times the icons' flight first and the hold
 * afterwards. Start must record the icons' landing places before the first flight moves them.
 */
#include "hud/HitAnnounceUI.h"

#include "hud/HudShape.h"
#include "hud/HudTexts.h"
#include "hud/RoundTimerUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scoring/HitsTable.h"
#include "session/RoundTimer.h"

namespace Crashmoor {

void HitAnnounceUI::TwoSprites::Describe(Fields<TwoSprites>& f) {
    CM_FIELD(f, A);
    CM_FIELD(f, B);
}

void HitAnnounceUI::IconSpawn::Describe(Fields<IconSpawn>& f) {
    CM_FIELD(f, Position);
    CM_FIELD(f, Rotation);
}

void HitAnnounceUI::Describe(Fields<HitAnnounceUI>& f) {
    CM_FIELD(f, _animationTime);
    CM_FIELD(f, _appearTimePc);
    CM_FIELD(f, _labelAppearPc);
    CM_FIELD(f, _labelAppearTime);
    CM_FIELD(f, _showTime);
    CM_FIELD(f, _disappearTime);
    CM_FIELD(f, _spawnPointA);
    CM_FIELD(f, _spawnPointB);
    CM_FIELD(f, _imageA);
    CM_FIELD(f, _imageB);
    CM_FIELD(f, _animationCurve);
    CM_FIELD(f, _mainCanvasGroup);
    CM_FIELD(f, _labelCanvasGroup);
    CM_FIELD(f, _label);
    CM_FIELD(f, _pointsLabel);
    CM_FIELD(f, _contentObject);
    CM_FIELD(f, _kissSprites);
    CM_FIELD(f, _tboneSprites);
    CM_FIELD(f, _shuntSprites);
    CM_FIELD(f, _simpleSprites);
}

HitAnnounceUI::CarCollisionIcon HitAnnounceUI::IconOf(RuckleCollisionType type) {
    switch (type) {
    case RuckleCollisionType::Shunt: return CarCollisionIcon::Shunt;
    case RuckleCollisionType::Kiss: return CarCollisionIcon::Kiss;
    case RuckleCollisionType::TBone: return CarCollisionIcon::TBone;
    // Kinds without an icon of their own become Denied, which SpritesOf in turn draws with
    // _simpleSprites.
    default: return CarCollisionIcon::Denied;
    }
}

const HitAnnounceUI::TwoSprites& HitAnnounceUI::SpritesOf(CarCollisionIcon icon) const {
    switch (icon) {
    case CarCollisionIcon::Kiss: return _kissSprites;
    case CarCollisionIcon::TBone: return _tboneSprites;
    case CarCollisionIcon::Shunt: return _shuntSprites;
    default: return _simpleSprites;
    }
}

void HitAnnounceUI::Start() {
    // Room for the longest words, made now rather than at the first hit.
    if (Text* t = _label.Get()) t->AssignText(t->GetText());
    // The authored positions are where the icons land. They are read before StartSequence can
    // subscribe to hits, because PlaceIcon overwrites anchoredPosition and a later read could take
    // a mid-flight point for home.
    if (RectTransform* a = _imageA.Get()) _homeA = a->anchoredPosition;
    if (RectTransform* b = _imageB.Get()) _homeB = b->anchoredPosition;
    StartRoutine(StartSequence(), "hit announcer start");
}

Routine HitAnnounceUI::StartSequence() {
    ShowContent(false);
    s_current = this;
    if (RoundTimerUI* clock = GetWorld().FindObjectOfType<RoundTimerUI>()) {
        // The wait also ends if the clock goes away meanwhile, which is why the clock is looked up
        // again afterwards instead of being used through the old pointer.
        auto ready = [clock = Ref<RoundTimerUI>(clock)] { return !clock || clock->IsReady(); };
        co_await WaitUntil(ready);
        RoundTimerUI* again = GetWorld().FindObjectOfType<RoundTimerUI>();
        if (again && again->RoundTimer()) {
            // The current state is read as well as the event subscribed to, since extra time may
            // have begun before this point, when nothing here was listening.
            _extraTimeActivated = again->RoundTimer()->ExtraTimeEnabled();
            _extraTimeSubscription = again->RoundTimer()->OnExtraTimeActivatedEvent.Subscribe([this] { _extraTimeActivated = true; });
        }
    }
    // Subscribed last, so hits that land while the clock is still getting ready are not announced.
    if (Ref<HitsTable> table = HitsTable::Instance())
        _hitSubscription = table->PlayerHitEvent.Subscribe([this](const CarCollisionResult& r) { Show(r); });
}

void HitAnnounceUI::OnDestroy() {
    // A newer announcer may have put itself into s_current in its own StartSequence; that one must
    // stay published.
    if (s_current.Get() == this) s_current = nullptr;
}

void HitAnnounceUI::Show(const CarCollisionResult& result) { Show(IconOf(result.RuckleCollisionType), result.Splash, result.Score); }

void HitAnnounceUI::Show(RuckleCollisionType type, std::string_view label, int score) { Show(IconOf(type), label, score); }

void HitAnnounceUI::Show(CarCollisionIcon icon, std::string_view label, int score) {
    // For the same kind while still up, the words, the points and both alphas are left as they
    // are: +150 followed by a hit worth 100 keeps reading +150. The main alpha climbs again from
    // its present value, even out of Closing.
    if (_status != Status::Disabled && icon == _currentIcon) {
        _status = Status::Appearing;
        SetIcon(icon);
        _animationProgress = 0.0f;
        _isAnimating = true;
        return;
    }
    _status = Status::Appearing;
    // Both groups are cleared before the texts change, so the new words do not flash up at the old
    // alpha. ShowContent(true) leaves the alpha alone; Update raises it.
    SetLabelAlpha(0.0f);
    SetMainAlpha(0.0f);
    _animationProgress = _labelAppearProgress = 0.0f;
    _isAnimating = true;
    _labelAnimation = false;
    if (Text* t = _label.Get()) t->AssignText(label);
    if (Text* t = _pointsLabel.Get()) t->SetText(HudTexts::PointsText(score, _extraTimeActivated));
    ShowContent(true);
    SetIcon(icon);
}

void HitAnnounceUI::SetIcon(CarCollisionIcon icon) {
    _currentIcon = icon;
    const TwoSprites& pair = SpritesOf(icon);
    if (RectTransform* a = _imageA.Get())
        if (auto* shape = a->GetComponent<HudShape>()) shape->SetDesign(pair.A);
    if (RectTransform* b = _imageB.Get())
        if (auto* shape = b->GetComponent<HudShape>()) shape->SetDesign(pair.B);
}

void HitAnnounceUI::PlaceIcon(const Ref<RectTransform>& image, const IconSpawn& spawn, const Vector2& home, float a) {
    RectTransform* rect = image.Get();
    if (!rect) return;
    const float t = Clamp01(a);
    // The clamp cuts off any overshoot of the curve. With a spawn offset of 200 and a = 0.25 the
    // icon sits 150 from home with a quarter of its turn done; at 1 it is home and upright.
    rect->anchoredPosition = home + Vector2(spawn.Position) * (1.0f - t);
    rect->GetTransform().SetLocalRotation(glm::slerp(spawn.Rotation, QuatIdentity, t));
}

void HitAnnounceUI::Update() {
    const float dt = Time::DeltaTime();
    // Step for a run from 0 to 1 lasting `seconds`: a 0.02 s frame and 0.5 s give 0.04, so 25
    // frames. Zero or negative durations become a microsecond, which avoids dividing by zero and
    // ends the run within one ordinary frame.
    auto rate = [dt](float seconds) { return dt / (seconds > 0.0f ? seconds : 1e-6f); };
    switch (_status) {
    case Status::Disabled: return;
    case Status::Appearing: {
        if (_isAnimating) {
            SetMainAlpha(MoveTowards(MainAlpha(), 1.0f, rate(_animationTime * _appearTimePc)));
            _animationProgress = MoveTowards(_animationProgress, 1.0f, rate(_animationTime));
            const float a = _animationCurve.Evaluate(_animationProgress);
            PlaceIcon(_imageA, _spawnPointA, _homeA, a);
            PlaceIcon(_imageB, _spawnPointB, _homeB, a);
            if (_animationProgress >= 1.0f) _isAnimating = false;
        }
        if (!_labelAnimation) {
            // Once the flight has come far enough, control drops out of this block and the words
            // start to fade in during the same frame.
            if (_animationProgress >= _labelAppearPc) _labelAnimation = true;
            else {
                if (_animationProgress >= 1.0f && _labelAppearProgress >= 1.0f) _status = Status::Closing;
                return;
            }
        }
        _labelAppearProgress = MoveTowards(_labelAppearProgress, 1.0f, rate(_labelAppearTime));
        SetLabelAlpha(_labelAppearProgress);
        if (_labelAppearProgress >= 1.0f) {
            _labelAnimation = false;
            _status = Status::Show;
            // Back to zero because the Show state counts its hold with the same variable.
            _animationProgress = 0.0f;
        }
        return;
    }
    case Status::Show:
        _animationProgress = MoveTowards(_animationProgress, 1.0f, rate(_showTime));
        if (_animationProgress >= 1.0f) _status = Status::Closing;
        return;
    case Status::Closing:
        SetMainAlpha(MoveTowards(MainAlpha(), 0.0f, rate(_disappearTime)));
        if (MainAlpha() <= 0.0f) {
            // From Disabled the next hit takes the full restart in Show, even when it is of the
            // same kind.
            _status = Status::Disabled;
            ShowContent(false);
        }
        return;
    }
}

float HitAnnounceUI::MainAlpha() const {
    if (const CanvasGroup* g = _mainCanvasGroup.Get()) return g->Alpha();
    // Without a group the stored copy carries the fade, so Closing still reaches 0 and ends.
    return _mainAlpha;
}

void HitAnnounceUI::SetMainAlpha(float a) {
    _mainAlpha = Clamp01(a);
    if (CanvasGroup* g = _mainCanvasGroup.Get()) g->SetAlpha(a);
}

void HitAnnounceUI::SetLabelAlpha(float a) {
    if (CanvasGroup* g = _labelCanvasGroup.Get()) g->SetAlpha(a);
}

// The content stays active: hidden, it is transparent (its group's alpha is 0 whenever the
// announcer is disabled), so an announcement costs no object activation mid-fight.
void HitAnnounceUI::ShowContent(bool show) {
    if (!show) SetMainAlpha(0.0f);
}

} // namespace Crashmoor
