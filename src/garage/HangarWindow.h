#pragma once
// HangarWindow: the menu window where the player browses the catalogue of car models on a
// turntable, buys a model with coins and chooses the one to drive.
//
// The catalogue (`_carsList`) is authored in display order; each entry is a model, its
// price, the league number from which it can be bought and the paint it wears (which becomes
// the player's paint when chosen). The turntable (`_circle`) carries three view points 120
// degrees apart; the entry on display stands on the front one, its neighbours on the two
// others, so a swipe turns the table and the next model is already there. At most three
// showroom models exist; a model stays while its view point keeps the same car type, and is
// repainted when the entry standing there wears another paint.
//
// The use/buy button reads, for the entry on display: "In use" (the player's car), "Select"
// (bought), the price (buyable now), or, while the entry's league is not reached, a lock
// overlay naming that league ("Reach <league> to unlock"), authored or generated. A saved
// car with no catalogue entry leaves no entry in use: browsing starts at entry 0, which must
// still be bought. The window manager opens it (Activate) and closes it (Deactivate); its
// return button asks the menu for its main window (OnReturnEvent). Menu scene, main thread;
// all rules run headless.

#include "common/CarType.h"
#include "paint/CarVisualSettingsContainer.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "uikit/BasicMenuWindow.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Crashmoor {

template <class T>
class Fields;
class GameObject;
class Text;
class Button;
class BuyButton;
class CarParametersWindow;
class CarVisualSettings;

class HangarWindow : public BasicMenuWindow, public IPointerHandler {
public:
    static constexpr float SWIPE_SCREEN_FRACTION = 0.1f; // of the screen width, strictly more
    static constexpr float VIEW_POINT_DISTANCE = 10.0f;  // units from the turntable's centre
    static constexpr float VIEW_POINT_ANGLE = 120.0f;    // degrees between view points
    static constexpr const char* IN_USE_LABEL = "In use";
    static constexpr const char* SELECT_LABEL = "Select";

    struct CarPosition {
        Crashmoor::CarType CarType = Crashmoor::CarType::Undefined;
        int32_t Cost = 0;
        int32_t MinLeagueIndex = 0;
        std::shared_ptr<CarVisualSettings> VisualSettings;
        static void Describe(Fields<CarPosition>& f);
    };

    struct CarBlockingWindow {
        Ref<GameObject> WindowObject;
        Ref<Text> BlockLabel;
        void ShowLabel(const std::string& s) const;
        void Disable() const;
        static void Describe(Fields<CarBlockingWindow>& f);
    };

    void Activate() override;
    void Deactivate() override;

    void ShowPlayer();
    void Show(int carArrayIndex, int viewPointIndex);
    void SwipeLeft();
    void SwipeRight();
    void Button_Use();
    void Button_Return();

    // The swipe gesture, in screen pixels (the UI routes the window area's pointer here).
    void PointerPressed(const Vector2& screen);
    void PointerReleased(const Vector2& screen);
    void OnPointerDown(const PointerEventData& e) override { PointerPressed(e.position); }
    void OnPointerUp(const PointerEventData& e) override { PointerReleased(e.position); }

    GameObject* GetViewPointHost(int x) const;
    static int GetViewPointIndexToRight(int x);
    static int GetViewPointIndexToLeft(int x);
    static Quaternion GetViewPointRotation(int x);

    // Whether an entry of `minLeagueIndex` is still locked at the saved league number.
    static bool IsLocked(int minLeagueIndex, int savedLeagueNumber);
    // "Reach <name> to unlock", naming the authored league of that number or, past the
    // authored ones, the generated league the player will meet as that number.
    static std::string LockLabel(int minLeagueIndex);

    // What the hangar shows (for the menu, tests and screenshots).
    int ViewingArrayIndex() const { return _viewingArrayIndex; }
    int PlayerCarIndex() const { return _playerCarIndex; }
    int ViewPointIndex() const { return _viewPointIndex; }
    bool Animating() const { return _animate; }
    GameObject* LoadedModel(int viewPoint) const;
    CarType LoadedCarType(int viewPoint) const;
    const std::vector<CarPosition>& CarsList() const { return _carsList; }

    // Raised by the return button: the menu (MenuWindowsManager) goes back to its main window.
    Event<> OnReturnEvent;

    void Awake() override;
    void Update() override;

    static void Describe(Fields<HangarWindow>& f);

    Ref<GameObject> _circle;
    std::vector<CarPosition> _carsList;
    Ref<GameObject> _leftArrow;
    Ref<GameObject> _rightArrow;
    Ref<GameObject> _carViewObject;
    float _animationTime = 1.0f; // seconds per turn
    Ref<BuyButton> _buyButton;
    CarBlockingWindow _carBlockingWindow;
    Ref<CarParametersWindow> _carParametersWindow;
    // The buttons whose clicks reach Button_Use and Button_Return; arrows that carry a
    // button browse as a swipe does.
    Ref<Button> _useButton;
    Ref<Button> _returnButton;

private:
    struct LoadedCar {
        Crashmoor::CarType type = Crashmoor::CarType::Undefined;
        Ref<GameObject> model;
        std::optional<CarVisualSettingsContainer> paint;
    };

    void CreateViewPoints();
    void Place(int carArrayIndex, int viewPoint);
    void StartTurn(int viewPoint);
    static std::optional<CarVisualSettingsContainer> PaintOf(const CarPosition& entry);

    bool _animate = false;
    bool _pointsCreated = false;
    bool _onTouch = false;
    int _viewingArrayIndex = 0;
    int _playerCarIndex = -1;
    int _viewPointIndex = 1;
    float _animationProgress = 0.0f;
    Quaternion _startRotation = QuatIdentity;
    Quaternion _targetRotation = QuatIdentity;
    Vector2 _startTouchPos{0.0f};
    Ref<GameObject> _pointA;
    Ref<GameObject> _pointB;
    Ref<GameObject> _pointC;
    std::array<LoadedCar, 3> _loadedCars{};
    std::vector<Subscription> _clicks;
};

} // namespace Crashmoor
