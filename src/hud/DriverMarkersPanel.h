#pragma once
// DriverMarkersPanel: decides which computer drivers' cars carry a marker and places the
// markers each frame, while the session runs.
//
// A car gets a marker when it is in front of the camera and nearer than
// `_maxVisibilityDistance`; cars without one are examined only every `_updateTime` seconds,
// so a car entering the view gets its marker at most that much later. A marker is released
// in the very frame its car passes behind the camera, goes out of range or is wrecked.
// Markers sit `_markerHeight` metres above their car; a marker whose point is not in front
// of the camera (a car just under it) is released like one behind it. Released markers are pooled and reused
// before a new one is made from `_markerTemplate`.
// A marker that would cover the player's own car on screen is hidden for as long as it does
// (the player must always see their car), and tracking goes on. A marker near the screen's
// edge is slid inwards so that it is seen whole inside the safe area, never cut by the edge
// or hidden in a notch; one whose car is seen outside the safe area is hidden the same way,
// and so is one that would lie under an on-screen control (a button or the stick, found when
// the session starts), where it could not be read. The HUD's panels named in `_keepOff`
// (the live standings, the hit plank) are kept clear the same way while they are shown.
//
// In a crowd the nearest car's marker is read first: each frame the shown markers are
// ranked by distance and drawn nearest on top; a marker whose box overlaps the box of a
// nearer car's shown marker is crowded — drawn at DriverMarker::CROWDED_ALPHA of its
// opacity and CROWDED_SCALE of its size — so the nearest health bar is the one plainly seen.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/UiRect.h"

#include <memory>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class Template;
class CarBehaviourScript;
class Camera;
class DriverMarker;
class RectTransform;

class DriverMarkersPanel : public Component {
public:
    // What a marker is given for a car at `carPosition` seen from the camera at `cameraPosition`
    // looking along `cameraForward`: the distance fraction, or a negative value when the car
    // is behind the camera (`strictlyAhead`: exactly abreast counts as behind) or out of range.
    static float DistanceFraction(const Vector3& carPosition, const Vector3& cameraPosition, const Vector3& cameraForward,
                                  float maxVisibilityDistance, bool strictlyAhead);
    // Whether a marker at `markerCenter` with `halfSize` (pixels) covers a car seen at
    // `carCenter` with `carRadius` pixels.
    static bool Covers(const Vector2& markerCenter, const Vector2& halfSize, const Vector2& carCenter, float carRadius);
    // Where a marker whose point (the middle of its bottom edge) would be at `point` is put so
    // that its box (`halfSize` pixels) is seen whole inside `area` (the screen's safe area):
    // slid in from a side or down from the top (a box wider than the area is centred on it).
    // False when the point itself is outside the area: the car is out of sight (beside the
    // view, in a notch, or under the screen's bottom edge, right below the camera) and its
    // marker is not shown.
    static bool KeepInside(const Vector2& point, const Vector2& halfSize, const UiRect& area, Vector2& placed);
    // Whether a marker box (`center`, `halfSize`, pixels) lies over a control's rectangle.
    static bool Overlaps(const Vector2& center, const Vector2& halfSize, const UiRect& control);

    // A marker as placed this frame, for ranking the crowd.
    struct Placement {
        float distancePc = 0.0f;
        Vector2 at{0.0f};     // its point (the middle of its bottom edge), pixels
        Vector2 center{0.0f}; // its box, pixels
        Vector2 half{0.0f};
        bool hidden = false;
        bool crowded = false;
    };
    // Fills `order` with the indices of `placed` nearest first and marks every shown marker
    // whose box overlaps a nearer shown marker's box as crowded. Allocates nothing once
    // `order` has room.
    static void RankCrowd(std::vector<Placement>& placed, std::vector<size_t>& order);

    bool IsReady() const { return _isReady; }
    float MaxVisibilityDistance() const { return _maxVisibilityDistance; }
    int ActiveMarkersCount() const { return _activeMarkersCount; }
    int DisabledMarkersCount() const { return _disabledMarkersCount; }
    // The active marker of `driver`, or null.
    DriverMarker* MarkerOf(const CarBehaviourScript& driver) const;

    void Start() override;
    void Update() override;
    static void Describe(Fields<DriverMarkersPanel>& f);

private:
    Routine StartSequence();
    void CheckNewMarkers(const Vector3& p, const Vector3& f);
    void UpdateMarkers(const Camera& camera, const Vector3& p, const Vector3& f);
    void Release(size_t activeIndex);
    void FindControls();
    // Where the marker would go this frame; false when its car is out of its reach (behind,
    // beyond the distance, gone or killed): then the marker is released.
    bool Place(const Camera& camera, const Vector3& p, const Vector3& f, const DriverMarker& marker, Placement& placed) const;
    bool OverHud(const Vector2& center, const Vector2& half) const;
    DriverMarker* TakeMarker();

    std::shared_ptr<const Template> _markerTemplate;
    float _maxVisibilityDistance = 15.0f; // metres
    float _updateTime = 1.0f;             // seconds
    float _markerHeight = 5.0f;           // metres above the car
    std::vector<Ref<RectTransform>> _keepOff; // HUD panels no marker is drawn over while shown

    bool _isReady = false;
    bool _sessionStarted = false;
    float _checkTimer = 0.0f;
    int _carsCount = 0;
    std::vector<Ref<CarBehaviourScript>> _drivers;
    std::vector<bool> _carTrackStatus;
    std::vector<float> _nameWidths; // each driver's name drawn one pixel high (pixels)
    std::vector<Ref<RectTransform>> _controls; // the on-screen controls markers keep off
    std::vector<Ref<DriverMarker>> _activeMarkers;
    std::vector<int> _activeDriverIndex;
    std::vector<Ref<DriverMarker>> _disabledMarkers;
    std::vector<Placement> _placed; // this frame's, one for each active marker
    std::vector<size_t> _order;
    int _activeMarkersCount = 0;
    int _disabledMarkersCount = 0;
    Subscription _startSubscription;
    Subscription _endSubscription;
};

} // namespace Crashmoor
