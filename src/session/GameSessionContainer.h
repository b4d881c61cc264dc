#pragma once
// GameSessionContainer: the long-lived owner of the fight. It lives on an object of the menu
// scene ("GAME_SESSION_CONTAINER", made on demand by Instance()) and holds at most one live
// session object: the session template ("Main/GameSessionObject") instantiated as its child
// by StartGameSession and destroyed by StopGameSession. Destroying the session object
// destroys everything of that fight (manager, arena, cars, camera, HUD).
//
// It also carries the camera transition written by the menu just before a fight starts and
// read once by the fight camera, and the application-is-closing flag: set when the
// application begins to quit, so that objects destroyed during shutdown do not save or
// report as if a fight had ended.
//
// Instance() is a Ref: a destroyed container reads as null and the next Instance() call
// makes a new one in the current world. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/resources/Template.h"

#include <functional>
#include <memory>

namespace Crashmoor {

template <class T>
class Fields;

class GameSessionContainer : public Component {
public:
    static constexpr const char* OBJECT_NAME = "GAME_SESSION_CONTAINER";
    static constexpr const char* SESSION_TEMPLATE_PATH = "Main/GameSessionObject";

    // Where the menu camera stood relative to the menu's car point when the fight began.
    struct CameraTransitionData {
        Vector3 SavedHostPos{0.0f};      // host position in the car point's local frame
        Vector3 SavedCameraPos{0.0f};    // local position of the host's first child, or zero
        Quaternion SavedHostRotation{1.0f, 0.0f, 0.0f, 0.0f}; // inverse(car point) x host
        Quaternion SavedCameraRotation{0.0f, 0.0f, 0.0f, 0.0f}; // first child's local rotation, or all zero
    };

    // The container; made in the current world when there is none.
    static Ref<GameSessionContainer> Instance();
    static bool ApplicationIsClosing() { return s_applicationIsClosing; }
    // Forgets a quit seen by an earlier container (tests that run many sessions in one process).
    static void TEST_ResetApplicationIsClosing() { s_applicationIsClosing = false; }

    // Instantiates the session template under the container and raises OnSessionStartEvent.
    // Refused with a log line while a session is live or when there is no template.
    void StartGameSession();
    // Asked before each session is made: false leaves it unmade (the windowed game then plays
    // the fight in a fresh world of its own, so that its replay plays it exactly). Unset: yes.
    static void SetStartGate(std::function<bool()> gate) { s_startGate = std::move(gate); }
    // Destroys the live session object (at the end of the frame); with correctWay, then
    // raises OnSessionEndedEvent.
    void StopGameSession(bool correctWay);
    // The live session object, or null.
    Ref<GameObject> GameSessionObject() const { return _gameSessionObject; }

    void WriteCameraTransitionData(const Transform& cameraHost, const Transform& carPoint);
    // Clears UseCameraTransition and returns the stored data (which stays stored).
    CameraTransitionData ReadAndClearCameraTransitionData();
    bool UseCameraTransition() const { return _useCameraTransition; }

    Event<> OnSessionEndedEvent;
    Event<> OnSessionStartEvent;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(Fields<GameSessionContainer>& f);

private:
    void LoadTemplateIfMissing();

    std::shared_ptr<const Template> _gameSessionPrefab;
    Ref<GameObject> _gameSessionObject;
    bool _useCameraTransition = false;
    CameraTransitionData _cameraTransitionInfo;
    Subscription _quitting;

    static inline Ref<GameSessionContainer> s_current;
    static inline std::function<bool()> s_startGate;
    static inline bool s_applicationIsClosing = false;
};

} // namespace Crashmoor
