/*
 * Creates and destroys the session object on behalf of the menu, and keeps the few values that
 * must outlast a single fight. Instance makes the container on demand, and its Awake loads the
 * template and starts listening for the application's quit. StartGameSession and StopGameSession
 * then work in pairs around one held reference, while the camera data travels separately through a
 * write and a read-and-clear call.
 */
#include "session/GameSessionContainer.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Resources.h"

namespace Crashmoor {

void GameSessionContainer::Describe(Fields<GameSessionContainer>& f) {
    CM_FIELD(f, _gameSessionPrefab);
}

Ref<GameSessionContainer> GameSessionContainer::Instance() {
    if (!s_current) {
        // The new component reaches the return below through s_current, which its Awake sets.
        if (World* world = World::Current()) world->CreateObject(OBJECT_NAME)->AddComponent<GameSessionContainer>();
    }
    return s_current;
}

void GameSessionContainer::Awake() {
    s_current = this;
    LoadTemplateIfMissing();
    s_applicationIsClosing = false;
    _quitting = Application::Quitting().Subscribe([] { s_applicationIsClosing = true; });
}

void GameSessionContainer::OnDestroy() {
    // Cleared only if it still names this container, so a late destruction does not drop a newer
    // one.
    if (s_current.Get() == this) s_current.Reset();
}

void GameSessionContainer::LoadTemplateIfMissing() {
    if (!_gameSessionPrefab) _gameSessionPrefab = Resources::LoadTemplate(SESSION_TEMPLATE_PATH);
}

void GameSessionContainer::StartGameSession() {
    LoadTemplateIfMissing();
    if (!_gameSessionPrefab) {
        Log::Error(std::string("no session template at ") + SESSION_TEMPLATE_PATH + ", no fight can start");
        return;
    }
    if (_gameSessionObject && !_gameSessionObject->IsDestroyed()) {
        Log::Warning("a fight is already running; stop it before starting another");
        return;
    }
    // Asked last, so the gate runs only when a session could really be made.
    if (s_startGate && !s_startGate()) return;
    _gameSessionObject = Instantiate(GetWorld(), *_gameSessionPrefab, &GetGameObject());
    OnSessionStartEvent.Invoke();
}

void GameSessionContainer::StopGameSession(bool correctWay) {
    if (GameObject* session = _gameSessionObject.Get()) GetWorld().Destroy(session);
    // Emptied at once although the object lives until the end of the frame, so a new start in the
    // same frame is not refused as already running.
    _gameSessionObject.Reset();
    if (correctWay) OnSessionEndedEvent.Invoke();
}

void GameSessionContainer::WriteCameraTransitionData(const Transform& cameraHost, const Transform& carPoint) {
    CameraTransitionData data;
    // Stored relative to the car point: with that point unrotated and unscaled at (10, 0, 0), a
    // host at (10, 2, -5) is saved as (0, 2, -5).
    data.SavedHostPos = carPoint.InverseTransformPoint(cameraHost.Position());
    data.SavedHostRotation = glm::inverse(carPoint.Rotation()) * cameraHost.Rotation();
    if (cameraHost.ChildCount() > 0) {
        const Transform* camera = cameraHost.GetChild(0);
        data.SavedCameraPos = camera->LocalPosition();
        data.SavedCameraRotation = camera->LocalRotation();
    }
    _cameraTransitionInfo = data;
    _useCameraTransition = true;
}

GameSessionContainer::CameraTransitionData GameSessionContainer::ReadAndClearCameraTransitionData() {
    _useCameraTransition = false;
    return _cameraTransitionInfo;
}

} // namespace Crashmoor
