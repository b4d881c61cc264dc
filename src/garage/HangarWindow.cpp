/*
 * Runs the garage screen: it stands catalogue entries on a three-point turntable, turns the table
 * as the player browses and carries out buying and choosing. Show is the common step behind all of
 * this: it fills the view points through Place, then sets the buy button and lock overlay from the
 * saves. A swipe calls Show first and StartTurn after it, and Update moves the table while
 * _animate is set. _viewPointIndex ties the table's angle to the entry on display, so the two must
 * change together. The view points must exist before Place runs, which ShowPlayer takes care of.
 */
#include "garage/HangarWindow.h"

#include "common/Milestone.h"
#include "damage/ModelController.h"
#include "garage/BuyButton.h"
#include "garage/CarParametersWindow.h"
#include "paint/CarVisualSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ILeagueDataContainer.h"
#include "progress/LeagueSettings.h"
#include "progress/Saves.h"
#include "vehicle/ResourcesManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Crashmoor {

void HangarWindow::CarPosition::Describe(Fields<CarPosition>& f) {
    CM_FIELD(f, CarType);
    CM_FIELD(f, Cost);
    CM_FIELD(f, MinLeagueIndex);
    CM_FIELD(f, VisualSettings);
}

void HangarWindow::CarBlockingWindow::Describe(Fields<CarBlockingWindow>& f) {
    CM_FIELD(f, WindowObject);
    CM_FIELD(f, BlockLabel);
}

// The text is set before the overlay appears, so the name of a league shown earlier does not flash
// up on it.
void HangarWindow::CarBlockingWindow::ShowLabel(const std::string& s) const {
    if (BlockLabel) BlockLabel->SetText(s);
    if (WindowObject) WindowObject->SetActive(true);
}

void HangarWindow::CarBlockingWindow::Disable() const {
    if (WindowObject) WindowObject->SetActive(false);
}

void HangarWindow::Describe(Fields<HangarWindow>& f) {
    CM_FIELD(f, _circle);
    CM_FIELD(f, _carsList);
    CM_FIELD(f, _leftArrow);
    CM_FIELD(f, _rightArrow);
    CM_FIELD(f, _carViewObject);
    CM_FIELD(f, _animationTime);
    CM_FIELD(f, _buyButton);
    CM_FIELD(f, _carBlockingWindow);
    CM_FIELD(f, _carParametersWindow);
    CM_FIELD(f, _useButton);
    CM_FIELD(f, _returnButton);
}

void HangarWindow::Awake() {
    // View point 1 is the one whose rotation is identity, so a table that has not been turned
    // already has it in front.
    _viewPointIndex = 1;
    for (LoadedCar& car : _loadedCars) car = LoadedCar{};
    if (_useButton) _clicks.push_back(_useButton->OnClickEvent.Subscribe([this] { Button_Use(); }));
    if (_returnButton) _clicks.push_back(_returnButton->OnClickEvent.Subscribe([this] { Button_Return(); }));
    // The left arrow shows the previous model, as a drag to the right does.
    if (auto* left = _leftArrow ? _leftArrow->GetComponent<Button>() : nullptr)
        _clicks.push_back(left->OnClickEvent.Subscribe([this] { if (!_animate) SwipeLeft(); }));
    if (auto* right = _rightArrow ? _rightArrow->GetComponent<Button>() : nullptr)
        _clicks.push_back(right->OnClickEvent.Subscribe([this] { if (!_animate) SwipeRight(); }));
}

// View points.

GameObject* HangarWindow::GetViewPointHost(int x) const {
    if (x == 0) return _pointA.Get();
    if (x == 1) return _pointB.Get();
    return _pointC.Get();
}

// The view points form a ring, so the index wraps: right of 2 is 0, and left of 0 is 2.
int HangarWindow::GetViewPointIndexToRight(int x) { return x >= 2 ? 0 : x + 1; }
int HangarWindow::GetViewPointIndexToLeft(int x) { return x <= 0 ? 2 : x - 1; }

// The table's rotation cancels the angle at which CreateViewPoints placed the point: point 0 sits
// at -120 degrees, so a turn of +120 brings it to 0, the front. A change to either method needs
// the matching change in the other.
Quaternion HangarWindow::GetViewPointRotation(int x) {
    if (x == 1) return QuatIdentity;
    if (x == 0) return AngleAxis(VIEW_POINT_ANGLE, Vec3::Up);
    return AngleAxis(-VIEW_POINT_ANGLE, Vec3::Up);
}

void HangarWindow::CreateViewPoints() {
    // Without a turntable the points hang on the window's own object; models can still be placed,
    // but Update then has nothing to turn.
    GameObject* circle = _circle ? _circle.Get() : &GetGameObject();
    World& world = GetWorld();
    const Vector3 out(0.0f, 0.0f, VIEW_POINT_DISTANCE);
    GameObject* a = world.CreateObject("pointA");
    a->SetParent(circle, true);
    a->GetTransform().SetLocalPosition(AngleAxis(-VIEW_POINT_ANGLE, Vec3::Up) * out);
    GameObject* b = world.CreateObject("pointB");
    b->SetParent(circle, true);
    b->GetTransform().SetLocalPosition(out);
    b->GetTransform().SetLocalEulerAngles(Vector3(0.0f, -135.0f, 0.0f));
    GameObject* c = world.CreateObject("pointC");
    c->SetParent(circle, true);
    c->GetTransform().SetLocalPosition(AngleAxis(VIEW_POINT_ANGLE, Vec3::Up) * out);
    _pointA = a;
    _pointB = b;
    _pointC = c;
    _pointsCreated = true;
}

// Showing.

void HangarWindow::Activate() {
    BasicMenuWindow::Activate();
    ShowPlayer();
    Saves::SetMilestoneAchieved(Milestone::GarageOpened);
}

// Closing in mid-turn would leave the table between two points. It is snapped to the current view
// point because ShowPlayer reuses _viewPointIndex on reopening without starting a turn.
void HangarWindow::Deactivate() {
    _animate = false;
    _onTouch = false;
    _animationProgress = 0.0f;
    if (_circle) _circle->GetTransform().SetRotation(GetViewPointRotation(_viewPointIndex));
    if (_carViewObject) _carViewObject->SetActive(false);
    BasicMenuWindow::Deactivate();
}

void HangarWindow::ShowPlayer() {
    if (!_pointsCreated) CreateViewPoints();
    const CarType playerCar = Saves::LoadPlayerCarType();
    // The value -1 equals no entry's index, so with a saved car outside the catalogue Show labels
    // nothing as in use. If a car type is listed twice, the first entry wins.
    _playerCarIndex = -1;
    for (size_t i = 0; i < _carsList.size(); ++i) {
        if (_carsList[i].CarType == playerCar) {
            _playerCarIndex = static_cast<int>(i);
            break;
        }
    }
    if (_carViewObject) _carViewObject->SetActive(true);
    if (!_carsList.empty()) Show(_playerCarIndex >= 0 ? _playerCarIndex : 0, _viewPointIndex);
}

bool HangarWindow::IsLocked(int minLeagueIndex, int savedLeagueNumber) {
    // The absolute value of the lowest int does not fit in an int, so that number is mapped to the
    // highest one. Otherwise only the sign is dropped: a saved -7 counts as 7 reached, which opens
    // an entry of league 7 and keeps one of league 8 locked.
    const int reached = savedLeagueNumber == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                              : std::abs(savedLeagueNumber);
    return minLeagueIndex > reached;
}

std::string HangarWindow::LockLabel(int minLeagueIndex) {
    // Leagues past the authored ones are saved (and generated) under negative numbers.
    std::shared_ptr<ILeagueDataContainer> league;
    // A positive number is loaded only if its file is found. With no file for 12, league -12 is
    // loaded instead, and if that gives nothing the text reads "Reach league 12 to unlock".
    if (Resources::FileFor(std::string(LeagueSettings::PATH_PREFIX) + std::to_string(minLeagueIndex), ".json"))
        league = LeagueSettings::LoadLeague(minLeagueIndex);
    if (!league && minLeagueIndex > 0) league = LeagueSettings::LoadLeague(-minLeagueIndex);
    const std::string name = league ? league->LeagueName() : "league " + std::to_string(minLeagueIndex);
    return "Reach " + name + " to unlock";
}

void HangarWindow::Show(int carArrayIndex, int viewPointIndex) {
    const int count = static_cast<int>(_carsList.size());
    if (carArrayIndex < 0 || carArrayIndex >= count) return;
    if (carArrayIndex >= 1) {
        // Usually only one model is built per step. With entries 2, 3 and 4 on points 0, 1 and 2,
        // a swipe to entry 4 leaves 3 and 4 where they are and puts entry 5 on point 0.
        Place(carArrayIndex - 1, GetViewPointIndexToLeft(viewPointIndex));
        if (_leftArrow) _leftArrow->SetActive(true);
    } else if (_leftArrow) {
        _leftArrow->SetActive(false);
    }
    Place(carArrayIndex, viewPointIndex);
    if (carArrayIndex < count - 1) {
        Place(carArrayIndex + 1, GetViewPointIndexToRight(viewPointIndex));
        if (_rightArrow) _rightArrow->SetActive(true);
    } else if (_rightArrow) {
        _rightArrow->SetActive(false);
    }
    _viewingArrayIndex = carArrayIndex;
    _viewPointIndex = viewPointIndex;

    const CarPosition& entry = _carsList[static_cast<size_t>(carArrayIndex)];
    BuyButton* button = _buyButton.Get();
    auto showButton = [button](bool shown) {
        if (button) button->GetGameObject().SetActive(shown);
    };
    // The order of the cases matters: ownership is tested before the league, so a bought car stays
    // selectable even when its league number is above the one reached.
    if (carArrayIndex == _playerCarIndex) {
        showButton(true);
        if (button) button->SetLabel(IN_USE_LABEL, true);
        _carBlockingWindow.Disable();
    } else if (Saves::IsCarBought(entry.CarType)) {
        showButton(true);
        if (button) button->SetLabel(SELECT_LABEL, false);
        _carBlockingWindow.Disable();
    } else if (IsLocked(entry.MinLeagueIndex, Saves::LoadCurrentLeagueNumber())) {
        showButton(false);
        _carBlockingWindow.ShowLabel(LockLabel(entry.MinLeagueIndex));
    } else {
        showButton(true);
        // A balance equal to the price is enough.
        if (button) button->SetCost(std::to_string(entry.Cost), Saves::LoadCoins() >= entry.Cost);
        _carBlockingWindow.Disable();
    }
    if (_carParametersWindow) _carParametersWindow->ShowCar(entry.CarType);
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

std::optional<CarVisualSettingsContainer> HangarWindow::PaintOf(const CarPosition& entry) {
    if (!entry.VisualSettings) return std::nullopt;
    return entry.VisualSettings->SettingsContainer();
}

void HangarWindow::Place(int carArrayIndex, int viewPoint) {
    const CarPosition& entry = _carsList[static_cast<size_t>(carArrayIndex)];
    LoadedCar& slot = _loadedCars[static_cast<size_t>(viewPoint)];
    const std::optional<CarVisualSettingsContainer> paint = PaintOf(entry);
    // A slot without a model does not count as a match, so a load that gave nothing is tried again
    // at the next Place.
    if (slot.type == entry.CarType && slot.model && slot.paint == paint) return;
    // Another model, or the same model in another paint: a model takes its paint once, when
    // it is built, so it is built again.
    if (slot.model) GetWorld().DestroyImmediate(slot.model.Get());
    slot = LoadedCar{};
    GameObject* host = GetViewPointHost(viewPoint);
    GameObject* model = ResourcesManager::LoadCar(entry.CarType, host ? &host->GetTransform() : nullptr, false);
    if (model) {
        if (host) model->GetTransform().SetPositionAndRotation(host->GetTransform().Position(), host->GetTransform().Rotation());
        if (auto* controller = model->GetComponent<ModelController>(); controller && paint)
            controller->ApplyMaterialContainer(*paint);
    }
    slot.type = entry.CarType;
    slot.model = model;
    slot.paint = paint;
}

GameObject* HangarWindow::LoadedModel(int viewPoint) const {
    if (viewPoint < 0 || viewPoint > 2) return nullptr;
    return _loadedCars[static_cast<size_t>(viewPoint)].model.Get();
}

CarType HangarWindow::LoadedCarType(int viewPoint) const {
    if (viewPoint < 0 || viewPoint > 2) return CarType::Undefined;
    return _loadedCars[static_cast<size_t>(viewPoint)].type;
}

// Browsing.

void HangarWindow::PointerPressed(const Vector2& screen) {
    if (_animate) return;
    _onTouch = true;
    _startTouchPos = screen;
}

void HangarWindow::PointerReleased(const Vector2& screen) {
    // A press made during a turn was not recorded, so its release is ignored here.
    if (!_onTouch) return;
    _onTouch = false;
    const Vector2 d = screen - _startTouchPos;
    const float width = Camera::ScreenSize().x;
    const float length = glm::length(d);
    // The distance is measured against the screen width: at 1080 pixels a drag of 108 is still a
    // tap and 109 is a swipe. Passing this test also means the length is above zero, so the
    // division below is sound.
    if (width <= 0.0f || length / width <= SWIPE_SCREEN_FRACTION) return;
    const float c = glm::dot(d / length, Vector2(1.0f, 0.0f));
    // The cosine limit of 0.9 accepts drags within about 25 degrees of horizontal: (100, 40) gives
    // 0.93 and counts, (100, 60) gives 0.86 and does not. The outer limit of 1.1 leaves room for
    // rounding.
    if (c > 0.9f && c < 1.1f) SwipeLeft();
    else if (c > -1.1f && c < -0.9f) SwipeRight();
}

void HangarWindow::SwipeRight() {
    if (_viewingArrayIndex >= static_cast<int>(_carsList.size()) - 1) return;
    const int v = GetViewPointIndexToRight(_viewPointIndex);
    // Show comes before the turn so that the next model and its far neighbour stand on their
    // points when the table starts moving.
    Show(_viewingArrayIndex + 1, v);
    StartTurn(v);
}

void HangarWindow::SwipeLeft() {
    if (_viewingArrayIndex <= 0) return;
    const int v = GetViewPointIndexToLeft(_viewPointIndex);
    Show(_viewingArrayIndex - 1, v);
    StartTurn(v);
}

void HangarWindow::StartTurn(int viewPoint) {
    _animationProgress = 0.0f;
    _startRotation = _circle ? _circle->GetTransform().Rotation() : QuatIdentity;
    _targetRotation = GetViewPointRotation(viewPoint);
    _animate = true;
}

void HangarWindow::Update() {
    if (!_animate) return;
    const float duration = _animationTime > 0.0f ? _animationTime : 1e-3f;
    // The cap at 1 makes the last frame land exactly on the target, however long that frame was.
    _animationProgress = std::min(1.0f, _animationProgress + Time::DeltaTime() / duration);
    if (_circle) {
        Quaternion target = _targetRotation;
        // A quaternion and its negative are the same rotation, but mixing towards the wrong one
        // goes the long way round. From +120 to -120 degrees the dot product is 0.25 - 0.75 =
        // -0.5, so the sign is flipped and the table turns 120 degrees instead of 240.
        if (glm::dot(_startRotation, target) < 0.0f) target = -target;
        const float t = _animationProgress;
        // A straight mix of two unit quaternions is shorter than 1 in between (about 0.87 halfway
        // through a 120 degree turn), hence the normalizing.
        const Quaternion q = glm::normalize(Quaternion(_startRotation.w * (1.0f - t) + target.w * t,
                                                       _startRotation.x * (1.0f - t) + target.x * t,
                                                       _startRotation.y * (1.0f - t) + target.y * t,
                                                       _startRotation.z * (1.0f - t) + target.z * t));
        _circle->GetTransform().SetRotation(q);
    }
    if (_animationProgress >= 1.0f) _animate = false;
}

// Buttons.

void HangarWindow::Button_Use() {
    if (_viewingArrayIndex < 0 || _viewingArrayIndex >= static_cast<int>(_carsList.size())) return;
    const CarPosition& entry = _carsList[static_cast<size_t>(_viewingArrayIndex)];
    // The car in use skips the purchase even if the saves do not list it as bought.
    if (_viewingArrayIndex != _playerCarIndex && !Saves::IsCarBought(entry.CarType)) {
        // A locked entry has no button; a press that still arrives buys nothing.
        if (IsLocked(entry.MinLeagueIndex, Saves::LoadCurrentLeagueNumber())) return;
        // The coins are taken first; if that fails, neither the owned cars nor the choice changes.
        if (!Saves::TrySpendCoins(entry.Cost)) return;
        Saves::BuyCar(entry.CarType);
    }
    // The index has to change before Show, which compares against it to pick the "In use" label.
    _playerCarIndex = _viewingArrayIndex;
    Show(_viewingArrayIndex, _viewPointIndex);
    Saves::SavePlayerCarType(entry.CarType);
    // An entry without paint leaves the player's saved paint as it was.
    if (entry.VisualSettings) Saves::SavePlayerVisualSettings(entry.VisualSettings->SettingsContainer());
}

void HangarWindow::Button_Return() { OnReturnEvent.Invoke(); }

} // namespace Crashmoor
