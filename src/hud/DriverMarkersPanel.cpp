/*
 * Runs a pool of markers over the cars of everyone in the ranking except the player. StartSequence
 * waits for the table, then fills the driver lists; CheckNewMarkers hands out markers on a timer,
 * and UpdateMarkers places, ranks and draws them on every running frame. Two sets of vectors go in
 * step: _drivers, _nameWidths and _carTrackStatus share the driver's index, while _activeMarkers,
 * _activeDriverIndex and _placed share the marker's. _activeDriverIndex links the two, and Release
 * uses it to make a driver eligible again.
 */
#include "hud/DriverMarkersPanel.h"

#include "damage/HPModule.h"
#include "drivers/ButtonZone.h"
#include "drivers/PlayerController.h"
#include "hud/DriverMarker.h"
#include "hud/HudLayout.h"
#include "hud/HudVisibility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualJoystick.h"
#include "scoring/HitsTable.h"
#include "session/GameManager.h"
#include "uikit/FlagDesign.h"
#include "vehicle/CarBehaviourScript.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Crashmoor {
namespace {
// The player's car as seen on screen: a disc round its middle of about this many metres.
constexpr float PLAYER_CAR_RADIUS = 1.6f;
constexpr float PLAYER_CAR_MIDDLE = 0.6f; // metres above its origin
constexpr float NAME_MEASURE_HEIGHT = 40.0f; // pixels: names are measured at this height
} // namespace

void DriverMarkersPanel::Describe(Fields<DriverMarkersPanel>& f) {
    CM_FIELD(f, _markerTemplate);
    CM_FIELD(f, _maxVisibilityDistance);
    CM_FIELD(f, _updateTime);
    CM_FIELD(f, _markerHeight);
    CM_FIELD(f, _keepOff);
}

float DriverMarkersPanel::DistanceFraction(const Vector3& carPosition, const Vector3& cameraPosition, const Vector3& cameraForward,
                                           float maxVisibilityDistance, bool strictlyAhead) {
    const Vector3 v = carPosition - cameraPosition;
    const float ahead = glm::dot(v, cameraForward);
    // The test differs for a car exactly abreast, where ahead is 0: CheckNewMarkers is strict and
    // gives it no marker, while Place is lenient and lets it keep the one it has.
    if (strictlyAhead ? ahead <= 0.0f : ahead < 0.0f) return -1.0f;
    // With a limit of 15 m, a car 6 m away gives 0.4 and one at 15 m gives -1. A limit of zero or
    // less yields 2, which the next line turns into -1, so nothing is shown and nothing is divided
    // by zero.
    const float pc = maxVisibilityDistance > 0.0f ? glm::length(v) / maxVisibilityDistance : 2.0f;
    return pc < 1.0f ? pc : -1.0f;
}

bool DriverMarkersPanel::Covers(const Vector2& markerCenter, const Vector2& halfSize, const Vector2& carCenter, float carRadius) {
    // Finds the box point nearest the disc's middle and compares squared lengths. Take a box
    // centred at (100, 100) with half size (50, 10) and a disc at (170, 100) of radius 25: the
    // nearest point is (150, 100), 20 away, and 400 < 625, so it is covered. A disc centred inside
    // the box gives distance zero.
    const Vector2 nearest = glm::clamp(carCenter, markerCenter - halfSize, markerCenter + halfSize);
    const Vector2 d = carCenter - nearest;
    return glm::dot(d, d) < carRadius * carRadius;
}

void DriverMarkersPanel::Start() { StartRoutine(StartSequence(), "driver markers start"); }

Routine DriverMarkersPanel::StartSequence() {
    auto tableReady = [] {
        Ref<HitsTable> t = HitsTable::Instance();
        return t && t->IsReady();
    };
    co_await WaitUntil(tableReady);
    Ref<HitsTable> table = HitsTable::Instance();
    if (!table) co_return;
    const auto& rating = table->Rating();
    _carsCount = std::max(0, static_cast<int>(rating.size()) - 1);
    _drivers.clear();
    _nameWidths.clear();
    const bool drawn = GetWorld().GetSystem<RenderSystem>() != nullptr;
    for (const HitsTable::Participant* p : rating)
        if (!p->IsPlayer) {
            _drivers.push_back(p->BehaviourScript);
            FlagDesign::Load(p->Person.Country); // looked up now, not when a marker first shows it
            // Measured now too (a marker shrinks a long name to fit), not in the middle of play;
            // only where the fight is drawn (headless there is no font to measure with).
            _nameWidths.push_back(drawn ? Text::MeasureWidth(p->Person.Name, NAME_MEASURE_HEIGHT) / NAME_MEASURE_HEIGHT : 0.0f);
        }
    _carTrackStatus.assign(_drivers.size(), false);
    _activeMarkers.reserve(_drivers.size());
    _activeDriverIndex.reserve(_drivers.size());
    _disabledMarkers.reserve(_drivers.size());
    _placed.reserve(_drivers.size());
    _order.reserve(_drivers.size());
    _checkTimer = 0.0f;
    _isReady = true;
    if (Ref<GameManager> manager = GameManager::Current()) {
        _sessionStarted = manager->SessionStarted();
        // The session may have begun while the routine was waiting, in which case a subscription
        // to the start event would come too late.
        if (_sessionStarted) FindControls();
        else _startSubscription = manager->OnSessionStartEvent.Subscribe([this] {
            _sessionStarted = true;
            FindControls();
        });
        _endSubscription = manager->OnSessionEndEvent.Subscribe([this] { _sessionStarted = false; });
    }
}

DriverMarker* DriverMarkersPanel::MarkerOf(const CarBehaviourScript& driver) const {
    for (const Ref<DriverMarker>& m : _activeMarkers)
        if (DriverMarker* marker = m.Get(); marker && marker->CarOwner().Get() == &driver) return marker;
    return nullptr;
}

DriverMarker* DriverMarkersPanel::TakeMarker() {
    while (!_disabledMarkers.empty()) {
        Ref<DriverMarker> m = _disabledMarkers.back();
        _disabledMarkers.pop_back();
        if (m) return m.Get();
    }
    if (!_markerTemplate) return nullptr;
    GameObject* made = Instantiate(GetWorld(), *_markerTemplate, &GetGameObject());
    return made ? made->GetComponentInChildren<DriverMarker>(true) : nullptr;
}

void DriverMarkersPanel::Update() {
    if (!_isReady || !_sessionStarted) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Vector3 p = camera->GetTransform().Position();
    const Vector3 f = camera->GetTransform().Forward();
    _checkTimer -= Time::DeltaTime();
    // The timer starts at 0, so the first running frame checks at once. Checking before
    // UpdateMarkers lets a new marker be placed in the frame it is handed out.
    if (_checkTimer <= 0.0f) {
        _checkTimer = _updateTime;
        CheckNewMarkers(p, f);
    }
    if (!_activeMarkers.empty()) UpdateMarkers(*camera, p, f);
    _activeMarkersCount = static_cast<int>(_activeMarkers.size());
    _disabledMarkersCount = static_cast<int>(_disabledMarkers.size());
}

void DriverMarkersPanel::CheckNewMarkers(const Vector3& p, const Vector3& f) {
    for (size_t i = 0; i < _drivers.size(); ++i) {
        if (_carTrackStatus[i]) continue;
        CarBehaviourScript* driver = _drivers[i].Get();
        if (!driver || driver->IsDead()) continue;
        CarController* car = driver->CarController().Get();
        if (!car) continue;
        if (HPModule* hp = HPModule::Of(*car); hp && hp->IsKilled()) continue;
        const float pc = DistanceFraction(car->GetTransform().Position(), p, f, _maxVisibilityDistance, true);
        if (pc < 0.0f) continue;
        DriverMarker* marker = TakeMarker();
        // Without a marker there is nothing to hand to the remaining drivers either, so the pass
        // ends; their status stays false and the next check tries them again.
        if (!marker) return;
        _activeMarkers.push_back(marker);
        _activeDriverIndex.push_back(static_cast<int>(i));
        _carTrackStatus[i] = true;
        marker->StartTracking(*driver, pc, i < _nameWidths.size() ? _nameWidths[i] : 0.0f);
    }
}

bool DriverMarkersPanel::KeepInside(const Vector2& point, const Vector2& halfSize, const UiRect& area, Vector2& placed) {
    // std::clamp needs lo <= hi. In an area 100 wide starting at 0, a half width of 60 gives lo 60
    // and hi 40, so the box is centred at 50.
    auto clamp = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
    // The point is the bottom middle of the box, so x keeps half a width from either side while y
    // keeps a full height from the top. With a half height of 20 and a top at 720, a point at 710
    // comes down to 680.
    placed = Vector2(clamp(point.x, area.min.x + halfSize.x, area.max.x - halfSize.x),
                     clamp(point.y, area.min.y, area.max.y - 2.0f * halfSize.y));
    // Judged on the original point, not on the slid one, which has just been moved inwards.
    return area.Contains(point);
}

bool DriverMarkersPanel::Overlaps(const Vector2& center, const Vector2& halfSize, const UiRect& control) {
    return center.x - halfSize.x < control.max.x && control.min.x < center.x + halfSize.x &&
           center.y - halfSize.y < control.max.y && control.min.y < center.y + halfSize.y;
}

void DriverMarkersPanel::FindControls() {
    _controls.clear();
    for (const ButtonZone* button : GetWorld().FindObjectsOfType<ButtonZone>())
        if (auto* rect = button->GetGameObject().GetComponent<RectTransform>()) _controls.emplace_back(rect);
    for (const VirtualJoystick* stick : GetWorld().FindObjectsOfType<VirtualJoystick>())
        if (auto* rect = stick->GetGameObject().GetComponent<RectTransform>()) _controls.emplace_back(rect);
}

bool DriverMarkersPanel::OverHud(const Vector2& center, const Vector2& half) const {
    for (const Ref<RectTransform>& control : _controls)
        if (const RectTransform* r = control.Get(); r && r->GetGameObject().IsLive() && Overlaps(center, half, r->Rect()))
            return true;
    for (const Ref<RectTransform>& panel : _keepOff)
        if (const RectTransform* r = panel.Get(); r && HudVisibility::IsSeen(r->GetGameObject()) && Overlaps(center, half, r->Rect()))
            return true;
    return false;
}

bool DriverMarkersPanel::Place(const Camera& camera, const Vector3& p, const Vector3& f, const DriverMarker& marker,
                               Placement& placed) const {
    CarController* car = marker.Target().Get();
    if (!car || !marker.StillTracking()) return false;
    const Vector3 carPos = car->GetTransform().Position();
    const float pc = DistanceFraction(carPos, p, f, _maxVisibilityDistance, false);
    if (pc < 0.0f) return false;
    const Vector3 s = camera.WorldToScreenPoint(carPos + Vec3::Up * _markerHeight);
    // A car right under the camera can be ahead while the point above it is not:
    // projected, that point would fling the marker across the screen.
    if (s.z <= camera.NearClip()) return false;
    // The marker's box hangs above its point (its pivot is its bottom edge).
    placed.distancePc = pc;
    // The box is the uncrowded one, so shrinking a crowded marker does not feed back into the next
    // frame's overlap test.
    placed.half = marker.ScreenHalfSizeAt(pc);
    const bool inSight = KeepInside(Vector2(s), placed.half, HudLayout::SafeArea(*this), placed.at);
    placed.center = placed.at + Vector2(0.0f, placed.half.y);
    placed.hidden = !inSight || OverHud(placed.center, placed.half);
    // RankCrowd sets this flag but does not clear it, and the slots in _placed are reused from
    // frame to frame, so it must be reset here.
    placed.crowded = false;
    return true;
}

void DriverMarkersPanel::RankCrowd(std::vector<Placement>& placed, std::vector<size_t>& order) {
    order.clear();
    for (size_t i = 0; i < placed.size(); ++i) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Equal distances fall back to the index, so two such markers hold a definite order
        // instead of swapping places.
        return placed[a].distancePc < placed[b].distancePc || (placed[a].distancePc == placed[b].distancePc && a < b);
    });
    for (size_t k = 0; k < order.size(); ++k) {
        Placement& m = placed[order[k]];
        if (m.hidden) continue;
        // Only nearer markers can crowd this one, and the loop stops at the first that does. A
        // nearer marker that is itself crowded still counts, with its full box; a hidden one does
        // not.
        for (size_t n = 0; n < k && !m.crowded; ++n) {
            const Placement& nearer = placed[order[n]];
            if (!nearer.hidden && Overlaps(m.center, m.half, UiRect{nearer.center - nearer.half, nearer.center + nearer.half}))
                m.crowded = true;
        }
    }
}

void DriverMarkersPanel::UpdateMarkers(const Camera& camera, const Vector3& p, const Vector3& f) {
    // Where the player's car is on screen, so no marker hides it.
    bool havePlayer = false;
    Vector2 playerCenter(0.0f);
    float playerRadius = 0.0f;
    if (Ref<PlayerController> player = PlayerController::Current())
        if (CarController* car = player->CarController().Get()) {
            const Vector3 middle = car->GetTransform().Position() + Vec3::Up * PLAYER_CAR_MIDDLE;
            const Vector3 s = camera.WorldToScreenPoint(middle);
            if (s.z > camera.NearClip()) {
                const Vector3 edge = camera.WorldToScreenPoint(middle + camera.GetTransform().Right() * PLAYER_CAR_RADIUS);
                havePlayer = true;
                playerCenter = Vector2(s);
                // The radius in pixels is the sideways shift of a point 1.6 m to the camera's
                // right: a middle at x 400 and an edge at 436 give 36.
                playerRadius = std::fabs(edge.x - s.x);
            }
        }
    Placement placement;
    // Goes backwards because Release erases entry k, which shifts only the entries already
    // visited.
    for (size_t k = _activeMarkers.size(); k-- > 0;) {
        const DriverMarker* marker = _activeMarkers[k].Get();
        if (!marker || !Place(camera, p, f, *marker, placement)) Release(k);
    }
    _placed.resize(_activeMarkers.size());
    for (size_t k = 0; k < _activeMarkers.size(); ++k) {
        // Releases may have shifted the indices, so the survivors are placed afresh into matching
        // slots. Each has just passed the same test with the same camera, so the result is not
        // checked.
        Place(camera, p, f, *_activeMarkers[k], _placed[k]);
        if (havePlayer && Covers(_placed[k].center, _placed[k].half, playerCenter, playerRadius)) _placed[k].hidden = true;
    }
    RankCrowd(_placed, _order);
    // Farthest first to the end of the list, so the nearest is drawn last, on top.
    for (size_t n = _order.size(); n-- > 0;) {
        const size_t k = _order[n];
        DriverMarker& marker = *_activeMarkers[k];
        const Placement& m = _placed[k];
        marker.TryUpdateVisibility(m.distancePc, m.at, m.hidden, m.crowded);
        // The marker may sit below the root of its instance, but the drawing order is set among
        // the panel's direct children, so this climbs to that level.
        GameObject* drawn = &marker.GetGameObject();
        while (drawn->Parent() && drawn->Parent() != &GetGameObject()) drawn = drawn->Parent();
        drawn->SetAsLastSibling();
    }
}

void DriverMarkersPanel::Release(size_t k) {
    const int driverIndex = _activeDriverIndex[k];
    // A driver that no longer exists keeps its true status, and CheckNewMarkers then goes on
    // skipping it.
    if (driverIndex >= 0 && static_cast<size_t>(driverIndex) < _carTrackStatus.size() && _drivers[driverIndex])
        _carTrackStatus[driverIndex] = false;
    if (DriverMarker* marker = _activeMarkers[k].Get()) {
        marker->Stop();
        _disabledMarkers.push_back(marker);
    }
    // Both lists lose the same position, or later markers would be paired with the wrong driver.
    _activeMarkers.erase(_activeMarkers.begin() + static_cast<long>(k));
    _activeDriverIndex.erase(_activeDriverIndex.begin() + static_cast<long>(k));
}

} // namespace Crashmoor
