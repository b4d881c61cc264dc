/*
 * Creates the shared material cache on demand and tracks the one in use: Instance builds the
 * object, Awake publishes it in s_current, and OnDestroy withdraws it.
 */
#include "session/SessionMaterialsHost.h"

#include "paint/MaterialsContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "session/GameSessionContainer.h"

namespace Crashmoor {

Ref<SessionMaterialsHost> SessionMaterialsHost::Instance() {
    if (!s_current) {
        World* world = World::Current();
        if (!world) return s_current;
        GameObject* object = world->CreateObject(OBJECT_NAME);
        object->AddComponent<SessionMaterialsHost>();
        if (Ref<GameSessionContainer> container = GameSessionContainer::Instance())
            object->SetParent(&container->GetGameObject(), false);
    }
    return s_current;
}

void SessionMaterialsHost::Awake() { s_current = this; }

void SessionMaterialsHost::OnDestroy() {
    // A host that has already been replaced leaves the reference to its successor alone.
    if (s_current.Get() == this) s_current.Reset();
}

} // namespace Crashmoor
