#pragma once
// HitAnnounceUI: the announcement of the player's scoring hits — two car icons of the hit's
// kind fly in from the sides and land together, then the hit's words and points fade in
// under them, stay a second and the whole fades out.
//
// Timeline with the defaults: fades in within 0.05 s, the icons land after 0.5 s, the words
// start at 0.35 s and are full at 0.65 s, everything stays 1 s, then fades out in 0.5 s. A
// hit of another kind restarts it all from the beginning at any moment; a hit of the same
// kind while it shows only restarts the icons' flight and keeps the words and points it
// shows (two quick side swipes read as one). Points are doubled from the moment the round
// timer raises extra time. Listens to HitsTable::PlayerHitEvent; one per fight HUD,
// published as Current from its start until it is destroyed. Hidden, its content is
// transparent rather than inactive (announcing allocates nothing).

#include "damage/CarCollisionResult.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/resources/AnimationCurve.h"

#include <string>
#include <string_view>

namespace Crashmoor {

template <class T>
class Fields;
class HudShape;
class CanvasGroup;
class Text;
class RectTransform;

class HitAnnounceUI : public Component {
public:
    enum class Status : uint8_t { Disabled = 0, Appearing = 1, Show = 2, Closing = 3 };
    enum class CarCollisionIcon : uint8_t { Simple = 0, Kiss = 1, TBone = 2, Shunt = 3, Denied = 4 };
    // The two icon designs of a kind (HudShape designs), A for image A, B for image B.
    struct TwoSprites {
        std::string A;
        std::string B;
        static void Describe(Fields<TwoSprites>& f);
    };

    // Where an icon starts its flight: an offset from where it lands (reference pixels) and a
    // turn about the screen axis.
    struct IconSpawn {
        Vector3 Position{0.0f};
        Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        static void Describe(Fields<IconSpawn>& f);
    };

    static Ref<HitAnnounceUI> Current() { return s_current; }
    static CarCollisionIcon IconOf(RuckleCollisionType type);

    void Show(const CarCollisionResult& result);
    void Show(RuckleCollisionType type, std::string_view label, int score);
    void Show(CarCollisionIcon icon, std::string_view label, int score);

    Status GetStatus() const { return _status; }
    CarCollisionIcon CurrentIcon() const { return _currentIcon; }
    bool ExtraTimeActivated() const { return _extraTimeActivated; }
    const TwoSprites& SpritesOf(CarCollisionIcon icon) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(Fields<HitAnnounceUI>& f);

private:
    Routine StartSequence();
    void SetIcon(CarCollisionIcon icon);
    void PlaceIcon(const Ref<RectTransform>& image, const IconSpawn& spawn, const Vector2& home, float a);
    float MainAlpha() const;
    void SetMainAlpha(float a);
    void SetLabelAlpha(float a);
    void ShowContent(bool show);

    float _animationTime = 0.5f;   // seconds, the icons' flight
    float _appearTimePc = 0.1f;    // of the flight, to fade in
    float _labelAppearPc = 0.7f;   // of the flight, when the words start
    float _labelAppearTime = 0.3f; // seconds
    float _showTime = 1.0f;        // seconds
    float _disappearTime = 0.5f;   // seconds
    IconSpawn _spawnPointA;
    IconSpawn _spawnPointB;
    Ref<RectTransform> _imageA;
    Ref<RectTransform> _imageB;
    AnimationCurve _animationCurve;
    Ref<CanvasGroup> _mainCanvasGroup;
    Ref<CanvasGroup> _labelCanvasGroup;
    Ref<Text> _label;
    Ref<Text> _pointsLabel;
    Ref<GameObject> _contentObject;
    TwoSprites _kissSprites{"car_right", "car_left"};
    TwoSprites _tboneSprites{"car_right", "car_up"};
    TwoSprites _shuntSprites{"car_right", "car_right"};
    TwoSprites _simpleSprites{"car_right", "star"};

    Status _status = Status::Disabled;
    CarCollisionIcon _currentIcon = CarCollisionIcon::Simple;
    bool _isAnimating = false;
    bool _labelAnimation = false;
    bool _extraTimeActivated = false;
    float _animationProgress = 0.0f;
    float _labelAppearProgress = 0.0f;
    Vector2 _homeA{0.0f};
    Vector2 _homeB{0.0f};
    float _mainAlpha = 0.0f;
    Subscription _extraTimeSubscription;
    Subscription _hitSubscription;

    static inline Ref<HitAnnounceUI> s_current;
};

} // namespace Crashmoor
